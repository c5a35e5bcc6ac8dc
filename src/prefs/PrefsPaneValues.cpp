/*
 * Converts between stored settings and what the popup rows and the address label show, with a
 * fallback for values that match no row.
 */
#include "prefs/PrefsPaneValues.h"

namespace PrefsPaneValues {

qint64 LeadingNumber(const QString& rowText) {
  qint64 value = 0;
  for (const QChar c : rowText) {
    // isDigit() also accepts digits of other scripts, for which subtracting '0' below would give a
    // wrong value.
    if (!c.isDigit() || c.unicode() > 0x7f) break;
    value = value * 10 + (c.unicode() - u'0');
    if (value > 1'000'000'000) break;  // no row is that long; stops an overflow
  }
  return value;
}

int BitrateRow(const QStringList& rows, qint64 stored) {
  int selected = -1;
  for (int row = 0; row < rows.size(); ++row) {
    if (LeadingNumber(rows[row]) == stored) selected = row;
  }
  // A stored 0 matches rows 0 and 1; the last match, 1, is turned back into 0.
  return selected == 1 || selected < 0 ? 0 : selected;
}

int StatusDelayRow(qint64 seconds) {
  if (seconds == 1) return 0;
  if (seconds == 5) return 2;
  return 1;
}

qint64 StatusDelaySeconds(int row) {
  switch (row) {
    case 0:
      return 1;
    case 1:
      return 3;
    case 2:
      return 5;
    default:
      return -1;
  }
}

AddressLook WebRemoteAddressLook(bool running, const QString& url) {
  // An address passed in for a stopped server is ignored.
  const QString address = running ? url : QString();
  if (!address.isEmpty()) return {address, true, Color::FromHex(0x0000FE)};
  return {running ? QStringLiteral("<Restart Varnolite>") : QStringLiteral("<Not Running>"), false,
          Color::FromHex(0x999999)};
}

}  // namespace PrefsPaneValues
