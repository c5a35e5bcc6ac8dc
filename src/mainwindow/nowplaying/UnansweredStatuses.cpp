/*
 * Tallies failed status replies by kind, with the times of the first and the latest, until Clear
 * wipes them. Told then turns the tally into one phrase.
 */
#include "mainwindow/nowplaying/UnansweredStatuses.h"

#include <QStringList>
#include <numeric>

#include "platform/Clock.h"

void UnansweredStatuses::Note(const ScriptReply& reply) {
  const qint64 now = Clock::Milliseconds();
  if (firstAtMs_ < 0) firstAtMs_ = now;
  lastAtMs_ = now;
  ++counts_[KindOf(reply)];
}

void UnansweredStatuses::Clear() {
  counts_ = {};
  firstAtMs_ = lastAtMs_ = -1;
}

UnansweredStatuses::Kind UnansweredStatuses::KindOf(const ScriptReply& reply) {
  // An answer that is no status is the player's own error ("error", or nothing).
  if (reply.answered) return Error;
  switch (reply.failure) {
    case ReplyFailure::TooSlow:
      return TooSlow;
    case ReplyFailure::Broken:
      return Broken;
    // A reply that has neither an answer nor a failure of its own counts as silence too.
    case ReplyFailure::None:
    case ReplyFailure::Silent:
      break;
  }
  return Silent;
}

QString UnansweredStatuses::Told() const {
  // Indexed by Kind, so the order here must follow the enum.
  static const char* const kWhat[kKinds] = {"no reply at all", "replies too slow to wait for", "broken replies",
                                            "an error for an answer"};
  QStringList got;
  for (int kind = 0; kind < kKinds; ++kind) {
    if (counts_[kind] > 0) got << QStringLiteral("%1 (%2)").arg(QLatin1String(kWhat[kind])).arg(counts_[kind]);
  }
  const int requests = std::accumulate(counts_.begin(), counts_.end(), 0);
  if (requests == 0) return QStringLiteral("no status came since it last answered");
  // The span ends at the latest noted reply, not at the present: notes at 1000 ms and 3200 ms give
  // 2.2 s, and a single one gives 0.0.
  const double seconds = firstAtMs_ < 0 ? 0.0 : double(lastAtMs_ - firstAtMs_) / 1000.0;
  return QStringLiteral("the last %1 status requests in %2 s got %3")
      .arg(requests)
      .arg(seconds, 0, 'f', 1)
      .arg(got.join(QStringLiteral(", ")));
}
