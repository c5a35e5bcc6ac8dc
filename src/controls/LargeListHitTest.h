#pragma once
#include "controls/LargeListIntColumn.h"
#include "controls/LargeListMetrics.h"

// The list control's layout as its last paint left it, as the input handling reads it: the painters'
// metrics, the bottom (in the list's own coordinates) and in the grid the right edge of every row,
// the control's height and the view. Rows without a place have -1 for both edges.
struct LargeListLayout {
  const LargeListMetrics& metrics;
  LargeListIntView rowBottom;
  LargeListIntView rowMaxX;
  int height = 0;
  bool grid = false;

  int Ubound() const { return static_cast<int>(rowBottom.size()) - 1; }
  // The row's bottom edge on the control: its bottom less the scroll offset of the paint that
  // placed it; -1 for a row without a place.
  int MaxY(int row) const {
    const int bottom = rowBottom[size_t(row)];
    return bottom < 0 ? -1 : bottom - metrics.iScrollOffset;
  }
};

// Which row a point falls on. It runs on every pointer move, so it only scans the edge columns.
namespace LargeListHitTest {

// Points left of this x belong to the list's margin, not to a row.
constexpr int kLeftMargin = 2;

// The row (list) or tile (grid) at a point, -1 for none: nothing in the left margin or over the
// scroll bar. In the list a row is found by y alone. `closest` picks, for a point beyond the rows,
// the nearest one (the last row below them, row 0 above them, and in the grid the last tile of the
// tile row at that height), as a drag selection wants.
int RowAtXY(const LargeListLayout& layout, int x, int y, bool closest);

}  // namespace LargeListHitTest
