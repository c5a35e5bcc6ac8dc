/*
 * Converts between pixels and fractions of the scroll range, keeping no state. ScrollToRow rejects
 * bad rows and an empty range before choosing ListTarget or GridTarget, which therefore divide by
 * the range unchecked. WheelDeltaY yields the units whose square AfterWheel takes as pixels.
 */
#include "controls/LargeListScrolling.h"

#include <algorithm>
#include <cmath>

namespace LargeListScrolling {

namespace {

double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

std::optional<double> ListTarget(const LargeListLayout& layout, int row, bool centre, int footerSpace) {
  const LargeListMetrics& m = layout.metrics;
  const double range = m.iScrollMax;
  // Rows are taken at one height in index order.
  const int top = row * m.itemHeight;
  // Row 20 at height 40 has its top at 800; in a view of 400 over a range of 1000 this gives (800
  // - 180) / 1000 = 0.62.
  if (centre) return Clamp01((top - (layout.height / 2.0 - m.itemHeight / 2.0)) / range);
  if (top + m.itemHeight - m.iScrollOffset > layout.height) {
    double target = (top + m.itemHeight - layout.height) / range;
    if (row == layout.Ubound()) target += footerSpace / range;
    return target;
  }
  if (top - m.iScrollOffset < 0) return top / range;
  return std::nullopt;
}

std::optional<double> GridTarget(const LargeListLayout& layout, int row, bool centre) {
  const LargeListMetrics& m = layout.metrics;
  const double range = m.iScrollMax;
  // MaxY is relative to the view here, so the scroll offset is added back below: bottom 500 at
  // offset 300 in a view of 400 scrolls to 400 pixels.
  const int bottom = layout.MaxY(row);
  if (centre) {
    return Clamp01((bottom + m.iScrollOffset - m.itemHeight - (layout.height / 2.0 - m.itemHeight / 2.0)) / range);
  }
  if (bottom > layout.height) return (bottom + m.iScrollOffset - layout.height) / range;
  if (bottom - m.itemHeight < 0) return (bottom + m.iScrollOffset - m.itemHeight) / range;
  return std::nullopt;
}

}  // namespace

std::optional<double> ScrollToRow(const LargeListLayout& layout, double position, int row, bool centre,
                                  int footerSpace) {
  if (row < 0 || row > layout.Ubound()) return std::nullopt;
  if (layout.metrics.iScrollMax <= 0) return std::nullopt;
  const std::optional<double> target =
      layout.grid ? GridTarget(layout, row, centre) : ListTarget(layout, row, centre, footerSpace);
  if (target && *target == position) return std::nullopt;
  return target;
}

double WheelDeltaY(QPoint angleDelta, QPoint pixelDelta) {
  if (!pixelDelta.isNull()) {
    const int pixels = pixelDelta.y();
    // The root undoes the squaring in AfterWheel: 16 pixels become 4 units, then 16 pixels again.
    return (pixels > 0 ? -1.0 : 1.0) * std::sqrt(std::abs(pixels));
  }
  return -angleDelta.y() / double(kWheelAngleUnitsPerNotch) * kWheelUnitsPerNotch;
}

std::optional<double> AfterWheel(double position, double deltaY, int scrollMax) {
  if (scrollMax <= 0) return std::nullopt;
  // Squaring loses the sign, which the next line restores from deltaY. Half a notch, 3.5 units,
  // moves 12.25 pixels, a quarter of a full notch.
  const double step = std::abs(deltaY * deltaY / scrollMax);
  const double target = Clamp01(position + (deltaY < 0 ? -step : step));
  if (target == position) return std::nullopt;
  return target;
}

std::optional<double> AfterPage(double position, int direction, int height, int itemHeight, int scrollMax) {
  if (scrollMax <= 0) return std::nullopt;
  // A view of 400 with rows of 40 pages 360 pixels: 0.36 of a range of 1000, but limited to 1 for
  // a range of 200.
  const double page = std::min(1.0, double(height - itemHeight) / scrollMax);
  const double target = Clamp01(position + direction * page);
  if (target == position) return std::nullopt;
  return target;
}

std::optional<double> FromThumbY(int y, int offset, int thumbTravel) {
  if (thumbTravel <= 0) return std::nullopt;
  return Clamp01(double(y - offset) / thumbTravel);
}

double AnimationPosition(double p0, double target, qint64 elapsed) {
  // Limited to 1, so late ticks stay on the target; from 0 to 0.7, tick 3 gives 0.3.
  const double c = std::min(double(elapsed) / kAnimationTicks, 1.0);
  return (1 - c) * p0 + c * target;
}

}  // namespace LargeListScrolling
