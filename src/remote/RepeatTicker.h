#pragma once
#include <QtGlobal>
#include <functional>

// The clock under a held key's repeat: a repeating countdown whose period can change while it runs
// (the new period counts from the moment of the change), and the time it runs on. Tests drive a
// fake one by hand.
class RepeatTicker {
 public:
  virtual ~RepeatTicker() = default;
  // Starts repeating every `periodMs`, counting from now.
  virtual void Start(int periodMs) = 0;
  virtual void Stop() = 0;
  virtual bool IsOn() const = 0;
  virtual int Period() const = 0;
  // Takes effect at once: the next tick comes `periodMs` after this call.
  virtual void SetPeriod(int periodMs) = 0;
  // Milliseconds on a clock that only moves forward.
  virtual qint64 NowMs() const = 0;

  // Called at every tick.
  std::function<void()> Tick;
};
