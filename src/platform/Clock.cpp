#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

struct ClockState {
  QElapsedTimer elapsed;
  qint64 offsetMicros = 0;  // added to the real reading, so leaving manual mode never steps back
  bool manual = false;
  qint64 manualMicros = 0;
  ClockState() { elapsed.start(); }
  qint64 Real() const { return offsetMicros + elapsed.nsecsElapsed() / 1000; }
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

namespace Clock {

qint64 Microseconds() {
  ClockState& s = State();
  return s.manual ? s.manualMicros : s.Real();
}

qint64 Milliseconds() { return Microseconds() / 1000; }

void UseManualClock(bool manual) {
  ClockState& s = State();
  if (manual && !s.manual) s.manualMicros = s.Real();
  if (!manual && s.manual) s.offsetMicros += qMax<qint64>(0, s.manualMicros - s.Real());
  s.manual = manual;
}

bool IsManual() { return State().manual; }

void AdvanceMilliseconds(qint64 ms) {
  if (ms > 0) State().manualMicros += ms * 1000;
}

void AdvanceTicks(qint64 ticks) {
  if (ticks <= 0) return;
  // A tick is not a whole number of microseconds, so adding a fixed span could move the count by one
  // less than asked, depending on where the clock stood: land on the first microsecond of the tick.
  qint64& micros = State().manualMicros;
  const qint64 target = micros * 60 / 1000000 + ticks;
  micros = (target * 1000000 + 59) / 60;
}

}  // namespace Clock

qint64 Ticks() { return Clock::Microseconds() * 60 / 1000000; }

void WaitTicks(qint64 n) {
  if (n <= 0) return;
  const qint64 until = Ticks() + n;
  if (Clock::IsManual()) {
    // A tick is not a whole number of microseconds: step until the count has moved by exactly n.
    while (Ticks() < until) Clock::AdvanceTicks(1);
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  if (!QCoreApplication::instance()) {
    QThread::usleep(static_cast<unsigned long>(n * 1000000 / 60));
    return;
  }
  QEventLoop loop;
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
  for (qint64 left = until - Ticks(); left > 0; left = until - Ticks()) {
    wake.start(static_cast<int>((left * 1000 + 59) / 60));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}
