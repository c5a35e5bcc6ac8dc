#include "mainwindow/nowplaying/VirtualDJTimer.h"

#include <cmath>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/VirtualDJ.h"
#include "platform/Speech.h"

VirtualDJTimer::VirtualDJTimer() : Timer(100, Timer::ModeMultiple) {
  connect(this, &Timer::Action, this, [this] { Event_Action(); });
}

void VirtualDJTimer::Event_Action() {
  if (Speech::Instance().IsSpeaking()) return;
  const QString target = VirtualDJ::vTargetVolume.toString();
  const int volume = int(std::trunc(StatusReply::LeadingNumber(target)));
  const bool running = GlobalModule::iTunesIsOpen();
  // In turn with the user's actions, without holding the window; nothing waits for its end.
  if (volume >= 0 && !target.isEmpty() && running)
    PlayerActionQueue::Call(_x_DoVolumeFade, ScriptArguments::FadeBack(target));
  // Done, or nothing left to restore (no player, or it gave no usable volume): waiting on would
  // drop every later announcement, since one is refused while a fade back is pending.
  VirtualDJ::vTargetVolume = -1;
  if (VirtualDJ::tmr == this)
    VirtualDJ::StopRestoreTimer();
  else
    SetMode(Timer::ModeOff);
}
