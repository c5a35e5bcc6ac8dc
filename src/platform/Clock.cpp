#include "platform/Clock.h"

#include <QElapsedTimer>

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
  if (ticks > 0) State().manualMicros += ticks * 1000000 / 60;
}

}  // namespace Clock

qint64 Ticks() { return Clock::Microseconds() * 60 / 1000000; }
