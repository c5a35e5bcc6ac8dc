/*
 * Advances the press watch by one sample of the mouse and tests a point against the drop-down's
 * edges.
 */
#include "airplay/AirPlayMouseWatch.h"

namespace AirPlayMouseWatch {

Outcome Step(int state, bool buttonDown, bool dragging, bool pointerInside) {
  Outcome out;
  out.state = state == NotSampled ? (buttonDown ? OpeningPressHeld : Armed) : state;
  if (dragging) {
    if (buttonDown) return out;
    // The button is up here, so the sample that ends a drag cannot also close.
    out.endDrag = true;
  }
  if (out.state == OpeningPressHeld && !buttonDown) out.state = Armed;
  out.close = out.state == Armed && buttonDown && !pointerInside;
  return out;
}

bool Inside(const QRect& r, QPoint p) {
  // QRect::right() is left + width - 1, so the limits are added up here instead.
  return p.x() >= r.left() && p.y() >= r.top() && p.x() <= r.left() + r.width() && p.y() <= r.top() + r.height();
}

}  // namespace AirPlayMouseWatch
