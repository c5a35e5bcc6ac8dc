#pragma once
#include <QColor>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// The values written in a release note's HTML, read the way the field reads them: numbers leniently,
// colours by position, font sizes in points relative to the field's own size. Pure functions.
namespace HTMLFieldText {

// The number at the beginning of the text (blanks before it skipped, an optional sign, digits and a
// fraction); a leading "&h" reads hexadecimal digits of either case. Text that does not begin with a
// number reads as 0.
double LenientNumber(QStringView text);

// A number truncated toward zero and held inside the range of qint64 (NaN gives 0).
qint64 TruncateToWhole(double number);

// A number field truncated toward zero, held inside the range of qint64 so no huge value overflows.
qint64 LenientWholeNumber(QStringView text);

// The colour of an HTML colour value: its first character (normally "#") is dropped whatever it is,
// red comes from the next two characters, green from the two after them and blue from the last two,
// each read as hexadecimal. Any text gives some opaque colour; "" gives black.
QColor ColorFromHex(QStringView value);

// "#" and two upper-case hexadecimal digits for each of red, green and blue; alpha is ignored.
QString HexFromColor(const QColor& color);

// The point size a "font" tag's size value asks for: a leading "-" or "+" is relative to
// `textSize` (the field's own size, 0 standing for the default), anything else is points as written.
// Truncated toward zero; no bounds apply here.
qint64 GetSizeFromParam(QStringView value, double textSize);

}  // namespace HTMLFieldText
