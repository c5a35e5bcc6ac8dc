/*
 * Reads numbers, colours and font sizes from a note's text without ever reporting an error:
 * reading stops at the first character that does not fit, and nothing readable gives 0. Values are
 * built up as doubles, so long digit strings grow large instead of wrapping, and TruncateToWhole
 * brings them into integer range at the end.
 */
#include "update/HTMLFieldValues.h"

#include <cmath>
#include <limits>

namespace HTMLFieldText {

namespace {

int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int value = -1;
  if (u >= '0' && u <= '9')
    value = u - '0';
  else if (u >= 'a' && u <= 'f')
    value = u - 'a' + 10;
  else if (u >= 'A' && u <= 'F')
    value = u - 'A' + 10;
  // Rejects digits too large for the base: "a" is 10, which is valid in base 16 but gives -1 in
  // base 10.
  return value < base ? value : -1;
}

double HexNumber(QStringView digits) {
  double value = 0;
  for (QChar c : digits) {
    const int d = DigitValue(c, 16);
    if (d < 0) break;
    value = value * 16 + d;
  }
  return value;
}

double DecimalNumber(QStringView text) {
  qsizetype i = 0;
  double sign = 1;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') sign = -1;
    ++i;
  }
  double value = 0;
  // There is no exponent form, so "1e3" reads as 1.
  for (; i < text.size() && DigitValue(text[i], 10) >= 0; ++i) value = value * 10 + DigitValue(text[i], 10);
  if (i < text.size() && text[i] == u'.') {
    double scale = 0.1;
    // Each digit weighs a tenth of the one before: "1.25" adds 2 * 0.1 and 5 * 0.01 to 1.
    for (++i; i < text.size() && DigitValue(text[i], 10) >= 0; ++i, scale /= 10)
      value += DigitValue(text[i], 10) * scale;
  }
  return sign * value;
}

int HexComponent(QStringView digits) { return int(HexNumber(digits)); }

}  // namespace

double LenientNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  text = text.mid(i);
  // Tested before any sign is read, so "&h1F" gives 31 but "-&h1F" gives zero.
  if (text.startsWith(u"&h", Qt::CaseInsensitive)) return HexNumber(text.mid(2));
  return DecimalNumber(text);
}

qint64 TruncateToWhole(double number) {
  const double value = std::trunc(number);
  // 2^63 itself is not representable in qint64; stay just inside it.
  constexpr double kLimit = 9.2e18;
  // Written as a negation so that NaN, which fails every comparison, lands here and gives 0.
  // Converting an out-of-range double to qint64 would be undefined.
  if (!(value > -kLimit)) return value < 0 ? qint64(-kLimit) : 0;
  if (value > kLimit) return qint64(kLimit);
  return qint64(value);
}

qint64 LenientWholeNumber(QStringView text) { return TruncateToWhole(LenientNumber(text)); }

QColor ColorFromHex(QStringView value) {
  const QStringView t = value.isEmpty() ? value : value.mid(1);
  // Two characters each; blue from the last two, so short texts share characters between parts.
  const int red = HexComponent(t.left(2));
  // "#FF8000" gives 255, 128, 0. In "#ABC" red reads "AB" (171), green "C" (12) and blue "BC"
  // (188).
  const int green = t.size() > 2 ? HexComponent(t.mid(2, 2)) : 0;
  const int blue = HexComponent(t.right(2));
  return QColor(red, green, blue);
}

QString HexFromColor(const QColor& color) {
  return QStringLiteral("#%1%2%3")
      .arg(color.red(), 2, 16, QLatin1Char('0'))
      .arg(color.green(), 2, 16, QLatin1Char('0'))
      .arg(color.blue(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

// With a textSize of 12, "+2" gives 14, "-2" gives 10 and "10.9" gives 10. The sign must be the
// very first character: " +2" is taken as 2 points.
qint64 GetSizeFromParam(QStringView value, double textSize) {
  double size;
  if (value.startsWith(u'-'))
    size = textSize - LenientNumber(value.mid(1));
  else if (value.startsWith(u'+'))
    size = textSize + LenientNumber(value.mid(1));
  else
    size = LenientNumber(value);
  return TruncateToWhole(size);
}

}  // namespace HTMLFieldText
