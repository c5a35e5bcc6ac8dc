#include "mainwindow/playerbar/WindowKeys.h"

namespace WindowKeys {

char16_t Code(const QString& key) { return key.size() == 1 ? key.at(0).unicode() : 0; }

bool Accept(RepeatState& state, const QString& key, qint64 now) {
  // Letters count alike in either case ("S" repeats "s").
  if (key.compare(state.key, Qt::CaseInsensitive) == 0 && now - state.ticks < kRepeatTicks) {
    const char16_t code = Code(key);
    if (code != kUp && code != kDown) state.ticks = now;
    return false;
  }
  state.key = key;
  state.ticks = now;
  return true;
}

std::optional<int> ScreenForDigit(const QString& key) {
  const char16_t code = Code(key);
  if (code < u'0' || code > u'9') return std::nullopt;
  return code == u'0' ? 9 : int(code - u'1');
}

}  // namespace WindowKeys
