#pragma once
#include <QHash>
#include <QString>
#include <vector>

// The device list as the player reports it: the master volume and nine lists, one value per device
// in each, joined by "</>". Parsing turns it into one record per device (field name to text); the
// drop-down lists the records whose device plays audio.
namespace AirPlayReply {

using Record = QHash<QString, QString>;

// The nine fields, in the order they are read; each travels under its name + "List".
const std::vector<QString>& FieldNames();

struct Parsed {
  int masterVolume = 0;
  std::vector<Record> records;
};

// Every record carries all nine fields: a list shorter than the others leaves "" (false, volume 0)
// for the devices it lacks. An empty list stands for no device.
Parsed Parse(const QString& reply);

// "true" in any letter case; everything else, "" included, is false.
bool Flag(const QString& text);
// A volume or the master: the number's whole part, 0 for text that is no number, within 0..100.
int Volume(const QString& text);

// A device that gets a row: one whose "supportsAudio" is true, in reply order.
struct Device {
  QString id, name;
  bool available = false;
  bool selected = false;
  int volume = 0;
};
std::vector<Device> Listed(const std::vector<Record>& records);

}  // namespace AirPlayReply
