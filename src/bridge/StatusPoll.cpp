#include "bridge/StatusPoll.h"

#include <algorithm>

namespace StatusPoll {

int NextPeriodMs(int statusUpdateDelaySeconds, bool playingResponsiveAndRunning) {
  // Clamp before multiplying so an absurd setting cannot overflow.
  const long long seconds = std::clamp(statusUpdateDelaySeconds, 1, 24 * 3600);
  const long long ms = seconds * 1000 * (playingResponsiveAndRunning ? 1 : 2);
  return int(std::max(1000LL, ms));
}

}  // namespace StatusPoll
