/*
 * Decides from a key and the caller's tick count whether a press acts, and maps digits to screen
 * indexes.
 */
#include "mainwindow/playerbar/WindowKeys.h"

#include "platform/KeyCodes.h"

namespace WindowKeys {

bool Accept(RepeatState& state, const QString& key, qint64 now) {
  // Letters count alike in either case ("S" repeats "s").
  if (key.compare(state.key, Qt::CaseInsensitive) == 0 && now - state.ticks < kRepeatTicks) {
    const char16_t code = KeyCodes::Code(key);
    // Pressed at ticks 0, 10 and 20, "s" acts only at 0, since 10 moves the guard; up acts at 0
    // and 20.
    if (code != KeyCodes::kUp && code != KeyCodes::kDown) state.ticks = now;
    return false;
  }
  state.key = key;
  state.ticks = now;
  return true;
}

std::optional<int> ScreenForDigit(const QString& key) {
  const char16_t code = KeyCodes::Code(key);
  if (code < u'0' || code > u'9') return std::nullopt;
  return code == u'0' ? 9 : int(code - u'1');
}

}  // namespace WindowKeys
