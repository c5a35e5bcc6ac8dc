#include "platform/DropBackoff.h"

#include <algorithm>

#include "platform/Clock.h"

void DropBackoff::SetWaits(Waits waits) {
  waits_ = waits;
  nextWaitMs_ = waits.firstMs;
}

qint64 DropBackoff::Dropped(const char* why) {
  const qint64 now = Clock::Milliseconds();
  // A drop long after the last one is a new episode, not the same peer looping.
  if (lastDropMs_ >= 0 && now - lastDropMs_ > 2 * waits_.longestMs) Heard();
  lastDropMs_ = now;
  lastWhy_ = why ? why : "";
  ++dropCount_;
  ++untold_;
  // A drop while a wait runs (a peer that was already queued, or one taken as the wait's timer ended
  // a little early) keeps the wait and does not lengthen the next.
  if (now < waitEndMs_) return waitEndMs_ - now;
  lastWaitMs_ = nextWaitMs_;
  waitEndMs_ = now + lastWaitMs_;
  nextWaitMs_ = std::min(nextWaitMs_ * 2, waits_.longestMs);
  return lastWaitMs_;
}

void DropBackoff::Heard() { nextWaitMs_ = waits_.firstMs; }

QString DropBackoff::TakeDueLine() {
  if (MsUntilLineDue() != 0) return {};
  const QString wait = lastWaitMs_ > 0 ? QStringLiteral("; new ones wait %1 ms").arg(lastWaitMs_) : QString();
  QString line;
  if (untold_ == 1) {
    line = QStringLiteral("Closing a %1 that %2%3").arg(QLatin1String(peerKind_), QLatin1String(lastWhy_), wait);
  } else {
    const qint64 since = lastLineMs_ < 0 ? 0 : Clock::Milliseconds() - lastLineMs_;
    line = QStringLiteral("Closed %1 %2s in the last %3 s, the last one because it %4%5")
               .arg(QString::number(untold_), QLatin1String(peerKind_), QString::number(double(since) / 1000.0, 'f', 1),
                    QLatin1String(lastWhy_), wait);
  }
  untold_ = 0;
  lastLineMs_ = Clock::Milliseconds();
  return line;
}

qint64 DropBackoff::MsUntilLineDue() const {
  if (untold_ == 0) return -1;
  if (lastLineMs_ < 0) return 0;
  return std::max<qint64>(0, lastLineMs_ + kLogPeriodMs - Clock::Milliseconds());
}
