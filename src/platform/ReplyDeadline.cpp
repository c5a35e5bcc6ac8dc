/*
 * Keeps a moving time limit for one reply: the constructor fixes the outer bound, Arrived()
 * recomputes the deadline from the running byte total, and RemainingMs() turns it into a wait.
 */
#include "platform/ReplyDeadline.h"

#include <algorithm>
#include <limits>

namespace {
constexpr qint64 kNsPerMs = 1000 * 1000;

qint64 WholeByNs(const QDeadlineTimer& firstBytesBy, int wholeMs) {
  // The largest value drops out of the std::min in Arrived(), so a negative time sets no bound.
  if (wholeMs < 0) return std::numeric_limits<qint64>::max();
  const qint64 first = firstBytesBy.isForever() ? std::numeric_limits<qint64>::max() : firstBytesBy.deadlineNSecs();
  return std::max(first, QDeadlineTimer::current().deadlineNSecs() + wholeMs * kNsPerMs);
}
}  // namespace

ReplyDeadline::ReplyDeadline(const QDeadlineTimer& firstBytesBy, int quietMs, int wholeMs)
    : deadline_(firstBytesBy), wholeByNs_(WholeByNs(firstBytesBy, wholeMs)), quietMs_(quietMs) {}

void ReplyDeadline::Arrived(qint64 bytes) {
  if (quietMs_ <= 0 || bytes <= 0) return;
  const qint64 now = QDeadlineTimer::current().deadlineNSecs();
  if (firstBytesAtNs_ < 0) firstBytesAtNs_ = now;
  arrived_ += bytes;
  const qint64 quiet = now + quietMs_ * kNsPerMs;
  // The whole reply's allowance: the quiet limit, then a second for every kLeastBytesPerSecond.
  const qint64 overall = firstBytesAtNs_ + quietMs_ * kNsPerMs + arrived_ / kLeastBytesPerSecond * 1000 * kNsPerMs +
                         arrived_ % kLeastBytesPerSecond * 1000 * kNsPerMs / kLeastBytesPerSecond;
  // With quietMs_ 3000 and 65536 bytes so far, overall is 5 s after the first bytes; that can also
  // pull a later first deadline in.
  const qint64 moved = std::min({std::max(deadline_.deadlineNSecs(), quiet), overall, wholeByNs_});
  deadline_.setPreciseDeadline(moved / (1000 * kNsPerMs), moved % (1000 * kNsPerMs), deadline_.timerType());
}

int ReplyDeadline::RemainingMs() const {
  if (deadline_.isForever()) return std::numeric_limits<int>::max();
  // An expired deadline gives 1 too, so only Expired() tells the end.
  return int(std::clamp<qint64>(deadline_.remainingTime(), 1, std::numeric_limits<int>::max()));
}
