#pragma once
#include <QString>

// What the now-playing part reads of, and asks of, the window's other parts: the transitions that
// put a track on display, the player bar that shows the play state, the frame, and the browser and
// lyrics panes. The window hands its answer as it builds the part; the part never reaches the other
// parts otherwise.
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

  // ---- The player bar.
  // The bezel it shows, and the one it showed before.
  virtual qint64 BezelKind() const = 0;
  virtual qint64 BezelKindPrevious() const = 0;
  virtual void ShowBezel(qint64 kind) = 0;
  virtual void UpdatePlayPauseIcon(bool redraw) = 0;
  virtual void UpdatePlaylistInfo() = 0;
  virtual void UpdatePlayer_CheckImages(bool redraw) = 0;
  virtual void UpdateRatingMenuToControl() = 0;
  // Slides the message overlay in when it is hidden, out when it shows.
  virtual void ToggleMessageOverlay() = 0;

  // ---- The frame.
  // Fast drawing for the named control until nothing moves any more.
  virtual void InitFastResize(const QString& name) = 0;

  // ---- The panes.
  virtual void RetryRowsThePlayerLeft() = 0;
  virtual void LoadExtendedInfoFromQue() = 0;
  virtual void UpdateLyricsScrollIfNeeded() = 0;
};
