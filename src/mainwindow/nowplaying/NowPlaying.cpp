// The main window's part in following the player: the status poll and the pushed status, and what
// changed since the previous status. The track parse, the handover and the position live in the
// NowPlaying_*.cpp files beside this one.
#include "mainwindow/nowplaying/NowPlaying.h"
#include "artwork/AlbumArt.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/PlaylistManager.h"
#include "mainwindow/shared/PositionUpdate.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/StatusPoll.h"
#include "core/AppVersion.h"
#include "core/GlobalModule_Ads.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/ShellState.h"
#include "core/TextHelpers.h"
#include "mainwindow/nowplaying/PlaylistFingerprint.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/VirtualDJ.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/AppleEventListener.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/CooperativeThread.h"
#include "platform/PowerManager.h"
#include "platform/ScriptRunner.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

namespace {
// The "not answering" overlay shows at a failure more than this after the first that did not show it.
constexpr qint64 kUnresponsiveOverlayTicks = 120;
constexpr int kDebugEntries = 10;

}  // namespace

// What one status pass found out, for the steps after the change test.
struct NowPlaying::StatusPass {
  StatusReply::PollFields fields;
  bool unresponsive = false;
  bool trackChanged = false;
  bool playlistChanged = false;
  bool wasPlaying = false;
  bool highlights = false;
};

NowPlaying::~NowPlaying() { ScriptRunner::SetPlayerStalled(false); }

// The window opens: no track is known yet, and the face shows the product until the first status.
void NowPlaying::Open() {
  sCurrentTrackID.clear();
  isPlaying = false;
  initStartupSettings();
}

// ---- Timers and threads.

void NowPlaying::tmrCheckID_Action(Timer* timer) { CheckID(false); }

void NowPlaying::PollStatusSoon() { tmrCheckID()->SetPeriod(1000); }

void NowPlaying::PollStatusNow() {
  tmrCheckID()->SetPeriod(1);
  tmrCheckID()->SetMode(Timer::ModeSingle);
}

void NowPlaying::StopPositionTicks() { tmrUpdatePlayerPosition()->SetMode(Timer::ModeOff); }

void NowPlaying::SpeakTrackSoon() {
  tmrSpeakTracks()->SetPeriod(3000);
  tmrSpeakTracks()->SetMode(Timer::ModeSingle);
}

namespace {
// A launched player answers within a fraction of a second once it is up; it is looked for this
// often, for at most this long (a player that never comes up leaves the resting pace again).
constexpr int kLaunchWatchPeriodMs = 200;
constexpr qint64 kLaunchWatchTicks = 20 * 60;
}  // namespace

bool NowPlaying::LaunchedPlayerStarting() const {
  return launchWatchSince_ != 0 && !GlobalModule::iTunesResponsive && Ticks() - launchWatchSince_ <= kLaunchWatchTicks;
}

void NowPlaying::WatchLaunchedPlayer() {
  launchWatchSince_ = std::max<qint64>(1, Ticks());
  // A poll waiting its turn comes at the quick pace; one under way arms the next at that pace.
  Timer* poll = tmrCheckID();
  if (poll->Mode() != Timer::ModeOff && poll->Period() > kLaunchWatchPeriodMs) poll->SetPeriod(kLaunchWatchPeriodMs);
}

void NowPlaying::tmrSpeakTracks_Action(Timer* timer) {
  VirtualDJ::Announce(state(), [this] { return CurrentTrackIsAd(); });
}

// Nothing starts this thread (the lookup runs on the main thread); the window only stops it.
QCoro::Task<> NowPlaying::thdAmazonLookup_Run(CooperativeThread* thread) {
  AlbumArt::doArtLookup();
  co_return;
}

void NowPlaying::tmrCheckArt_Action(Timer* timer) {
  // Full-quality artwork waits until nothing else is being drawn.
  if (transitions.IsDoingAnimation() || peers.BrowserIsDrawing()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  CheckArtQualityNow();
}

// ---- The poll.

namespace {
// The position ticks start over with each poll of a running player. The poll's period is a whole
// number of ticks, so the next poll falls on a tick and one wakeup serves both (they came some
// hundreds of milliseconds apart). The tick's work is done with the poll, the tick it replaces
// having been due about now, so the bar never waits longer than a tick to move on.
void PhasePositionTicksWithPoll(Timer* ticks, NowPlaying& nowPlaying) {
  if (ticks->Mode() != Timer::ModeMultiple) return;
  ticks->Reset();
  nowPlaying.tmrUpdatePlayerPosition_Action(ticks);
}
}  // namespace

void NowPlaying::CheckID(bool forget) {
  // Polling ends with the application: the timer is not armed again.
  if (WindowServices::ApplicationQuitting()) return;
  DebugStep(QStringLiteral("checkID"));
  if (forget) {
    sLastStatus.clear();
    sCurrentPlaylistID.clear();
    sCurrentTrackID.clear();
    sCurrentTrackIndex.clear();
  }
  // One poll at a time: the one in flight arms the next when its answer comes.
  if (statusPollInFlight_) return;
  statusPollStopped_ = false;
  // Asked once a poll: the pace for the next poll follows from the same answer, and a player that
  // has gone since is found by the next poll.
  if (!GlobalModule::iTunesIsOpen()) {
    sLastPositionData.clear();
    GlobalModule::iTunesResponsive = false;
    ScriptRunner::SetPlayerStalled(false);  // a player started anew is asked again
    CheckID_Step2(QStringLiteral("closed"));
    ArmStatusPoll(false);
    return;
  }
  PollStatus();  // runs on by itself; its task is not kept
}

// Asks the running player for its status without holding the window: a stalled or busy player
// (one building a long list, or stopped) would otherwise freeze it for up to the runner's time
// limit at every poll, also from inside the nested event loops of the animations.
QCoro::Task<> NowPlaying::PollStatus() {
  statusPollInFlight_ = true;
  const QPointer<QWidget> window(&w.Window());
  // In line with the user's actions, so the status asked after an action tells its outcome. The
  // poll is never refused: its answer is what shows that a stalled player is back.
  PlayerActionQueue::Turn turn = co_await PlayerActionQueue::WaitTurn();
  if (!window) co_return;
  const quint64 pushedBefore = pushedStatuses_;
  const ScriptReply reply = co_await _x_DoGetStatus.CallAsync(ScriptArguments::Status());
  // The next request may go: what the answer sets off (the repeat and shuffle read) queues too.
  turn.Release();
  // The window may have gone while the player was asked; then nothing is left to tell.
  if (!window) co_return;
  statusPollInFlight_ = false;
  if (WindowServices::ApplicationQuitting()) co_return;
  // The answer and the player's pushed statuses come over separate connections, so an answer can
  // be read after a status the player pushed later (a pause just made, say): that answer would show
  // the older state until the next poll. A status pushed meanwhile stands; the next poll asks again.
  if (pushedStatuses_ == pushedBefore) {
    // A player that does not answer within the runner's limit gives the empty reply: "no answer".
    // Until one comes, actions that would wait for the player are refused at once.
    ScriptRunner::SetPlayerStalled(!reply.answered);
    ReadStatus(reply);
  }
  if (statusPollStopped_) co_return;
  ArmStatusPoll(true);
  PhasePositionTicksWithPoll(tmrUpdatePlayerPosition(), *this);
}

void NowPlaying::StopStatusPoll() {
  statusPollStopped_ = true;
  tmrCheckID()->SetMode(Timer::ModeOff);
}

// One more shot of the status timer, at the pace the player's state calls for. Whether the player
// runs is asked last, and only when it matters, since each probe counts towards quitting with it.
void NowPlaying::ArmStatusPoll(std::optional<bool> playerOpen) {
  const bool following =
      isPlaying && GlobalModule::iTunesResponsive && (playerOpen ? *playerOpen : GlobalModule::iTunesIsOpen());
  int period = StatusPoll::NextPeriodMs(Preferences::StatusUpdateDelay, following);
  if (launchWatchSince_ != 0) {
    if (GlobalModule::iTunesResponsive || Ticks() - launchWatchSince_ > kLaunchWatchTicks) {
      launchWatchSince_ = 0;
    } else {
      period = kLaunchWatchPeriodMs;
    }
  }
  Timer* poll = tmrCheckID();
  if (poll->Period() != period) poll->SetPeriod(period);
  if (poll->Mode() != Timer::ModeSingle) poll->SetMode(Timer::ModeSingle);
}

// ---- One status.

void NowPlaying::ListenTo(AppleEventListener* events) {
  QObject::disconnect(playerEvents_);
  if (!events) return;
  // The window is the connection's context: a window that goes takes its listening with it.
  playerEvents_ = QObject::connect(events, &AppleEventListener::HandleAppleEvent, &w.Window(),
                                   [this](const QString& eventClass, const QString& eventID, const QByteArray& param) {
                                     Event_HandleAppleEvent(eventClass, eventID, param);
                                   });
}

bool NowPlaying::Event_HandleAppleEvent(const QString& eventClass, const QString& eventID,
                                        const QByteArray& directParameter) {
  if (eventClass != QLatin1String("updt") || eventID != QLatin1String("TRAK")) return false;
  ++pushedStatuses_;
  ReadStatus(ScriptReply{directParameter, true});
  return true;
}

// A status that is no status is noted with what the player did (nothing, too slowly, a broken
// reply, its own error), for the notice to tell.
void NowPlaying::ReadStatus(const ScriptReply& reply) {
  const QString status = StatusReply::FromPlayer(reply.text);
  if (StatusReply::Classify(status) == StatusReply::Whole::Error) unansweredStatuses_.Note(reply);
  CheckID_Step2(status);
}

// The identifiers, the playlist and the play state of a status, and what changed. Pushed statuses
// come here as they are, so the poll keeps its own schedule.
void NowPlaying::CheckID_Step2(const QString& status) {
  if (WindowServices::ApplicationQuitting()) return;
  DebugStep(QStringLiteral("checkID_step2"));
  StatusPass pass;
  QString trackID, index;
  const StatusReply::Whole whole = StatusReply::Classify(status);
  if (whole != StatusReply::Whole::Error) unansweredStatuses_.Clear();
  if (whole == StatusReply::Whole::Closed) {
    GlobalModule::iTunesResponsive = false;
    ScriptRunner::SetPlayerStalled(false);
    trackID = QStringLiteral("closed");
    sLastStatus.clear();
  } else if (whole == StatusReply::Whole::Error) {
    GlobalModule::iTunesResponsive = false;
    pass.unresponsive = true;
    NoteUnresponsive();
    if (!sCurrentTrackID.isEmpty()) {
      // The face keeps the last track; a pending next/previous slide is dropped.
      transitions.SetTransitionOverride(0);
      return;
    }
    trackID = QStringLiteral("0");
  } else {
    GlobalModule::iTunesResponsive = true;
    ScriptRunner::SetPlayerStalled(false);  // a pushed status shows it answers again too
    pass.fields = StatusReply::ReadPollFields(status);
    sLastPositionData = pass.fields.posi;
    iPositionDataAtTicks = Ticks();
    Q_EMIT news.VolumeReported(pass.fields.vol);
    trackID = pass.fields.trackid;
    index = pass.fields.id;
    if (trackID.isEmpty()) {
      if (index.isEmpty() && Text::Equals(pass.fields.state, u"play")) iTrackKind = 0;
      trackID = QStringLiteral("0");
      index.clear();
    }
  }
  if (GlobalModule::iTunesResponsive) AnsweredStatus(pass.fields.pnm);

  // What changed.
  pass.trackChanged = trackID != sCurrentTrackID || index != sCurrentTrackIndex;
  if (pass.trackChanged) {
    que.url.clear();
    que.urlPrevious.clear();
    que.urlFinal.clear();
    sCurrentTrackID = trackID;
    sCurrentTrackIndex = index;
    pass.highlights = true;
  }
  pass.playlistChanged = pass.fields.pid != sCurrentPlaylistID;
  if (pass.playlistChanged) {
    sCurrentPlaylistHash =
        PlaylistFingerprint::KeptOnPlaylistChange(sCurrentPlaylistID, sCurrentPlaylistHash, pass.fields.pls);
    sCurrentPlaylistID = pass.fields.pid;
    pass.highlights = true;
  }
  pass.wasPlaying = isPlaying;
  const qint64 bezel = StatusReply::BezelKind(pass.fields.state);
  if (bezel == 5)
    isPlaying = true;
  else if (bezel == 1 || bezel == 2)
    isPlaying = false;
  Q_EMIT news.StateReported(bezel);
  // A playing stream reaches the track parse at every poll; the parse sees whether its title moved.
  if (iTrackKind == 1) {
    if (isPlaying) pass.trackChanged = true;
  } else if (pass.trackChanged) {
    iTrackKind = 0;
  }

  if (pass.trackChanged) DispatchTrackChange(status, pass);
  if (!isPlaying) Q_EMIT news.PositionChanged({.redraw = PositionUpdate::Redraw::Now});
  if (!pass.trackChanged && !CarbonDeclares::GetIsAppFrontmost()) UpdatePlayerPosition(true);

  if (isPlaying != pass.wasPlaying || pass.trackChanged) Q_EMIT news.PlayStateChanged();
  if (isPlaying != pass.wasPlaying) UpdatePlayerPositionTimer();
  if (pass.playlistChanged) {
    Q_EMIT news.PlaylistChanged();
  } else if (pass.fields.pls != sCurrentPlaylistHash) {
    sCurrentPlaylistHash = pass.fields.pls;
    Browser::HistorySetPlaylistForReload(sCurrentPlaylistID);
    pass.highlights = false;
  }
  if (pass.highlights) Browser::UpdateHighlights(true, 1);
  CheckID_Step4();
}

// A status that did not come: after a first failure, one more than two seconds later slides the
// "not answering" overlay in, where the user may be alerted at all. The first failure stays the
// reference until then: a player whose every reply breaks at once fails at every quick poll, and
// moving the reference on at each failure kept the overlay away from it for good, while a silent
// player, whose failures each take the run's time limit, had it within seconds.
void NowPlaying::NoteUnresponsive() {
  const bool kiosk = ShellState::KioskMode;
  const bool mayAlert = !kiosk && Preferences::AlertiTunesUnresponsive && CarbonDeclares::GetIsAppFrontmost();
  qint64& last = GlobalModule::iLastiTunesUnresponsive;
  if (!mayAlert || peers.MessageOverlayShown()) {
    last = 0;
  } else if (last != 0 && Ticks() - last > kUnresponsiveOverlayTicks) {
    framePart.ToggleMessageOverlay();
    // The notice looks the same whatever the player did: the log says which.
    noticeLog_.Happened(
        QStringLiteral("The player is not answering, and the notice says so: %1").arg(unansweredStatuses_.Told()));
  } else if (last == 0) {
    last = Ticks();
  }
}

// The player answered: the playlist list follows its names, and the overlay goes. A list not had
// yet is asked for now, in the background, so the browser finds it there when it opens; a reading
// under way brings it anyway. While the browser's cache file is still being read (the first polls
// of a start with a large cache), asking would hold the window until the reading ends: a later
// answer asks instead.
void NowPlaying::AnsweredStatus(const QString& playlistNames) {
  if (PlaylistManager::DidLoad()) {
    if (!playlistNames.isEmpty()) PlaylistManager::CheckListForReload(playlistNames);
  } else if (!PlaylistManager::Reading() && !BrowserCache::Reading()) {
    if (Browser::DidOpen()) {
      PlaylistManager::ResetLastUpdate();
      Browser::ReloadList();
    } else {
      PlaylistManager::LoadList();
    }
  }
  if (peers.MessageOverlayShown()) framePart.ToggleMessageOverlay();
  // Rows loaded while the player was silent got no cover, and a level it left unanswered no rows:
  // they are loaded again now.
  peers.RetryRowsThePlayerLeft();
}

// A changed track: the faces without a track go straight to the transition, a real track to the
// track parse.
void NowPlaying::DispatchTrackChange(const QString& status, const StatusPass& pass) {
  const QString& id = sCurrentTrackID;
  if (id == QLatin1String("0")) {
    sLastStatus.clear();
    isPlaying = false;
    initStartupSettings();
    if (pass.unresponsive) {
      que.other = QStringLiteral("(itunes unresponsive)");
    } else {
      iRadioParadiseTimeEnd = iRadioParadiseTimeStart = 0;
      que.other = QStringLiteral("(itunes paused)");
    }
    transitions.StartAnimation_WithPreload();
  } else if (id == QLatin1String("iTMS")) {
    sLastStatus.clear();
    isPlaying = false;
    iRadioParadiseTimeEnd = iRadioParadiseTimeStart = 0;
    bReadyToLoadFromQue = true;
    ClearQue();
    que.file.clear();
    que.other = QStringLiteral("iTunes Store Preview");
    transitions.StartAnimation_WithPreload();
  } else if (id == QLatin1String("closed")) {
    sLastStatus.clear();
    isPlaying = false;
    VirtualDJ::Clear();
    initStartupSettings();
    iRadioParadiseTimeEnd = iRadioParadiseTimeStart = 0;
    que.other = QStringLiteral("(itunes closed)");
    transitions.StartAnimation_WithPreload();
  } else if (GlobalModule::iTunesIsOpen()) {
    CheckID_Step3(status);
  }
}

// ---- Keep-awake, the no-track face and the step record.

void NowPlaying::CheckID_Step4() {
  if (WindowServices::ApplicationQuitting()) return;
  DebugStep(QStringLiteral("CheckID_Step4"));
  // In the order of cost: the running test asks the system.
  if (!isPlaying || !Preferences::PreventSleep || !w.Window().isVisible() || !GlobalModule::DisplayFullscreen() ||
      !GlobalModule::iTunesResponsive || !GlobalModule::iTunesIsOpen())
    return;
  if (Preferences::NoHide || QGuiApplication::applicationState() != Qt::ApplicationHidden) PowerManager::UpdateIdle();
}

void NowPlaying::initStartupSettings() {
  bReadyToLoadFromQue = true;
  ClearQue();
  Q_EMIT news.PositionChanged({.position = 0, .duration = 0});
  que.file.clear();
  que.album.clear();
  que.title = QStringLiteral("Varnolite ") + AppVersion::Short();
  que.artist = ServiceAddresses::MakerName;
  que.url = ServiceAddresses::MakerWebAddress;
}

void NowPlaying::DebugStep(const QString& step) {
  // Universal time in the ISO form: each status poll notes two steps, and the local time in the
  // user's locale (a time-zone look-up and a locale query each) cost more than the rest of a poll;
  // written by hand, as Qt's date-time would, for the same reason.
  debugEntry.prepend(Text::UtcIsoTime(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(" - ") + step);
  while (debugEntry.size() > kDebugEntries) debugEntry.removeLast();
}

// ---- Fast drawing and the advert test.

// Fast drawing ends 50 ms after the last call (each call starts the wait again), and not while
// anything still moves.
void NowPlaying::CheckArtQuality() {
  tmrCheckArt()->SetPeriod(50);
  tmrCheckArt()->SetMode(Timer::ModeSingle);
}

void NowPlaying::CheckArtQualityNow() {
  SetFastResize(false);
  peers.EndFastResize();
  w.Content()->update();
}

bool NowPlaying::CurrentTrackIsAd() const {
  const QString page = iTrackKind == 1 ? GetStreamURL() : QString();
  const GlobalModule::PendingTrackFields track{int(iTrackKind), que.title, que.artist, que.album, que.other, page};
  return GlobalModule::CurrentTrackIsAd(track, Preferences::CleanTags);
}

bool NowPlaying::DisplayingNoTrack() const { return GlobalModule::IsNoTrackID(sCurrentTrackID); }
