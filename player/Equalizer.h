#pragma once
#include <QString>
#include <vector>

namespace player {

// The player's equaliser: a fixed list of presets, the one in use, and whether it is on.
class Equalizer {
 public:
  struct Preset {
    QString id;
    QString name;
  };
  Equalizer();

  const std::vector<Preset>& Presets() const { return presets_; }
  const QString& CurrentId() const { return currentId_; }
  bool Enabled() const { return enabled_; }

  // Switches the equaliser on or off and, unless `presetId` is "0" or empty, chooses that preset.
  // An unknown preset id changes only the on state; answers whether the preset was known (or none
  // was asked for).
  bool Set(bool enabled, const QString& presetId);

 private:
  std::vector<Preset> presets_;
  QString currentId_;
  bool enabled_ = false;
};

}  // namespace player
