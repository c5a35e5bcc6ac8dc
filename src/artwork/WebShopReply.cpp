#include "artwork/WebShopReply.h"

#include "artwork/AlbumArt.h"

namespace WebShopReply {

namespace {

// The shop answers an item search with one page of at most ten items; anything past that is not a
// real reply, and reading it could only cost time.
constexpr int kMostItems = 10;

// Index of the next opening tag of `name` at or after `from`: "<name" followed by ">", "/" or a
// blank, so "item" does not find "<ItemAttributes>". -1 when there is none.
qsizetype OpeningTag(QStringView text, QStringView name, qsizetype from) {
  const QString start = QLatin1Char('<') + name.toString();
  for (qsizetype at = text.indexOf(start, from, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(start, at + 1, Qt::CaseInsensitive)) {
    const qsizetype after = at + start.size();
    if (after >= text.size()) return -1;
    const QChar next = text.at(after);
    if (next == u'>' || next == u'/' || next.isSpace()) return at;
  }
  return -1;
}

// Walks the elements `name` of one text in order, each with its own first closing tag, never
// searching the same stretch twice: the ends of tags and the closing tags found for one element
// are kept for the next one as long as they lie after it (elements may overlap when a closing tag
// is missing, and then share the one that follows).
class ElementCursor {
 public:
  ElementCursor(QStringView text, QStringView name)
      : text_(text), name_(name), closing_(QStringLiteral("</") + name.toString() + QLatin1Char('>')) {}

  // The raw content of the next element; false when there is none.
  bool Next(QStringView& content) {
    open_ = OpeningTag(text_, name_, open_ + 1);
    if (open_ < 0) return false;
    content = Content(open_);
    return true;
  }

 private:
  // The first `what` at or after `from`, reusing the last one found when it still lies ahead;
  // once there is none, there is none after any later point either.
  qsizetype Ahead(qsizetype& kept, qsizetype from, const auto& find) {
    if (kept == kNone) return -1;
    if (kept < from) kept = find(from);
    if (kept < 0) kept = kNone;
    return kept == kNone ? -1 : kept;
  }

  QStringView Content(qsizetype open) {
    const qsizetype tagEnd = Ahead(tagEnd_, open, [&](qsizetype from) { return text_.indexOf(u'>', from); });
    if (tagEnd < 0 || text_.at(tagEnd - 1) == u'/') return {};
    const qsizetype close =
        Ahead(close_, tagEnd + 1, [&](qsizetype from) { return text_.indexOf(closing_, from, Qt::CaseInsensitive); });
    if (close < 0) return {};
    return text_.sliced(tagEnd + 1, close - tagEnd - 1);
  }

  static constexpr qsizetype kNone = -2;
  QStringView text_;
  QStringView name_;
  QString closing_;
  qsizetype open_ = -1;
  qsizetype tagEnd_ = -1;
  qsizetype close_ = -1;
};

// The raw content of the first element `name` in `text`; "" when there is none.
QStringView FirstContent(QStringView text, QStringView name) {
  QStringView content;
  ElementCursor(text, name).Next(content);
  return content;
}

QString WithoutLeadingThe(const QString& text) {
  return text.startsWith(QLatin1String("the "), Qt::CaseInsensitive) ? text.mid(4) : text;
}

QString WithAmpersands(const QString& text) {
  return QString(text).replace(QLatin1String(" and "), QLatin1String(" & "), Qt::CaseInsensitive);
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsChosen(QStringView attributes, const QString& artist, const QString& title) {
  if (artist.isEmpty()) return true;
  const QString creator = AlbumArt::StripPunctuation(Element(attributes, u"Creator"));
  const QString itemTitle = AlbumArt::StripPunctuation(Element(attributes, u"Title"));
  if (creator.trimmed().isEmpty() || itemTitle.trimmed().isEmpty()) return false;
  return ArtistMatches(creator, artist) && itemTitle.contains(title, Qt::CaseInsensitive);
}

// The entity after an '&' at `at`, up to the next ';' (kept in `semicolon` for the '&'s that
// follow, so a text full of '&' without ';' is still read once); empty when there is no ';'.
QStringView EntityAt(QStringView text, qsizetype at, qsizetype& semicolon) {
  if (semicolon >= 0 && semicolon <= at) semicolon = text.indexOf(u';', at);
  if (semicolon < 0) return {};
  return text.sliced(at + 1, semicolon - at - 1);
}

// What an entity stands for; empty when it is not one that is decoded.
QString Decoded(QStringView entity) {
  if (entity == QLatin1String("amp")) return QStringLiteral("&");
  if (entity == QLatin1String("lt")) return QStringLiteral("<");
  if (entity == QLatin1String("gt")) return QStringLiteral(">");
  if (entity == QLatin1String("quot")) return QStringLiteral("\"");
  if (entity == QLatin1String("apos")) return QStringLiteral("'");
  if (!entity.startsWith(u'#') || entity.size() < 2) return QString();
  bool ok = false;
  const bool hex = entity.at(1) == u'x' || entity.at(1) == u'X';
  const uint code = entity.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
  if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return QString();
  const char32_t c = code;
  return QString::fromUcs4(&c, 1);
}

}  // namespace

QString Element(QStringView text, QStringView name) { return DecodeXmlText(FirstContent(text, name)); }

QString NthElement(QStringView text, QStringView name, int n) {
  ElementCursor cursor(text, name);
  QStringView content;
  for (int i = 0; i < n; ++i)
    if (!cursor.Next(content)) return QString();
  return content.toString();
}

QString DecodeXmlText(QStringView text) {
  if (!text.contains(u'&')) return text.toString();
  QString out;
  out.reserve(text.size());
  qsizetype semicolon = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QString decoded = text.at(i) == u'&' ? Decoded(EntityAt(text, i, semicolon)) : QString();
    if (decoded.isEmpty()) {
      out += text.at(i);
    } else {
      out += decoded;
      i = semicolon;
    }
  }
  return out;
}

bool ArtistMatches(const QString& creator, const QString& artist) {
  return SameText(creator, artist) || SameText(WithoutLeadingThe(creator), WithoutLeadingThe(artist)) ||
         SameText(WithAmpersands(creator), WithAmpersands(artist));
}

Pick Read(const QString& reply, const QString& wantedArtist, const QString& wantedTitle) {
  const QString artist = AlbumArt::StripPunctuation(wantedArtist);
  const QString title = AlbumArt::StripPunctuation(wantedTitle);
  // Items are read in order and only up to the chosen one.
  ElementCursor items(reply, u"item");
  QStringView item;
  bool chosen = false;
  for (int n = 0; n < kMostItems && items.Next(item) && !item.isEmpty(); ++n) {
    const QStringView attributes = FirstContent(item, u"ItemAttributes");
    if (!Element(attributes, u"ProductGroup").contains(QLatin1String("music"), Qt::CaseInsensitive)) continue;
    if ((chosen = IsChosen(attributes, artist, title))) break;
  }
  if (!chosen) item = {};
  Pick pick;
  pick.productURL = Element(item, u"DetailPageURL");
  for (const char16_t* size : {u"LargeImage", u"MediumImage", u"SmallImage"}) {
    const QString picture = Element(FirstContent(item, size), u"url");
    if (picture.isEmpty()) continue;
    pick.pictureURL = picture;
    pick.runningTime = Element(item, u"RunningTime");
    break;
  }
  return pick;
}

}  // namespace WebShopReply
