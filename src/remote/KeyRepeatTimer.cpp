/*
 * Repeats one held key: the ticker's Tick leads to RunActionNow, which performs the key and
 * shortens the wait before the next tick.
 */
#include "remote/KeyRepeatTimer.h"

#include <algorithm>

#include "core/Preferences.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemoteSupport.h"

KeyRepeatTimer::KeyRepeatTimer(std::unique_ptr<RepeatTicker> ticker) : ticker_(std::move(ticker)) {
  ticker_->Tick = [this] { Event_Action(); };
}

void KeyRepeatTimer::Start(const QString& keyCode) {
  ticker_->Stop();
  key = keyCode;
  startedMs_ = ticker_->NowMs();
  ticker_->Start(kFirstPeriodMs);
}

void KeyRepeatTimer::RunActionNow() {
  if (ticker_->IsOn() && ticker_->NowMs() - startedMs_ >= Preferences::WebRemoteMaxHoldMs) {
    ticker_->Stop();
    return;
  }
  if (RemoteKeyTarget* target = RemoteSupport::Target) RemoteKeyRouter::PerformHeld(key, *target);
  // Asked again after the action: if the repeat was stopped meanwhile, its period is left alone.
  if (ticker_->IsOn()) ticker_->SetPeriod(std::max(ticker_->Period() - kStepMs, kFloorMs));
}
