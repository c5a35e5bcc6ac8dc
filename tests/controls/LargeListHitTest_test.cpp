// Where a point falls among the list control's rows and tiles, and the scroll arithmetic the
// pointer, the wheel and the keys share.
#include <gtest/gtest.h>

#include <vector>

#include "controls/LargeList.h"
#include "controls/LargeListHitTest.h"
#include "controls/LargeListScrolling.h"

namespace {

// Rows of 20 pixels in a list 100 high, scrolled down by `offset`; the scroll bar begins at 185.
// Bottoms are in the list's own coordinates, as the painters keep them.
struct ListGeometry {
  LargeListMetrics metrics;
  std::vector<int> bottom, maxX;
  LargeListLayout Layout(bool grid = false) const { return {metrics, bottom, maxX, 100, grid}; }

  ListGeometry(int rows, int offset, int footer = 0) {
    metrics.itemHeight = 20;
    metrics.iScrollbarX = 185;
    metrics.iScrollMax = std::max(0, rows * 20 + footer - 100);
    metrics.iScrollOffset = offset;
    for (int row = 0; row < rows; ++row) bottom.push_back((row + 1) * 20);
    maxX.assign(rows, -1);
  }
};

// Five tiles of 60 x 50, three to a line: the second line is short.
ListGeometry ShortGrid() {
  ListGeometry g(5, 0);
  g.metrics.itemHeight = 50;
  g.metrics.itemWidth = 60;
  g.maxX = {60, 120, 180, 60, 120};
  g.bottom = {50, 50, 50, 100, 100};
  return g;
}

struct HitCase {
  const char* what;
  int x, y;
  bool closest;
  int row;
};

TEST(LargeListHitTest, ListRowsAreFoundByYBetweenTheMarginAndTheScrollBar) {
  const ListGeometry top(5, 0);
  const HitCase cases[] = {
      {"left margin", 0, 10, false, -1},
      {"left margin's last pixel", 1, 10, false, -1},
      {"first pixel of the row", 2, 10, false, 0},
      {"scroll bar's left edge still holds the row", 185, 10, false, 0},
      {"over the scroll bar", 186, 10, false, -1},
      {"a row's bottom edge is the row's", 50, 20, false, 0},
      {"the next pixel is the next row", 50, 21, false, 1},
      {"below the rows", 50, 150, false, -1},
      {"below the rows, nearest", 50, 150, true, 4},
      {"far above: the first row ending below the clamped point", 50, -500, false, 0},
      {"margin beats nearest", 1, 500, true, -1},
  };
  for (const HitCase& c : cases)
    EXPECT_EQ(LargeListHitTest::RowAtXY(top.Layout(), c.x, c.y, c.closest), c.row) << c.what;

  // Scrolled by 30 pixels: beyond either edge the point is held half a row outside the control,
  // which finds the row that selecting scrolls into view next.
  const ListGeometry scrolled(8, 30);
  EXPECT_EQ(LargeListHitTest::RowAtXY(scrolled.Layout(), 50, -500, true), 0);
  EXPECT_EQ(LargeListHitTest::RowAtXY(scrolled.Layout(), 50, 500, true), 6);
  EXPECT_EQ(LargeListHitTest::RowAtXY(scrolled.Layout(), 50, 5, false), 1);

  const ListGeometry empty(0, 0);
  EXPECT_EQ(LargeListHitTest::RowAtXY(empty.Layout(), 50, 10, true), -1);
}

TEST(LargeListHitTest, GridTilesAreFoundByBothAxesAndAShortLineByItsLastTile) {
  const ListGeometry grid = ShortGrid();
  const HitCase cases[] = {
      {"first tile", 30, 25, false, 0},
      {"third tile", 130, 25, false, 2},
      {"second line, first tile", 30, 75, false, 3},
      {"right of the short line", 150, 75, false, -1},
      {"right of the short line, nearest: its last tile", 150, 75, true, 4},
      {"below everything, nearest", 30, 140, true, 4},
      {"above everything, nearest", 30, -40, true, 0},
      {"below everything", 30, 140, false, -1},
  };
  for (const HitCase& c : cases)
    EXPECT_EQ(LargeListHitTest::RowAtXY(grid.Layout(true), c.x, c.y, c.closest), c.row) << c.what;
}

TEST(LargeListScrolling, ScrollToRowScrollsOnlyAsFarAsNeededOrCentresWithinTheRange) {
  struct Case {
    const char* what;
    int rows, offset, footer;
    double position;
    int row;
    bool centre;
    std::optional<double> target;
  };
  const Case cases[] = {
      {"a row in view stays", 10, 0, 0, 0, 2, false, std::nullopt},
      {"a row below comes to the bottom edge", 10, 0, 0, 0, 5, false, 0.2},
      {"the last row shows the footer below it", 10, 0, 10, 0, 9, false, 1.0},
      {"a row above comes to the top edge", 10, 50, 0, 0.5, 1, false, 0.2},
      {"centred", 10, 0, 0, 0, 5, true, 0.6},
      {"centring near the top stops at the top", 10, 50, 0, 0.5, 0, true, 0.0},
      {"centring near the end stops at the end", 10, 0, 0, 0, 9, true, 1.0},
      {"centring where it already is", 10, 0, 0, 0, 0, true, std::nullopt},
      {"no such row", 10, 0, 0, 0, 10, false, std::nullopt},
      {"no row", 10, 0, 0, 0, -1, true, std::nullopt},
      // The rows fit: the range is 0 and every target would divide by it.
      {"nothing to scroll", 3, 0, 0, 0.3, 2, true, std::nullopt},
      {"nothing to scroll, not centred", 5, 0, 0, 0.3, 4, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const ListGeometry g(c.rows, c.offset, c.footer);
    const std::optional<double> target =
        LargeListScrolling::ScrollToRow(g.Layout(), c.position, c.row, c.centre, c.footer);
    ASSERT_EQ(target.has_value(), c.target.has_value()) << c.what;
    if (target) {
      EXPECT_NEAR(*target, *c.target, 1e-9) << c.what;
    }
  }
}

TEST(LargeListScrolling, GridScrollToRowUsesTheTilesBottomEdge) {
  ListGeometry grid = ShortGrid();
  grid.metrics.iScrollMax = 50;  // a 100 high grid in a 50 high view, seen from the top
  const LargeListLayout layout{grid.metrics, grid.bottom, grid.maxX, 50, true};
  EXPECT_EQ(LargeListScrolling::ScrollToRow(layout, 0, 1, false, 0), std::nullopt);
  EXPECT_NEAR(*LargeListScrolling::ScrollToRow(layout, 0, 4, false, 0), 1.0, 1e-9);
  EXPECT_NEAR(*LargeListScrolling::ScrollToRow(layout, 0, 4, true, 0), 1.0, 1e-9);
  // Seen from the bottom: the second line is in view, the first comes back to the top edge.
  grid.metrics.iScrollOffset = 50;
  EXPECT_EQ(LargeListScrolling::ScrollToRow(layout, 1, 4, false, 0), std::nullopt);
  EXPECT_NEAR(*LargeListScrolling::ScrollToRow(layout, 1, 1, false, 0), 0.0, 1e-9);
}

TEST(LargeListScrolling, TheWheelMovesAFractionOfTheRangeAndStopsAtTheEnds) {
  // A notch is 7 wheel units (49 pixels); a touchpad moves the pixels it reports.
  EXPECT_DOUBLE_EQ(LargeListScrolling::WheelDeltaY({0, -120}, {}), 7);
  EXPECT_DOUBLE_EQ(LargeListScrolling::WheelDeltaY({0, 240}, {}), -14);
  EXPECT_DOUBLE_EQ(LargeListScrolling::WheelDeltaY({0, -120}, {0, -49}), 7);
  EXPECT_DOUBLE_EQ(LargeListScrolling::WheelDeltaY({}, {0, 16}), -4);
  EXPECT_NEAR(*LargeListScrolling::AfterWheel(0, LargeListScrolling::WheelDeltaY({}, {0, -30}), 300), 0.1, 1e-12);

  struct Case {
    double position, deltaY;
    int range;
    std::optional<double> target;
  };
  const Case cases[] = {
      {0, 7, 490, 0.1},
      {0.5, -7, 490, 0.4},
      {0.95, 7, 490, 1.0},
      {0.05, -7, 490, 0.0},
      {1, 7, 490, std::nullopt},
      {0, -7, 490, std::nullopt},
      {0.5, 0, 490, std::nullopt},
      // The rows fit: nothing moves, whatever the step.
      {0.5, 7, 0, std::nullopt},
      {0, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> target = LargeListScrolling::AfterWheel(c.position, c.deltaY, c.range);
    ASSERT_EQ(target.has_value(), c.target.has_value()) << c.position << " " << c.deltaY << " " << c.range;
    if (target) {
      EXPECT_NEAR(*target, *c.target, 1e-12);
    }
  }
}

TEST(LargeListScrolling, APageIsAScreenLessARowAtMostTheRangeWithinTheEnds) {
  EXPECT_NEAR(*LargeListScrolling::AfterPage(0, 1, 100, 20, 400), 0.2, 1e-12);
  EXPECT_NEAR(*LargeListScrolling::AfterPage(0.5, -1, 100, 20, 400), 0.3, 1e-12);
  EXPECT_EQ(*LargeListScrolling::AfterPage(0.1, -1, 100, 20, 400), 0.0);
  EXPECT_EQ(*LargeListScrolling::AfterPage(0, 1, 100, 20, 50), 1.0);  // the step is capped at the range
  // At an end the target stays at it, so the next page the other way moves at once.
  EXPECT_EQ(LargeListScrolling::AfterPage(1, 1, 100, 20, 400), std::nullopt);
  EXPECT_EQ(LargeListScrolling::AfterPage(0, -1, 100, 20, 400), std::nullopt);
  // The rows fit, or the control is one row high with nothing to scroll: the position stays.
  EXPECT_EQ(LargeListScrolling::AfterPage(0.4, 1, 100, 20, 0), std::nullopt);
  EXPECT_EQ(LargeListScrolling::AfterPage(0.4, -1, 20, 20, 0), std::nullopt);
}

TEST(LargeListScrolling, TheThumbMapsItsTravelOntoTheRange) {
  EXPECT_EQ(*LargeListScrolling::FromThumbY(50, 10, 80), 0.5);
  EXPECT_EQ(*LargeListScrolling::FromThumbY(5, 10, 80), 0.0);
  EXPECT_EQ(*LargeListScrolling::FromThumbY(200, 10, 80), 1.0);
  // A thumb as long as its track cannot travel: the position stays.
  EXPECT_EQ(LargeListScrolling::FromThumbY(50, 10, 0), std::nullopt);
  EXPECT_EQ(LargeListScrolling::FromThumbY(50, 10, -4), std::nullopt);
}

TEST(LargeListScrolling, AnAnimationReachesItsTargetInSevenTicksAndStaysThere) {
  const double expected[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.9};
  for (qint64 elapsed = 0; elapsed <= 8; ++elapsed) {
    EXPECT_NEAR(LargeListScrolling::AnimationPosition(0.2, 0.9, elapsed), expected[elapsed], 1e-12) << elapsed;
  }
}

TEST(LargeListClicks, ASecondClickWithinTheIntervalActivatesButAFirstClickNever) {
  struct Case {
    qint64 now, lastClick, interval;
    bool activates;
  };
  const Case cases[] = {
      {100, 90, 24, true},
      {100, 76, 24, false},  // exactly the interval is too late
      {100, 77, 24, true},
      // No click before (or the pair was used up): even just after the program started, when
      // the tick count is still below the interval, a single click is not a double click.
      {10, 0, 24, false},
      {100, 0, 24, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargeList::ClickActivates(c.now, c.lastClick, c.interval), c.activates) << c.now << " " << c.lastClick;
  }
}

}  // namespace
