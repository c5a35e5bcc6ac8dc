/*
 * Turns repeats of a fault into few log lines; Happened and Ended take the mutex, and the Locked
 * helpers rely on that, as locking it again would deadlock.
 */
#include "platform/RepeatedFaultLog.h"

#include <QMutexLocker>
#include <QtDebug>

#include "platform/Clock.h"

void RepeatedFaultLog::Happened(const QString& line, const QString& key) {
  const QMutexLocker lock(&mutex_);
  const qint64 now = Clock::Milliseconds();
  // Another fault, or this one back after a whole period without it, is told afresh.
  if (lasting_ && (key != key_ || now - seenAtMs_ >= periodMs_)) EndLocked();
  // Set only after EndLocked, whose count line still needs the earlier fault's last time.
  seenAtMs_ = now;
  latest_ = line;
  if (!lasting_) {
    lasting_ = true;
    key_ = key;
    untold_ = 0;
    toldAtMs_ = now;
    qWarning().noquote() << line;
    return;
  }
  ++untold_;
  // With a 60 s period and a fault every second from 0, the sixtieth repeat writes "Again 60 times
  // in 60 s".
  if (now - toldAtMs_ >= periodMs_) TellCountLocked();
}

void RepeatedFaultLog::Ended() {
  const QMutexLocker lock(&mutex_);
  EndLocked();
}

void RepeatedFaultLog::EndLocked() {
  if (!lasting_) return;
  if (untold_ > 0) TellCountLocked();
  lasting_ = false;
}

void RepeatedFaultLog::TellCountLocked() {
  qWarning().noquote() << CountedLine(untold_, seenAtMs_ - toldAtMs_, latest_);
  untold_ = 0;
  toldAtMs_ = seenAtMs_;
}

QString RepeatedFaultLog::CountedLine(qint64 times, qint64 overMs, const QString& line) {
  const QString count = times == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(times);
  // Rounds to the nearest second: 1499 ms gives 1, 1500 gives 2.
  return QStringLiteral("Again %1 in %2 s: %3").arg(count, QString::number((overMs + 500) / 1000), line);
}
