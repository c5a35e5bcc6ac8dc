#include "update/HTMLFieldCleanup.h"

#include <iterator>

namespace HTMLFieldText {

namespace {

struct Entity {
  const char16_t* name;
  char32_t character;
};

// Applied in this order; the order is part of the behaviour (see ReplaceEntities).
constexpr Entity kEntities[] = {
    {u"&copy;", 0xA9},   {u"&reg;", 0xAE},     {u"&cent;", 0xA2},   {u"&yen;", 0xA5},    {u"&pound;", 0xA3},
    {u"&euro;", 0x20AC}, {u"&trade;", 0x2122}, {u"&quot;", 0x22},   {u"&amp;", 0x26},    {u"&deg;", 0xB0},
    {u"&nbsp;", 0xA0},   {u"&Agrave;", 0xC0},  {u"&Aacute;", 0xC1}, {u"&Acirc;", 0xC2},  {u"&Atilde;", 0xC3},
    {u"&Auml;", 0xC4},   {u"&Aring;", 0xC5},   {u"&agrave;", 0xE0}, {u"&aacute;", 0xE1}, {u"&acirc;", 0xE2},
    {u"&atilde;", 0xE3}, {u"&auml;", 0xE4},    {u"&aring;", 0xE5},  {u"&Ccedil;", 0xC7}, {u"&ccedil;", 0xE7},
    {u"&Egrave;", 0xC8}, {u"&Eacute;", 0xC9},  {u"&Ecirc;", 0xCA},  {u"&Euml;", 0xCB},   {u"&egrave;", 0xE8},
    {u"&eacute;", 0xE9}, {u"&ecirc;", 0xEA},   {u"&euml;", 0xEB},   {u"&Igrave;", 0xCC}, {u"&Iacute;", 0xCD},
    {u"&Icirc;", 0xCE},  {u"&Iuml;", 0xCF},    {u"&igrave;", 0xEC}, {u"&iacute;", 0xED}, {u"&icirc;", 0xEE},
    {u"&iuml;", 0xEF},   {u"&Ntilde;", 0xD1},  {u"&ntilde;", 0xF1}, {u"&Ograve;", 0xD2}, {u"&Oacute;", 0xD3},
    {u"&Ocirc;", 0xD4},  {u"&Otilde;", 0xD5},  {u"&Ouml;", 0xD6},   {u"&ograve;", 0xF2}, {u"&oacute;", 0xF3},
    {u"&ocirc;", 0xF4},  {u"&otilde;", 0xF5},  {u"&ouml;", 0xF6},   {u"&Ugrave;", 0xD9}, {u"&Uacute;", 0xDA},
    {u"&Ucirc;", 0xDB},  {u"&Uuml;", 0xDC},    {u"&ugrave;", 0xF9}, {u"&uacute;", 0xFA}, {u"&ucirc;", 0xFB},
    {u"&uuml;", 0xFC},   {u"&Yuml;", 0x178},   {u"&yuml;", 0xFF},   {u"&szlig;", 0xDF},
};
static_assert(std::size(kEntities) == 64);

}  // namespace

QString ReplaceEntities(const QString& text) {
  QString out = text;
  if (!out.contains(u'&')) return out;
  for (const Entity& e : kEntities) {
    const char32_t ch[] = {e.character};
    out.replace(QString::fromUtf16(e.name), QString::fromUcs4(ch, 1), Qt::CaseSensitive);
  }
  return out;
}

namespace {
// Calls `piece` with each stretch of the text outside tags, in order. Removing the first tag and
// searching again from the beginning is the same as going on from where the tag was (nothing before
// it holds a "<"), so one pass from left to right does it.
template <typename Piece>
void ForEachPieceOutsideTags(QStringView text, Piece piece) {
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype open = text.indexOf(u'<', from);
    if (open < 0) break;
    const qsizetype close = text.indexOf(u'>', open);
    if (close < 0) break;
    piece(text.mid(from, open - from));
    from = close + 1;
  }
  piece(text.mid(from));
}
}  // namespace

QString StripHTML(QStringView text) {
  QString out;
  out.reserve(text.size());
  ForEachPieceOutsideTags(text, [&out](QStringView piece) { out.append(piece); });
  return out;
}

qsizetype StrippedLength(QStringView text) {
  qsizetype length = 0;
  ForEachPieceOutsideTags(text, [&length](QStringView piece) { length += piece.size(); });
  return length;
}

QString RemoveExcessSpace(const QString& text) {
  if (!text.contains(QLatin1String("  "))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u' ' && i > 0 && text[i - 1] == u' ') continue;
    out.append(text[i]);
  }
  return out;
}

}  // namespace HTMLFieldText
