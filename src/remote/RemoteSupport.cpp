#include "remote/RemoteSupport.h"

#include "remote/TimerRepeatTicker.h"

namespace RemoteSupport {

void StartKeyRepeat(const QString& key, bool runNow) {
  if (!tmr) tmr = std::make_unique<KeyRepeatTimer>(MakeTicker ? MakeTicker() : std::make_unique<TimerRepeatTicker>());
  // The timer runs before the first performance, so a failure in it leaves the repeat going.
  tmr->Start(key);
  if (runNow) tmr->RunActionNow();
}

void StopKeyRepeat() {
  if (tmr) tmr->Stop();
}

// There is no infrared remote: these keep their callers' answers fixed.
void RemoteListenStop() {}
void CheckListenState() {}
bool isRemoteAvailable() { return false; }
bool RemoteUsedRecently() { return false; }

}  // namespace RemoteSupport
