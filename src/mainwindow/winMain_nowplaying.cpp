// The main window's part in following the player: the status poll, the position and the artwork
// of the pending track.
#include "mainwindow/winMain.h"

#include "bridge/StatusPoll.h"
#include "core/GlobalModule_iTunes.h"
#include "core/Preferences.h"

// ---- Timers and threads.

void winMain::tmrUpdatePlayerPosition_Action(Timer* timer) {
  if (!isDoingAnimation()) UpdatePlayerPosition(true, false);
}

void winMain::tmrPullArtworkFromQue_Action(Timer* timer) {
  LoadArtworkWithFade(nullptr, false);
  SetProgress(0);
  timer->SetMode(Timer::ModeOff);
}

void winMain::tmrCheckID_Action(Timer* timer) { CheckID(false); }

void winMain::tmrSpeakTracks_Action(Timer* timer) {}

// Nothing starts this thread; the window only stops it.
QCoro::Task<> winMain::thdAmazonLookup_Run(CooperativeThread* thread) { co_return; }

void winMain::tmrCheckArt_Action(Timer* timer) {
  // Full-quality artwork waits until nothing else is being drawn.
  if (isDoingAnimation() || list()->IsDrawing()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  CheckArtQualityNow();
}

void winMain::tmrLocalArtLookup_Action(Timer* timer) {}

// ---- Methods.

void winMain::CheckID(bool forget) {
  // Polling ends with the application: the timer is not armed again.
  if (ApplicationQuitting()) return;
  if (forget) {
    sLastStatus.clear();
    sCurrentPlaylistID.clear();
    sCurrentTrackID.clear();
    sCurrentTrackIndex.clear();
  }
  ArmStatusPoll();
}

// One more shot of the status timer, at the pace the player's state calls for. Whether the player
// runs is asked last, and only when it matters, since each probe counts towards quitting with it.
void winMain::ArmStatusPoll() {
  const bool following = isPlaying && GlobalModule::iTunesResponsive && GlobalModule::iTunesIsOpen();
  const int period = StatusPoll::NextPeriodMs(Preferences::StatusUpdateDelay, following);
  if (tmrCheckID()->Period() != period) tmrCheckID()->SetPeriod(period);
  if (tmrCheckID()->Mode() != Timer::ModeSingle) tmrCheckID()->SetMode(Timer::ModeSingle);
}

void winMain::CheckArtQuality() {}

void winMain::CheckArtQualityNow() {}

void winMain::UpdatePlayerPosition(bool force, bool fromDrag) {}

void winMain::LoadArtworkWithFade(const PicturePtr& picture, bool fast) {}

void winMain::SetProgress(double progress) {
  if (progress != cPlayer()->Progress || progress == -1) {
    newPlayerProgress = progress;
    tmrUpdatePlayerProgress()->SetPeriod(10);
    tmrUpdatePlayerProgress()->SetMode(Timer::ModeSingle);
  }
}

bool winMain::isRadioParadise() { return false; }
