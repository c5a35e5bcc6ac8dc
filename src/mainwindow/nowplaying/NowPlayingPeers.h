#pragma once
#include <QString>

#include "mainwindow/playerbar/PositionBarView.h"
#include "mainwindow/playerbar/PositionUpdate.h"

// What the now-playing part reads of, and asks of, the window's other parts: the transitions that
// put a track on display, the player bar that shows the play state and the track's position, the
// frame, and the browser and lyrics panes. The window hands its answer as it builds the part; the
// part never reaches the other parts, nor their controls, otherwise.
class NowPlayingPeers {
 public:
  virtual ~NowPlayingPeers() = default;

  // ---- The transitions.
  virtual bool IsDoingAnimation() const = 0;
  // The transition the next track change uses in place of the chosen one (0: none).
  virtual qint64 TransitionOverride() const = 0;
  virtual void SetTransitionOverride(qint64 transition) = 0;
  // The next transition speaks the track it shows.
  virtual void SetSpeakOnFlip(bool speak) = 0;
  virtual void StartAnimation_WithPreload() = 0;
  // The track changes: the display turns over by itself no more until the change is shown.
  virtual void StopAutoFlip() = 0;

  // ---- The player bar.
  // The player's state changed: its bezel shows, unless the bar shows it or showed it last.
  virtual void ShowBezelUnlessShown(qint64 kind) = 0;
  virtual void UpdatePlayPauseIcon(bool redraw) = 0;
  // The player started or stopped playing, or the track changed.
  virtual void PlayStateChanged() = 0;
  virtual void UpdatePlaylistInfo() = 0;
  // The player's volume (0 to 100; -1 unknown) onto the volume slider.
  virtual void ShowPlayerVolume(qint64 volume) = 0;
  // The track's rating (0 to 100) onto the stars, `calculated` when the player did not give it.
  virtual void ShowTrackRating(double rating, bool calculated) = 0;
  // Slides the message overlay in when it is hidden, out when it shows.
  virtual void ToggleMessageOverlay() = 0;
  virtual bool MessageOverlayShown() const = 0;
  // The position bar: the track's position and length and whether the user may move it, which
  // the part computes from the player's reports, go to the bar as one update; what the part reads
  // back of the bar comes as one view.
  virtual void PositionChanged(const PositionUpdate& update) = 0;
  virtual PositionBarView PositionBar() const = 0;
  // The download progress shown (or due), and the part's new progress shown at the bar's next tick.
  virtual double ProgressShown() const = 0;
  virtual void ShowProgressSoon() = 0;

  // ---- The frame.
  // Fast drawing for the named control until nothing moves any more.
  virtual void InitFastResize(const QString& name) = 0;
  // Fast drawing ends for every control of the others that drew fast.
  virtual void EndFastResize() = 0;
  // A drag of the position bar or the stars under way ends: the track changes under it.
  virtual void StopMouseDrag() = 0;

  // ---- The panes.
  virtual void RetryRowsThePlayerLeft() = 0;
  // The browser's list is drawing rows now.
  virtual bool BrowserIsDrawing() const = 0;
  virtual void ClearLyrics() = 0;
  virtual void LoadExtendedInfoFromQue() = 0;
  virtual void UpdateLyricsScrollIfNeeded() = 0;
};
