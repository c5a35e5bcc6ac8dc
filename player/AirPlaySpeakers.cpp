/*
 * Keeps a simulated set of speakers in memory and changes it through text commands. The
 * constructor fills the list; Apply then parses a command, looks up its device with Find, and
 * either writes that device's fields or passes a master volume to SetMaster, which rescales the
 * whole list. Every check in Apply comes before the first write, so a refused command leaves the
 * state as it was.
 */
#include "player/AirPlaySpeakers.h"

#include <algorithm>

#include "core/TextHelpers.h"

namespace player {

AirPlaySpeakers::AirPlaySpeakers() {
  auto add = [this](const char* id, const char* name, const char* kind, bool available, bool selected, bool audio,
                    bool isProtected, int volume) {
    Device d;
    d.id = QString::fromLatin1(id);
    d.name = QString::fromUtf8(name);
    d.kind = QString::fromLatin1(kind);
    d.available = available;
    d.selected = selected;
    d.active = selected && available;
    d.supportsAudio = audio;
    d.isProtected = isProtected;
    d.soundVolume = volume;
    devices_.push_back(d);
  };
  add("0000000000000001", "Computer", "computer", true, true, true, false, 100);
  add("A8F3C27E10B40002", "Living Room", "AirPlay device", true, false, true, false, 60);
  add("A8F3C27E10B40003", "Kitchen", "AirPort Express", true, false, true, true, 45);
  add("A8F3C27E10B40004", "Bedroom", "AirPort Express", false, false, true, false, 30);
  add("A8F3C27E10B40005", "Office TV", "Apple TV", true, false, false, false, 50);
  // Some players name a device by its network address, colons and all.
  add("7C:D1:C3:5A:20:06", "Patio", "AirPlay device", true, false, true, false, 70);
}

// Matches the id exactly, case included, and gives null when none fits. The pointer leads into
// devices_, so it holds only while that vector does not grow.
AirPlaySpeakers::Device* AirPlaySpeakers::Find(const QString& id) {
  for (Device& d : devices_) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// The id may hold colons itself, so the command is cut at its last two.
bool AirPlaySpeakers::Apply(const QString& command) {
  const qsizetype second = command.lastIndexOf(QLatin1Char(':'));
  // For "7C:D1:C3:5A:20:06:volume:40" second is 24 and first is 17. A second of 0 must stop here,
  // because a start of -1 would search from the end again.
  const qsizetype first = second <= 0 ? -1 : command.lastIndexOf(QLatin1Char(':'), second - 1);
  if (first < 0) return false;
  const QString target = command.left(first).trimmed();
  const QString property = command.mid(first + 1, second - first - 1).trimmed();
  const QString value = command.mid(second + 1).trimmed();
  const bool master = Text::Equals(target, u"master");
  Device* device = master ? nullptr : Find(target);
  if (!master && !device) return false;

  if (Text::Equals(property, u"volume")) {
    bool ok = false;
    const int volume = value.toInt(&ok);
    if (!ok || volume < 0 || volume > 100) return false;
    if (master) {
      SetMaster(volume);
    } else {
      device->soundVolume = volume;
    }
    return true;
  }
  if (Text::Equals(property, u"selected") && device) {
    if (!Text::Equals(value, u"true") && !Text::Equals(value, u"false")) return false;
    // An unavailable device refuses "false" as well as "true".
    if (!device->available) return false;
    device->selected = Text::Equals(value, u"true");
    device->active = device->selected;
    return true;
  }
  return false;
}

// The devices follow the master by the same factor, as the drop-down shows them while the master
// moves; from a master of 0 there is no factor and they stay.
void AirPlaySpeakers::SetMaster(int volume) {
  // A master of 0 brings every device to 0, and raising it again leaves them there until each is
  // set by itself.
  if (master_ > 0) {
    // Master 80 to 40 takes a device from 45 to 22; back to 80 gives 44, as the dropped fraction
    // is lost.
    const double ratio = double(volume) / master_;
    for (Device& d : devices_) d.soundVolume = std::clamp(int(d.soundVolume * ratio), 0, 100);
  }
  master_ = volume;
}

QString AirPlaySpeakers::Describe() const {
  QString out = QStringLiteral("master: %1\n").arg(master_);
  for (const Device& d : devices_) {
    out += QStringLiteral("%1\t%2\t%3\t%4\n")
               .arg(d.id, d.name, d.selected ? QStringLiteral("selected") : QStringLiteral("-"))
               .arg(d.soundVolume);
  }
  return out;
}

}  // namespace player
