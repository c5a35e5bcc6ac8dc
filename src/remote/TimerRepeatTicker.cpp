/*
 * Drives the repeat with the platform timer and forwards its action to Tick, if one is set.
 */
#include "remote/TimerRepeatTicker.h"

TimerRepeatTicker::TimerRepeatTicker() {
  clock_.start();
  QObject::connect(&timer_, &Timer::Action, [this](Timer*) {
    if (Tick) Tick();
  });
}

void TimerRepeatTicker::Start(int periodMs) {
  // Switching off first makes a restart count afresh.
  timer_.SetMode(Timer::ModeOff);
  timer_.SetPeriod(periodMs);
  timer_.SetMode(Timer::ModeMultiple);
}

void TimerRepeatTicker::Stop() { timer_.SetMode(Timer::ModeOff); }

void TimerRepeatTicker::SetPeriod(int periodMs) { timer_.SetPeriod(periodMs); }
