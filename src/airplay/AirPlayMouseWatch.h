#pragma once
#include <QPoint>
#include <QRect>

// When a mouse press closes the drop-down. The press that opened it is still held when it opens,
// so the watch first waits to see the button up; after that a press outside closes it. While a
// slider of the drop-down is dragged nothing closes it, and the release ends the drag.
namespace AirPlayMouseWatch {

// The watch's state since the drop-down opened.
enum State { NotSampled = 0, OpeningPressHeld = 1, Armed = 2 };

struct Outcome {
  int state = NotSampled;
  bool endDrag = false;  // a slider drag is over: read the devices again
  bool close = false;    // a press outside: close the drop-down
};

// One look at the mouse: whether its button is down, whether a slider drag is under way and
// whether the pointer lies on the drop-down (edges included).
Outcome Step(int state, bool buttonDown, bool dragging, bool pointerInside);

// The drop-down's rectangle holds the point; its right and bottom limits (left + width,
// top + height) count as inside.
bool Inside(const QRect& r, QPoint p);

}  // namespace AirPlayMouseWatch
