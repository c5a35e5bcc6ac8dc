#pragma once
#include <QPoint>
#include <QtGlobal>
#include <optional>

#include "controls/LargeListHitTest.h"

// The list control's scroll arithmetic. The position is a fraction of the scroll range (0 top, 1
// end); each function answers the new position, or nothing when the position is to stay as it is.
// A scroll range of 0 (the rows fit) always leaves the position alone: every step is a fraction of
// the range, and there is nothing to scroll anyway.
namespace LargeListScrolling {

// A scroll animation moves the position to its target in this many ticks.
constexpr qint64 kAnimationTicks = 7;
// One notch of a wheel is 120 units of angle; a notch moves the list this many wheel units, and a
// step of d units scrolls d * d pixels: 49 pixels a notch.
constexpr int kWheelAngleUnitsPerNotch = 120;
constexpr double kWheelUnitsPerNotch = 7;

// The position that shows the row: without `centre`, scrolled only as far as needed to show it
// whole (the last row with the footer space below it); with `centre`, the row in the middle,
// limited to the range so that the next scroll acts at once. Nothing for a row outside 0..ubound.
std::optional<double> ScrollToRow(const LargeListLayout& layout, double position, int row, bool centre,
                                  int footerSpace);

// The wheel's vertical step in wheel units from the event's deltas (y up is positive, as the
// window system reports them). A touchpad's pixel delta becomes the root of its size, so that the
// list moves by the pixels the touchpad reports; a wheel's angle moves 7 units a notch. Positive
// scrolls toward the end.
double WheelDeltaY(QPoint angleDelta, QPoint pixelDelta);
// The position after a wheel step of deltaY units, limited to 0..1.
std::optional<double> AfterWheel(double position, double deltaY, int scrollMax);

// The position one page up (direction -1) or down (+1): one screen less one row, at most the whole
// range, limited to 0..1.
std::optional<double> AfterPage(double position, int direction, int height, int itemHeight, int scrollMax);

// The position for a thumb held `offset` pixels below its top and dragged to y, limited to 0..1.
// Nothing while the thumb cannot travel.
std::optional<double> FromThumbY(int y, int offset, int thumbTravel);

// Where an animation from p0 to target stands `elapsed` ticks after it began.
double AnimationPosition(double p0, double target, qint64 elapsed);

}  // namespace LargeListScrolling
