/*
 * Builds a fixed table of presets at construction and lets a caller switch between them by id. Ids
 * are given in table order from 101, so reordering the names gives them other ids.
 */
#include "player/Equalizer.h"

namespace player {

Equalizer::Equalizer() {
  static const char* const kNames[] = {
      "Acoustic",       "Bass Booster",   "Bass Reducer", "Classical",
      "Dance",          "Deep",           "Electronic",   "Flat",
      "Hip-Hop",        "Jazz",           "Latin",        "Loudness",
      "Lounge",         "Piano",          "Pop",          "R&B",
      "Rock",           "Small Speakers", "Spoken Word",  "Treble Booster",
      "Treble Reducer", "Vocal Booster",
  };
  int id = 101;
  for (const char* name : kNames) presets_.push_back(Preset{QString::number(id++), QString::fromLatin1(name)});
  // The index counts from zero into the names above, giving id 108; a name inserted before it
  // would shift the default.
  currentId_ = presets_[7].id;  // "Flat"
}

bool Equalizer::Set(bool enabled, const QString& presetId) {
  enabled_ = enabled;
  const QString id = presetId.trimmed();
  // The on state is already stored by now, so these two values leave the current preset alone.
  if (id.isEmpty() || id == QLatin1String("0")) return true;
  for (const Preset& p : presets_) {
    if (p.id == id) {
      currentId_ = id;
      return true;
    }
  }
  return false;
}

}  // namespace player
