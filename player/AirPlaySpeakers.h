#pragma once
#include <QString>
#include <vector>

namespace player {

// A simulated list of AirPlay speakers: the computer itself and a few devices on the network, each
// with its own volume, and a master volume.
class AirPlaySpeakers {
 public:
  struct Device {
    QString id, name, kind;
    bool active = false, available = true, isProtected = false, selected = false, supportsAudio = true;
    int soundVolume = 100;
  };
  AirPlaySpeakers();

  const std::vector<Device>& Devices() const { return devices_; }
  int MasterVolume() const { return master_; }

  // Applies one command "target:property:value": target is a device id or "master", property
  // "volume" (0..100) or "selected" ("True"/"False"). The fields are cut at the last two ":", so a
  // device id may hold ":" itself. A master volume scales every device's volume by new / old
  // master (truncated, within 0..100). Answers false for an unknown device or property, or a value
  // out of range.
  bool Apply(const QString& command);

  // The master and each device as lines: "master: 80", then id, name, "selected" or "-" and
  // volume, separated by tabs.
  QString Describe() const;

 private:
  Device* Find(const QString& id);
  void SetMaster(int volume);

  std::vector<Device> devices_;
  int master_ = 80;
};

}  // namespace player
