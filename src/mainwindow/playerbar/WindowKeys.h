#pragma once
#include <QString>
#include <optional>

// The main window's single-key shortcuts as plain functions: the repeat guard and the screen a
// digit chooses.
namespace WindowKeys {

// A held key repeats faster than anyone presses: a key equal to the last one accepted, within
// this many ticks of it, is taken and ignored.
inline constexpr qint64 kRepeatTicks = 15;

// The last accepted key and when it was accepted (or pushed on by a repeat).
struct RepeatState {
  QString key;
  qint64 ticks = 0;
};
// Whether a key press acts, and the guard's state after it. A repeat of most keys pushes the
// guard time on, so a held key acts once; the volume keys (up, down) keep it, so a held volume
// key acts again every 15 ticks.
bool Accept(RepeatState& state, const QString& key, qint64 now);

// The screen index a digit key chooses: "1" the first (0) … "9" (8), "0" the tenth (9); no value
// for any other key.
std::optional<int> ScreenForDigit(const QString& key);

}  // namespace WindowKeys
