#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

#include "mainwindow/nowplaying/NowPlayingControls.h"
#include "mainwindow/nowplaying/NowPlayingPeers.h"
#include "mainwindow/nowplaying/UnansweredStatuses.h"
#include "mainwindow/shared/FrameForPeers.h"
#include "mainwindow/shared/NowPlayingState.h"
#include "mainwindow/shared/TransitionsForPeers.h"
#include "platform/Picture.h"
#include "platform/RepeatedFaultLog.h"

class AppleEventListener;
class CooperativeThread;
class Graphics;
class QPoint;
class Timer;
class TrackInfoDisplay;
class PlayerNews;
class WindowServices;
struct PartTestAccess;

// The main window's part in following the player: the status poll and the pushed status, the
// track and playlist changes, the pending track, the position and the artwork. The window hands it
// its own controls (NowPlayingControls), what it uses of the window (WindowServices) and what it
// reads of the other parts (NowPlayingPeers).
class NowPlaying : private NowPlayingState {
 public:
  using State = NowPlayingState;
  // It raises what it learns from the player on `news`, which the window has the others follow.
  NowPlaying(WindowServices& window, NowPlayingPeers& peers, FrameForPeers& framePart, TransitionsForPeers& transitions,
             PlayerNews& news)
      : w(window), peers(peers), framePart(framePart), transitions(transitions), news(news) {}
  // The window hands the part its own controls once it has built them.
  void TakeControls(const NowPlayingControls& controls) { controls_ = controls; }
  // What the poll learnt of the player goes with the window that polled it.
  ~NowPlaying();
  const State& state() const { return *this; }

  // The window opens: no track is known yet.
  void Open();

  // ---- The track view (NowPlaying_TrackView.cpp): its events, and what the others ask of it.
  void trackView_PaintPostBuffer(TrackInfoDisplay* control, Graphics& g);
  bool trackView_OpenLink(TrackInfoDisplay* control, int line, const QString& text, const QString& url);
  // Pops up the link line's contextual menu with its one item, "Copy Link": true when the user
  // chose it. Tests answer in its place.
  std::function<bool()> ChooseCopyLink;
  void SetDisplayFont(const QString& font);
  // Fast drawing reuses the rendered artwork while the window changes size.
  void SetFastResize(bool fast);
  // Drops every picture the view drew (a new colour scheme or scale).
  void ClearDisplayCache();
  void AutoHideItemsShown(bool shown);
  // 0 text right of the artwork, 1 left; the swap flips it at the half turn of a transition.
  int DisplayTextAlign() const;
  void SwapDisplayTextAlign();
  // A point of the window (content coordinates) lies on the view's artwork.
  bool PointIsOnArtwork(const QPoint& windowPoint) const;
  // The view shows (in place of the start-up text).
  void ShowDisplay();
  // Draws the view onto a face of the transitions, its artwork at full quality whatever the view
  // does meanwhile.
  void DrawDisplayOnto(Graphics& face);

  // ---- Timers and threads.
  void tmrUpdatePlayerPosition_Action(Timer* timer);
  void tmrPullArtworkFromQue_Action(Timer* timer);
  void tmrCheckID_Action(Timer* timer);
  void tmrSpeakTracks_Action(Timer* timer);
  QCoro::Task<> thdAmazonLookup_Run(CooperativeThread* thread);
  void tmrCheckArt_Action(Timer* timer);
  void tmrLocalArtLookup_Action(Timer* timer);

  // ---- Methods.
  // One poll: asks the player for its status (or takes "closed" when it does not run), handles it
  // and arms the next poll. `forget` clears the track and playlist memory first. The player is
  // asked without waiting: its answer is handled, and the next poll armed, when it comes (at once
  // with a stand-in runner). While a poll is in flight another one only forgets, if asked to: the
  // answer on its way then counts as new.
  void CheckID(bool forget);
  bool StatusPollInFlight() const { return statusPollInFlight_; }
  // The window closes: no poll is armed again, also by an answer still on its way.
  void StopStatusPoll();
  // `playerOpen`: the poll's own answer to whether the player runs; asked here when not given.
  void ArmStatusPoll(std::optional<bool> playerOpen = std::nullopt);
  // The player's pushed events come straight here, for as long as the window lives (null: none).
  void ListenTo(AppleEventListener* events);
  // One pushed event: the track event ("updt"/"TRAK") carries the status text, handled as if the
  // poll had just read it. False for any other event.
  bool Event_HandleAppleEvent(const QString& eventClass, const QString& eventID, const QByteArray& directParameter);
  // Handles one status text, polled or pushed by the player's track event.
  void CheckID_Step2(const QString& status);
  // A status that may show a new track: parses it into the pending track and starts the change.
  void CheckID_Step3(const QString& status);
  // Keeps the display awake while music plays full screen.
  void CheckID_Step4();
  // The pending track becomes the face shown while no track plays.
  void initStartupSettings();
  void DebugStep(const QString& step);
  // Empties the pending track (not its artwork file, nor the flag or the comparison key).
  void ClearQue();
  // One display field of the pending track by its code ("nam", "art", "alm", "rate", "yer" …).
  QString GetFieldFromQue(const QString& tag) const;
  // Shows the pending track on the display; `updateOnly` renews only the lines and the rating.
  void LoadFromQue(bool updateOnly);
  // The track a status has parsed, when one waits, goes onto the display (in the middle of a
  // transition, or at once when none shows); nothing when none waits.
  void HandOverPendingTrack() {
    if (bReadyToLoadFromQue) LoadFromQue(false);
  }
  void CheckArtQuality();
  void CheckArtQualityNow();
  // `paintNow`: the bar paints at once rather than with the window's next update (the position
  // ticks: a queued update would take a second pass of the event loop on each tick that paints).
  void UpdatePlayerPosition(bool force, bool fromDrag = false, bool paintNow = false);
  void UpdatePlayerPositionTimer();
  void SetupForStoreTrackTime();
  // Reloads the display's artwork from que.file, drawn fast at once and at full quality 50 ms later;
  // `skipLoad` only refreshes. The picture argument is not used.
  void LoadArtworkWithFade(const PicturePtr& picture, bool skipLoad);
  // Puts the pending track's picture on the track view and the dock: the art file when it opens,
  // else what a track without artwork shows (a stream's badge, station icon or address placeholder).
  void LoadArtwork();
  // Takes the picture off the track view. The art file is then no longer the one on screen, so a
  // following handover of a track with that same file loads it again instead of keeping nothing.
  void RemoveShownArtwork();
  // Saves the art file where the user chooses.
  void ExportArtwork();
  // -1 busy without measure, 0 idle, or a fraction 0 to 1; shown by the position bar.
  void SetProgress(double progress);
  // The next status poll comes within a second, to show what the user has just changed.
  void PollStatusSoon();
  // The first poll, at once.
  void PollStatusNow();
  // The position bar's ticks stop until the next status that finds the player playing.
  void StopPositionTicks();
  // The track on display is announced in a moment (once its transition is over).
  void SpeakTrackSoon();
  // The player was just launched: the status poll looks for it at a quick pace until it answers,
  // so the window follows it as soon as it is up rather than at the resting pace's next turn.
  void WatchLaunchedPlayer();
  // The launched player is looked for and has not answered yet.
  bool LaunchedPlayerStarting() const;
  // The pending track's art cache file (it need not exist); an empty path when there is no cache
  // folder.
  QFileInfo GetArtFile();
  // Chooses where a new track's artwork comes from: the cache file, the player's export, the web.
  void CheckID_getArtwork();
  // The station's now-playing record, read and applied to the pending track and the position bar.
  void getRPdata();
  static QString CleanupRPtag(const QString& text);
  // The current stream song's web page, or "" for none; the web shop's path and query for it.
  QString GetStreamURL() const;
  QString GetAmazonURL() const;
  void SearchAmazon();
  void SearchCollectorsChoice();
  // Which station the pending track's address belongs to (Stations.h).
  bool isRadioParadise() const;
  bool isRadioParadiseLRC() const;
  bool isSmoothJazz() const;
  bool isSmoothLounge() const;
  bool isGoGirl() const;
  bool isYourMacLife() const;
  bool isTrackStream_UnknownSource() const;
  // The pending track is a station's break or advert rather than a song (with the clean-up setting).
  bool CurrentTrackIsAd() const;
  // The user's own placeholder picture has just been loaded: the generic art last shown is no
  // longer what a track without artwork shows, so it is forgotten.
  void ForgetGenericArt() { sLastArtGeneric.clear(); }
  // The window shows no track: its current track id is empty, "0" or "closed".
  bool DisplayingNoTrack() const;
  // Opens the current stream song's web page, or puts its address on the clipboard.
  void SearchStream(bool toClipboard);
  // The radio station's picture that the library browser started, bound to the first track id it
  // is shown for.
  void SetCurrentRadioIcon(const PicturePtr& icon);
  // The player moved within the track: the position bar counts on from this tick.
  void SetPositionBase(qint64 ticks) { iTicksFromLastPositionUpdate = ticks; }
  // The user seeks: the bar counts on from the new base, and the position of the last status,
  // now out of date, is not applied again.
  void NoteSeek(qint64 ticks) {
    iTicksFromLastPositionUpdate = ticks;
    sLastPositionData = QStringLiteral("[used]");
  }
  // The pending track's count text ("3 of 12", "Single", "Stream", "--" or empty).
  void SetTrackCount(const QString& text) { que.trackCount = text; }
  // A long field of the track on display ("lyr" or "des") as the lyrics pane read it.
  void SetLongField(const QString& type, const QVariant& value) {
    if (type == QLatin1String("lyr"))
      que.lyrics = value;
    else if (type == QLatin1String("des"))
      que.description = value;
  }
  // Reads the long field `type` ("lyr" or "des") of the track on display from the player. The
  // answer is kept when the track is still the one asked about and the field has not been read
  // meanwhile; one that comes after this returned is shown in the lyrics pane at once (a stand-in
  // player answers before it returns, and its caller shows the field itself, as with a blocking
  // read). Runs on by itself.
  QCoro::Task<> FetchLongField(QString trackId, QString type);
  // The reload key: the track on display goes onto it again as if just parsed, its artwork read
  // afresh.
  void ShowTrackAgain() {
    bReadyToLoadFromQue = true;
    RemoveShownArtwork();
    LoadFromQue(false);
  }

  // ---- What the internet artwork lookup hands over for the pending track.
  // The art file only (an empty path for none).
  void SetArtTemp(const QFileInfo& file) { que.artTemp = file; }
  // The art file and the path the display opens it from (empty when there is no file).
  void SetArtFile(const QFileInfo& file) {
    que.artTemp = file;
    que.file = file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
  }
  // The web shop's product page and the song's length in seconds, as text.
  void SetShopFields(const QString& amazonURL, const QString& duration) {
    que.amazonURL = amazonURL;
    que.storeTrackDuration = duration;
  }
  // The music store's page for the song and its length in seconds, as text.
  void SetStoreFields(const QString& iTunesURL, const QString& duration) {
    que.iTunesURL = iTunesURL;
    que.storeTrackDuration = duration;
  }
  // The store's names for the song, in place of the pending ones.
  void SetNames(const QString& title, const QString& artist, const QString& album) {
    que.title = title;
    que.artist = artist;
    que.album = album;
  }

 private:
  struct StatusPass;
  QCoro::Task<> PollStatus();
  void ReadStatus(const ScriptReply& reply);
  void NoteUnresponsive();
  void AnsweredStatus(const QString& playlistNames);
  void DispatchTrackChange(const QString& status, const StatusPass& pass);
  bool ParseNewTrack(const QString& status, bool& seekArtwork);
  void StartTrackChange(bool seekArtwork);
  void ShowWebsiteLine();
  bool ReadPositionReport();
  bool RefreshStationFeed();
  PicturePtr StreamArtwork(QString& key);
  PicturePtr StreamPlaceholder(QString& key);
  QCoro::Task<> ExportThenPullArtwork(QString path);
  // The part's own controls (the others' are asked of their parts).
  TrackInfoDisplay* trackView() const { return controls_.trackView; }
  Timer* tmrUpdatePlayerPosition() const { return controls_.tmrUpdatePlayerPosition; }
  Timer* tmrPullArtworkFromQue() const { return controls_.tmrPullArtworkFromQue; }
  Timer* tmrCheckID() const { return controls_.tmrCheckID; }
  Timer* tmrSpeakTracks() const { return controls_.tmrSpeakTracks; }
  CooperativeThread* thdAmazonLookup() const { return controls_.thdAmazonLookup; }
  Timer* tmrCheckArt() const { return controls_.tmrCheckArt; }
  Timer* tmrLocalArtLookup() const { return controls_.tmrLocalArtLookup; }
  NowPlayingControls controls_;
  WindowServices& w;
  NowPlayingPeers& peers;
  FrameForPeers& framePart;
  TransitionsForPeers& transitions;
  PlayerNews& news;
  QMetaObject::Connection playerEvents_;
  qint64 launchWatchSince_ = 0;  // tick of the player's launch while it is looked for; 0: none
  bool statusPollInFlight_ = false;
  quint64 pushedStatuses_ = 0;  // counts the player's pushed statuses; a poll answer read after one is stale
  bool statusPollStopped_ = false;
  quint64 artExport_ = 0;  // counts the artwork exports and the new tracks; an older export drops out

  // What the player did since it last answered a status, and the notice's line in the log, told
  // once while the player keeps failing.
  UnansweredStatuses unansweredStatuses_;
  RepeatedFaultLog noticeLog_;
  friend struct PartTestAccess;
};
