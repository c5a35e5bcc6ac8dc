#pragma once
#include <QElapsedTimer>

#include "platform/Timer.h"
#include "remote/RepeatTicker.h"

// The repeat's clock in the running program: the platform timer (whose new period restarts the
// countdown at once) and the monotonic clock.
class TimerRepeatTicker : public RepeatTicker {
 public:
  TimerRepeatTicker();
  void Start(int periodMs) override;
  void Stop() override;
  bool IsOn() const override { return timer_.Mode() != Timer::ModeOff; }
  int Period() const override { return timer_.Period(); }
  void SetPeriod(int periodMs) override;
  qint64 NowMs() const override { return clock_.elapsed(); }

 private:
  Timer timer_;
  QElapsedTimer clock_;
};
