#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "mainwindow/nowplaying/NowPlayingState.h"
#include "platform/Picture.h"

class CooperativeThread;
class Timer;
class winMain;
struct PartTestAccess;

// The main window's part in following the player: the status poll and the pushed status, the
// track and playlist changes, the pending track, the position and the artwork.
class NowPlaying : private NowPlayingState {
 public:
  using State = NowPlayingState;
  explicit NowPlaying(winMain& window) : w(window) {}
  const State& state() const { return *this; }

  // The window opens: no track is known yet.
  void Open();

  // ---- Timers and threads.
  void tmrUpdatePlayerPosition_Action(Timer* timer);
  void tmrPullArtworkFromQue_Action(Timer* timer);
  void tmrCheckID_Action(Timer* timer);
  void tmrSpeakTracks_Action(Timer* timer);
  QCoro::Task<> thdAmazonLookup_Run(CooperativeThread* thread);
  void tmrCheckArt_Action(Timer* timer);
  void tmrLocalArtLookup_Action(Timer* timer);

  // ---- Methods.
  void CheckID(bool forget);
  void ArmStatusPoll();
  // Handles one status text, polled or pushed by the player's track event.
  void CheckID_Step2(const QString& status);
  void CheckArtQuality();
  void CheckArtQualityNow();
  void UpdatePlayerPosition(bool force, bool fromDrag);
  void LoadArtworkWithFade(const PicturePtr& picture, bool fast);
  void SetProgress(double progress);
  bool isRadioParadise();
  // The pending track is a station's break or advert rather than a song (with the clean-up setting).
  bool CurrentTrackIsAd() const;
  // The window shows no track: its current track id is empty, "0" or "closed".
  bool DisplayingNoTrack() const;
  // Opens the current stream song's web page, or puts its address on the clipboard.
  void SearchStream(bool toClipboard);

 private:
  winMain& w;
  friend struct PartTestAccess;
};
