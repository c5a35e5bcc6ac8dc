// The main window's part in following the player: the status poll, the position and the artwork
// of the pending track.
#include "mainwindow/winMain.h"

#include "bridge/StatusPoll.h"
#include "core/GlobalModule_iTunes.h"
#include "core/PXMLmodule.h"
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

using PXMLmodule::GetPXML;

// The identifiers, the playlist and the play state of a status. Pushed statuses come here as they
// are, so the poll keeps its own schedule.
void winMain::CheckID_Step2(const QString& status) {
  if (ApplicationQuitting()) return;
  QString trackID, index, playlistID, playlistHash, state;
  if (status == QLatin1String("closed")) {
    GlobalModule::iTunesResponsive = false;
    trackID = status;
    sLastStatus.clear();
  } else if (status.isEmpty() || status == QLatin1String("error")) {
    // No answer: the face keeps the last track.
    GlobalModule::iTunesResponsive = false;
    if (!sCurrentTrackID.isEmpty()) return;
    trackID = QStringLiteral("0");
  } else {
    GlobalModule::iTunesResponsive = true;
    sLastPositionData = GetPXML(status, QStringLiteral("posi"));
    trackID = GetPXML(status, QStringLiteral("trackid"));
    index = GetPXML(status, QStringLiteral("id"));
    playlistID = GetPXML(status, QStringLiteral("pid"));
    playlistHash = GetPXML(status, QStringLiteral("pls"));
    state = GetPXML(status, QStringLiteral("state"));
    if (trackID.isEmpty()) {
      if (index.isEmpty() && state == QLatin1String("play")) iTrackKind = 0;
      trackID = QStringLiteral("0");
      index.clear();
    }
  }
  const bool trackChanged = trackID != sCurrentTrackID || index != sCurrentTrackIndex;
  if (trackChanged) {
    queURL.clear();
    queURLprevious.clear();
    queURLfinal.clear();
    sCurrentTrackID = trackID;
    sCurrentTrackIndex = index;
  }
  const bool playlistChanged = playlistID != sCurrentPlaylistID;
  if (playlistChanged) sCurrentPlaylistID = playlistID;
  if (state == QLatin1String("play")) isPlaying = true;
  else if (state == QLatin1String("pause") || state == QLatin1String("stop")) isPlaying = false;
  // No track, the player closed or a store preview: nothing plays that the display could show.
  if (trackChanged && (trackID == QLatin1String("0") || trackID == QLatin1String("closed") ||
                       trackID == QLatin1String("iTMS"))) {
    sLastStatus.clear();
    isPlaying = false;
  }
  if (playlistChanged) UpdatePlaylistInfo();
  else if (playlistHash != sCurrentPlaylistHash) sCurrentPlaylistHash = playlistHash;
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
