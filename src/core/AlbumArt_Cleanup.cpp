#include "core/AlbumArt_Cleanup.h"

#include "core/GlobalModule_Text.h"
#include "core/TextHelpers.h"

namespace AlbumArt {

namespace {

// Malformed texts (crossed or nested marks) make no progress; this bounds the work they cost.
constexpr int kPassLimit = 10;

// Removes "open + remark + close" remarks, each replaced by a blank. A close mark before the first
// open mark, or a nested open mark, finds nothing to remove; the unclosed-remark cut deals with it.
QString RemovePairs(QString text, const QString& open, const QString& close) {
  for (int pass = 0; pass < kPassLimit; ++pass) {
    const int at = Text::InStr(text, open);
    if (at == 0 || Text::InStr(text, close) == 0) break;
    QString inner = Text::NthField(Text::Mid(text, at + int(open.size())), open, 1);
    inner = Text::NthField(inner, close, 1);
    text = Text::ReplaceAll(text, open + inner + close, QStringLiteral(" "));
  }
  return text;
}

// Every doubled mark reduced to the single one; each replacement shortens the text, so this ends.
QString Collapse(QString text, const QString& doubled, const QString& single) {
  while (Text::Contains(text, doubled)) text = Text::ReplaceAll(text, doubled, single);
  return text;
}

// Keeps what comes before an opening mark that was never closed, unless nothing does.
QString CutUnclosed(const QString& text, const QString& open) {
  const int at = Text::InStr(text, open);
  if (at == 0) return text;
  const QString before = Text::Left(text, at - 1);
  return before.isEmpty() ? text : before;
}

// "Kestrels, The" and "Kestrels,The" read "The Kestrels"; the article keeps its letters.
QString MoveTrailingArticle(QString text) {
  if (text.size() >= 4 && Text::Equals(Text::Right(text, 4), u",The"))
    text = Text::Right(text, 3) + u' ' + Text::Left(text, int(text.size()) - 4);
  if (text.size() >= 5 && Text::Equals(Text::Right(text, 5), u", The"))
    text = Text::Right(text, 3) + u' ' + Text::Left(text, int(text.size()) - 5);
  return text;
}

// First letter of every blank-separated word upper case, its other letters lower case.
QString TitleCase(const QString& text) {
  QString out = text.toLower();
  bool wordStart = true;
  for (QChar& c : out) {
    if (c.isSpace()) {
      wordStart = true;
    } else if (wordStart) {
      c = c.toUpper();
      wordStart = false;
    }
  }
  return out;
}

}  // namespace

QString CleanupField(const QString& text, bool caseRepair) {
  QString t = text;
  t.replace(u'_', u' ');
  t = Collapse(Collapse(t, QStringLiteral("[["), QStringLiteral("[")), QStringLiteral("]]"), QStringLiteral("]"));
  t = RemovePairs(t, QStringLiteral("["), QStringLiteral("]"));
  t = RemovePairs(t, QStringLiteral("..::"), QStringLiteral("::.."));
  t = Collapse(Collapse(t, QStringLiteral("(("), QStringLiteral("(")), QStringLiteral("))"), QStringLiteral(")"));
  t = RemovePairs(t, QStringLiteral("("), QStringLiteral(")"));
  t = Collapse(Collapse(t, QStringLiteral("{{"), QStringLiteral("{")), QStringLiteral("}}"), QStringLiteral("}"));
  t = RemovePairs(t, QStringLiteral("{"), QStringLiteral("}"));
  t = Collapse(t, QStringLiteral("  "), QStringLiteral(" "));
  for (const char16_t* featuring : {u" f. ", u" feat. ", u" w/ ", u" f/ "}) {
    const int at = Text::InStr(t, featuring);
    if (at != 0) t = Text::Left(t, at - 1);
  }
  t = t.trimmed();
  t = CutUnclosed(t, QStringLiteral("("));
  t = CutUnclosed(t, QStringLiteral("[")).trimmed();
  t = MoveTrailingArticle(t).trimmed();
  if (!caseRepair) return t;
  if (Text::Equals(t, u"acdc") || Text::Equals(t, u"ac/dc")) return QStringLiteral("AC/DC");
  return GlobalModule::NeedsTitlecase(t) ? TitleCase(t) : t;
}

}  // namespace AlbumArt
