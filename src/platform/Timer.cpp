#include "platform/Timer.h"

#include <algorithm>

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

Timer::Timer(int periodMs, enum Mode mode, QObject* parent) : Timer(parent) {
  period_ = periodMs;
  SetMode(mode);
}

void Timer::SetMode(int mode) {
  mode_ = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
  Arm();
}

void Timer::SetPeriod(int ms) {
  period_ = ms;
  if (timer_.isActive()) Arm();
}

void Timer::Reset() {
  if (mode_ != ModeOff) Arm();
}

void Timer::Arm() {
  timer_.stop();
  if (mode_ == ModeOff) return;
  const int period = std::max(0, period_);
  timer_.setSingleShot(mode_ == ModeSingle);
  timer_.setInterval(mode_ == ModeMultiple ? std::max(period, kMinimumRepeatMs) : period);
  timer_.start();
}

void Timer::Fire() {
  // A single-shot timer is Off by the time its handler runs, so the handler can arm it again.
  if (mode_ == ModeSingle) mode_ = ModeOff;
  Q_EMIT Action(this);
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Timer.cpp"
