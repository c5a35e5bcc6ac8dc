#pragma once
#include <QString>

#include "mainwindow/shared/FrameState.h"

// What more than one of the window's other parts asks of the frame, in one place: its layout, a drag
// under way, fast drawing while something moves, and the message overlay it slides. The window
// answers it once for all of them (winMainFrameForPeers), so a question of the frame has one owner
// and one answer.
class FrameForPeers {
 public:
  virtual ~FrameForPeers() = default;

  virtual const FrameState& Layout() const = 0;
  // A drag follows the mouse now.
  virtual bool MouseDragging() const = 0;
  // A drag of the position bar or the stars under way ends.
  virtual void StopMouseDrag() = 0;
  // Fast drawing for the named control until nothing moves any more.
  virtual void InitFastResize(const QString& name) = 0;
  // Slides the message overlay in when it is hidden, out when it shows.
  virtual void ToggleMessageOverlay() = 0;
};
