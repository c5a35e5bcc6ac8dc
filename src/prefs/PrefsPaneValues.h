#pragma once
#include <QString>
#include <QStringList>

#include "platform/Color.h"

// The value mappings of the Virtual DJ, Browser, Advanced and Network panes that are more than a
// straight copy, as plain functions of plain values.
namespace PrefsPaneValues {

// Stores `value` into `setting` when it differs; true when it did (the save steps set a mark then).
inline bool StoreIfChanged(bool value, bool& setting) {
  if (value == setting) return false;
  setting = value;
  return true;
}

// The number a row of the radio bit-rate popup stands for: its leading digits ("128\tkbps" is
// 128); a row without leading digits ("No Minimum", "-") is 0.
qint64 LeadingNumber(const QString& rowText);

// The bit-rate popup's row for a stored minimum: the last row whose number equals it; the
// separator row 1 (whose number reads 0 too) and no match both give row 0, "No Minimum".
int BitrateRow(const QStringList& rows, qint64 stored);

// The status poll popup's rows are 1, 3 and 5 seconds; any other stored value shows row 1.
int StatusDelayRow(qint64 seconds);
// The seconds of a row; -1 for no row (the setting is then kept).
qint64 StatusDelaySeconds(int row);

// How the web remote's address label looks.
struct AddressLook {
  QString text;
  bool link = false;  // underlined, pointing hand, opens on a click
  Color color;
};
// A running server's address is a link; otherwise the label names why there is none: the server
// is stopped, or it runs without listening (the port was taken) and needs a restart.
AddressLook WebRemoteAddressLook(bool running, const QString& url);

}  // namespace PrefsPaneValues
