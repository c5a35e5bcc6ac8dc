#pragma once
#include <QString>

#include "mainwindow/frame/FrameState.h"

// What the transitions read of, and ask of, the window's other parts: the frame's layout, the
// pending track they put on display (the now-playing part), and the browser pane. The window hands
// its answer as it builds the transitions; they never reach the other parts otherwise.
class TransitionsPeers {
 public:
  virtual ~TransitionsPeers() = default;

  // ---- The frame.
  virtual const FrameState& Layout() const = 0;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void AlignControls() = 0;
  // Fast drawing for the named control until nothing moves any more.
  virtual void InitFastResize(const QString& name) = 0;

  // ---- The track (the now-playing part).
  // The pending track goes onto the display.
  virtual void HandOverPendingTrack() = 0;
  // The artwork is drawn again at full quality once nothing moves any more.
  virtual void CheckArtQuality() = 0;

  // ---- The browser pane.
  virtual void NoteFirstAnimation() = 0;
};
