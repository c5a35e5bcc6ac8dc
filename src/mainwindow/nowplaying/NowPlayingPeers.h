#pragma once
#include <QString>

#include "mainwindow/shared/PositionBarView.h"

// What the now-playing part reads of, and asks of, the window's other parts: the player bar and
// the browser and lyrics panes; the frame (fast drawing, a drag, the message overlay) it asks
// through FrameForPeers and the transitions that put a track on display through
// TransitionsForPeers, each answered once for every part that asks. What it learns from the player
// (the state, the volume, the position, the rating of the track handed over) it does not tell
// through these: it raises it once as PlayerNews, which the bar and the transitions follow. The
// window hands its answer as it builds the part; the part never reaches the other parts, nor their
// controls, otherwise.
class NowPlayingPeers {
 public:
  virtual ~NowPlayingPeers() = default;

  // ---- The player bar.
  virtual void UpdatePlayPauseIcon(bool redraw) = 0;
  virtual bool MessageOverlayShown() const = 0;
  // What the part reads back of the position bar, as one view (the position itself goes out as
  // PlayerNews::PositionChanged).
  virtual PositionBarView PositionBar() const = 0;
  // The download progress shown (or due), and the part's new progress shown at the bar's next tick.
  virtual double ProgressShown() const = 0;
  virtual void ShowProgressSoon() = 0;

  // ---- The others' fast drawing.
  // Fast drawing ends for every control of the others that drew fast.
  virtual void EndFastResize() = 0;

  // ---- The panes.
  virtual void RetryRowsThePlayerLeft() = 0;
  // The browser's list is drawing rows now.
  virtual bool BrowserIsDrawing() const = 0;
  virtual void ClearLyrics() = 0;
  virtual void LoadExtendedInfoFromQue() = 0;
  virtual void UpdateLyricsScrollIfNeeded() = 0;
};
