#include "lyrics/TagManager.h"

#include <QList>

namespace TagManager {

QString StripTags(const QString& text) {
  // A tag ends at the first ">" that has a "<" before it with no other "<" between and at least
  // one character inside; so the last "<" kept is the only candidate, and removing the tag lets
  // the "<" before it become the candidate again, as a fresh search would find it.
  QString out;
  out.reserve(text.size());
  QList<qsizetype> opens;
  for (const QChar c : text) {
    if (c == QLatin1Char('>') && !opens.isEmpty() && out.size() - opens.last() >= 2) {
      out.truncate(opens.takeLast());
      continue;
    }
    if (c == QLatin1Char('<')) opens.append(out.size());
    out.append(c);
  }
  return out;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsAsciiAlnum(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

int DigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'z') return u - 'a' + 10;
  if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
  return 99;
}

// The code point that digits name in the base, or U+FFFD when they name no character (a letter
// beyond f, 0, a surrogate, or above U+10FFFF).
char32_t CodePoint(QStringView digits, int base) {
  char32_t value = 0;
  for (const QChar c : digits) {
    const int digit = DigitValue(c);
    if (digit >= base) return kReplacement;
    value = value * char32_t(base) + char32_t(digit);
    if (value > kMaxCodePoint) return kReplacement;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

// When `out` ends with a complete reference ("&#", the marker when there is one, digits, ";"),
// the start of the reference and its digits; -1 otherwise. The run of pattern characters before
// the ";" starts right after "&#", so the marker, when the pattern has one, is its first character.
qsizetype ReferenceStart(const QString& out, QChar marker, bool (*isDigit)(QChar), QStringView* digits) {
  const qsizetype end = out.size() - 1;  // the ";"
  qsizetype run = end;
  while (run > 0 && isDigit(out.at(run - 1))) --run;
  if (run < 2 || out.at(run - 2) != QLatin1Char('&') || out.at(run - 1) != QLatin1Char('#')) return -1;
  qsizetype first = run;
  if (!marker.isNull()) {
    if (first == end || out.at(first).toLower() != marker) return -1;
    ++first;
  }
  if (first == end) return -1;
  *digits = QStringView(out).mid(first, end - first);
  return run - 2;
}

// One pass of a numeric reference pattern. A decoded character is appended like any input, so a
// reference that it completes is decoded in turn, as a search from the start would find it.
QString DecodeNumeric(const QString& text, QChar marker, bool (*isDigit)(QChar), int base) {
  QString out;
  out.reserve(text.size());
  QString pending;  // decoded characters still to append, in UTF-16
  qsizetype next = 0;
  while (next < text.size() || !pending.isEmpty()) {
    QChar c;
    if (!pending.isEmpty()) {
      c = pending.front();
      pending.remove(0, 1);
    } else {
      c = text.at(next++);
    }
    out.append(c);
    if (c != QLatin1Char(';')) continue;
    QStringView digits;
    const qsizetype start = ReferenceStart(out, marker, isDigit, &digits);
    if (start < 0) continue;
    const char32_t decoded = CodePoint(digits, base);
    out.truncate(start);
    pending.prepend(QString::fromUcs4(&decoded, 1));
  }
  return out;
}

}  // namespace

QString ReplaceHTMLcharacters(const QString& text) {
  QString out = DecodeNumeric(text, QLatin1Char('x'), IsAsciiAlnum, 16);
  out = DecodeNumeric(out, QChar(), IsAsciiDigit, 10);
  static const struct {
    const char16_t* reference;
    char16_t character;
  } kNamed[] = {{u"&lt;", u'<'},   {u"&gt;", u'>'},        {u"&amp;", u'&'},     {u"&ndash;", u'\u2014'},
                {u"&quot;", u'"'}, {u"&copy;", u'\u00A9'}, {u"&reg;", u'\u00AE'}};
  for (const auto& named : kNamed)
    out.replace(QString::fromUtf16(named.reference), QString(QChar(named.character)), Qt::CaseInsensitive);
  return out;
}

}  // namespace TagManager
