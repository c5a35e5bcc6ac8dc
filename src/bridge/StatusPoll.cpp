#include "bridge/StatusPoll.h"

#include <algorithm>

namespace StatusPoll {

int NextPeriodMs(qint64 statusUpdateDelaySeconds, bool playingResponsiveAndRunning) {
  // Clamp before multiplying so an absurd setting cannot overflow.
  const qint64 seconds = std::clamp<qint64>(statusUpdateDelaySeconds, 1, 24 * 3600);
  const qint64 ms = seconds * 1000 * (playingResponsiveAndRunning ? 1 : 2);
  return int(std::max<qint64>(1000, ms));
}

}  // namespace StatusPoll
