#include "controls/LargeListHitTest.h"

#include <algorithm>

namespace LargeListHitTest {

namespace {

// y limited to half a row beyond either edge of the control, so a point far above or below the
// control finds the row just outside the view, the one selecting scrolls into view next.
int ClampedY(const LargeListLayout& layout, int y) {
  const double half = layout.metrics.itemHeight / 2.0;
  return static_cast<int>(std::clamp(static_cast<double>(y), -half, layout.height + half));
}

bool InTileBand(const LargeListLayout& layout, int row, int y) {
  const int bottom = layout.MaxY(row);
  return bottom - layout.metrics.itemHeight <= y && y <= bottom;
}

int FindInList(const LargeListLayout& layout, int y) {
  for (int row = 0; row <= layout.Ubound(); ++row) {
    if (layout.MaxY(row) >= y) return row;
  }
  return -1;
}

int FindInGrid(const LargeListLayout& layout, int x, int y, bool closest) {
  for (int row = 0; row <= layout.Ubound(); ++row) {
    if (layout.rowMaxX[row] >= x && InTileBand(layout, row, y)) return row;
  }
  if (!closest) return -1;
  // Right of a short tile row: that row's last tile.
  for (int row = layout.Ubound(); row >= 0; --row) {
    if (InTileBand(layout, row, y)) return row;
  }
  return -1;
}

}  // namespace

int RowAtXY(const LargeListLayout& layout, int x, int y, bool closest) {
  if (x < kLeftMargin || x > layout.metrics.iScrollbarX) return -1;
  if (layout.Ubound() < 0) return -1;
  const int yc = ClampedY(layout, y);
  const int found = layout.grid ? FindInGrid(layout, x, yc, closest) : FindInList(layout, yc);
  if (found != -1 || !closest) return found;
  if (yc > layout.MaxY(layout.Ubound())) return layout.Ubound();
  if (yc < 0) return 0;
  return -1;
}

}  // namespace LargeListHitTest
