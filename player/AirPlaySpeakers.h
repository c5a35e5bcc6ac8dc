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
  // "volume" (0..100) or "selected" ("True"/"False"). The value is everything after the second ":".
  // Answers false for an unknown device or property, or a value out of range.
  bool Apply(const QString& command);

 private:
  Device* Find(const QString& id);

  std::vector<Device> devices_;
  int master_ = 80;
};

}  // namespace player
