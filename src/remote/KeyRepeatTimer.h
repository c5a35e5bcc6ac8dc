#pragma once
#include <QString>
#include <memory>

#include "remote/RepeatTicker.h"

class RemoteKeyTarget;

// The repeat of a held arrow key: performed at once on the press, then after 340, 620, 840, 1,000
// and 1,100 ms and every 40 ms from then on (the period starts at 400 ms and every performance
// shortens it by 60 ms, down to 40 ms). A hold whose release never arrives (a phone that lost its
// connection) ends after MaxHoldMs instead of skipping tracks or turning the volume down for ever.
class KeyRepeatTimer {
 public:
  static constexpr int kFirstPeriodMs = 400;
  static constexpr int kStepMs = 60;
  static constexpr int kFloorMs = 40;

  explicit KeyRepeatTimer(std::unique_ptr<RepeatTicker> ticker);

  // The key code being repeated (one of the characters 28 to 31).
  QString key;

  // (Re)starts the repeat of `key` with the first period, counting the hold from now.
  void Start(const QString& keyCode);
  void Stop() { ticker_->Stop(); }
  bool IsOn() const { return ticker_->IsOn(); }
  int Period() const { return ticker_->Period(); }

  // Performs the held key once on RemoteSupport's target and shortens the period; a hold past its
  // limit stops instead.
  void RunActionNow();
  // The ticker's tick.
  void Event_Action() { RunActionNow(); }

 private:
  std::unique_ptr<RepeatTicker> ticker_;
  qint64 startedMs_ = 0;
};
