// The main window's part in following the player: the status poll, the position and the artwork
// of the pending track.
#include "mainwindow/nowplaying/NowPlaying.h"

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/StatusPoll.h"
#include "core/GlobalModule_Ads.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"

void NowPlaying::Open() {
  sCurrentTrackID.clear();
  isPlaying = false;
}

// ---- Timers and threads.

void NowPlaying::tmrUpdatePlayerPosition_Action(Timer* timer) {
  if (!w.transitions().isDoingAnimation()) UpdatePlayerPosition(true, false);
}

void NowPlaying::tmrPullArtworkFromQue_Action(Timer* timer) {
  LoadArtworkWithFade(nullptr, false);
  SetProgress(0);
  timer->SetMode(Timer::ModeOff);
}

void NowPlaying::tmrCheckID_Action(Timer* timer) { CheckID(false); }

void NowPlaying::tmrSpeakTracks_Action(Timer* timer) {}

// Nothing starts this thread; the window only stops it.
QCoro::Task<> NowPlaying::thdAmazonLookup_Run(CooperativeThread* thread) { co_return; }

void NowPlaying::tmrCheckArt_Action(Timer* timer) {
  // Full-quality artwork waits until nothing else is being drawn.
  if (w.transitions().isDoingAnimation() || w.list()->IsDrawing()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  CheckArtQualityNow();
}

void NowPlaying::tmrLocalArtLookup_Action(Timer* timer) {}

// ---- Methods.

void NowPlaying::CheckID(bool forget) {
  // Polling ends with the application: the timer is not armed again.
  if (winMain::ApplicationQuitting()) return;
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
void NowPlaying::ArmStatusPoll() {
  const bool following = isPlaying && GlobalModule::iTunesResponsive && GlobalModule::iTunesIsOpen();
  const int period = StatusPoll::NextPeriodMs(Preferences::StatusUpdateDelay, following);
  Timer* poll = w.tmrCheckID();
  if (poll->Period() != period) poll->SetPeriod(period);
  if (poll->Mode() != Timer::ModeSingle) poll->SetMode(Timer::ModeSingle);
}

using PXMLmodule::GetPXML;

// The identifiers, the playlist and the play state of a status. Pushed statuses come here as they
// are, so the poll keeps its own schedule.
void NowPlaying::CheckID_Step2(const QString& status) {
  if (winMain::ApplicationQuitting()) return;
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
  if (playlistChanged) w.playerBar().UpdatePlaylistInfo();
  else if (playlistHash != sCurrentPlaylistHash) sCurrentPlaylistHash = playlistHash;
}

void NowPlaying::CheckArtQuality() {}

void NowPlaying::CheckArtQualityNow() {}

void NowPlaying::UpdatePlayerPosition(bool force, bool fromDrag) {}

void NowPlaying::LoadArtworkWithFade(const PicturePtr& picture, bool fast) {}

void NowPlaying::SetProgress(double progress) {
  if (progress != w.cPlayer()->Progress || progress == -1) {
    newPlayerProgress = progress;
    w.tmrUpdatePlayerProgress()->SetPeriod(10);
    w.tmrUpdatePlayerProgress()->SetMode(Timer::ModeSingle);
  }
}

bool NowPlaying::isRadioParadise() { return false; }

bool NowPlaying::CurrentTrackIsAd() const {
  // The stream's web page is not known to the window yet; the note text still carries the
  // station's own texts.
  const GlobalModule::PendingTrackFields track{int(iTrackKind), queTitle, queArtist, queAlbum, queOther, QString()};
  return GlobalModule::CurrentTrackIsAd(track, Preferences::CleanTags);
}

bool NowPlaying::DisplayingNoTrack() const { return GlobalModule::IsNoTrackID(sCurrentTrackID); }
