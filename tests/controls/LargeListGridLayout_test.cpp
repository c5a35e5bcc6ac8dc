#include "controls/LargeListGridLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Picture.h"

namespace {

namespace grid = LargeListGridGeometry;

// What a paint found by walking every row, placing each tile with the scroll applied: the rows'
// places (bottoms in the list's own coordinates), which tiles are on screen, which of those meet
// the painted area (in row order), the bars' tops on screen and the height of all lines.
struct Walked {
  std::vector<int> columnRow, maxX, bottom;
  std::vector<bool> onScreen;
  std::vector<int> painted;
  std::vector<int> barTops;
  int total = 0;
};
Walked FullWalk(const LargeListRows& rows, int leftInset, const grid::Tiles& t, int offset, int height,
                const QRect& area) {
  const size_t count = size_t(rows.Count());
  Walked w{std::vector<int>(count, -1), std::vector<int>(count, -1), std::vector<int>(count, -1),
           std::vector<bool>(count, false)};
  if (!t.Fits()) return w;
  const grid::Places p = grid::PlaceTiles(rows.RowVisible, rows.HasDivider, leftInset, t, offset);
  for (size_t r = 0; r < count; ++r) {
    if (!rows.RowVisible[r]) continue;
    w.columnRow[r] = p.columnRow[r];
    w.maxX[r] = p.maxX[r];
    w.bottom[r] = p.maxY[r] + offset;
    const int left = p.maxX[r] - t.itemWidth, top = p.maxY[r] - t.itemHeight;
    w.onScreen[r] = top < height && p.maxY[r] > 0;
    const bool meets = !(area.x() + area.width() < left || area.y() + area.height() < top || p.maxX[r] < area.x() ||
                         p.maxY[r] < area.y());
    if (w.onScreen[r] && meets) w.painted.push_back(int(r));
  }
  w.barTops = p.dividerTops;
  w.total = p.totalRowsHeight;
  return w;
}

// The kept layout must give, paint after paint, exactly what walking every row gave: the same
// places, the same tiles on screen and painted, every bar that shows; whatever the number of rows,
// the rows hidden and the lines broken, the tile size and the scroll.
TEST(LargeListGridLayout, TheTilesOnScreenAreThoseTheFullWalkFinds) {
  struct Rows {
    const char* what;
    int count;
    std::function<void(LargeListRows&)> shape;
  };
  const Rows rowSets[] = {
      {"none", 0, [](LargeListRows&) {}},
      {"one", 1, [](LargeListRows&) {}},
      {"exactly a line", 8, [](LargeListRows&) {}},
      {"a line and one", 9, [](LargeListRows&) {}},
      {"many", 2000, [](LargeListRows&) {}},
      {"every tenth hidden, every thirteenth ends its line", 2000,
       [](LargeListRows& r) {
         for (size_t i = 0; i < 2000; ++i) {
           r.RowVisible[i] = i % 10 != 9;
           r.HasDivider[i] = i % 13 == 12;
         }
       }},
      {"a long hidden run between shown rows, a divider on a hidden row", 3000,
       [](LargeListRows& r) {
         for (size_t i = 40; i < 2900; ++i) r.RowVisible[i] = false;
         r.HasDivider[100] = true;
         r.HasDivider[20] = true;
       }},
      {"every row hidden", 50, [](LargeListRows& r) { r.RowVisible.assign(50, false); }},
      {"the last row ends its line", 30, [](LargeListRows& r) { r.HasDivider[29] = true; }},
  };
  struct Size {
    int width, height;
    double scale;
    int leftInset;
  };
  const Size sizes[] = {
      {800, 600, 1.0, 0}, {800, 200, 2.0, 1}, {300, 450, 0.5, 1}, {60, 600, 1.0, 0}, {12, 600, 1.0, 0}};
  for (const Rows& set : rowSets) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(testing::Message() << set.what << ", " << size.width << " x " << size.height << " at "
                                      << size.scale);
      LargeListRows rows;
      rows.Resize(set.count);
      set.shape(rows);
      const grid::Tiles tiles = grid::TileSize(15, size.scale, size.width, size.height, size.leftInset, 100);
      LargeListPlacement shown;
      LargeListGridLayout layout;
      shown.ShownCount(rows, 1);
      layout.Update(rows, shown, 1, size.leftInset, tiles);
      const int total = FullWalk(rows, size.leftInset, tiles, 0, size.height, {}).total;
      ASSERT_EQ(layout.TotalRowsHeight(), total);
      const int h = std::max(tiles.itemHeight, 1);
      // Down and back up through the list, by less than a line, by many, to either end and past it.
      const int end = std::max(0, total - size.height);
      for (const int offset : {0, h / 2, h, 3 * h + 1, total / 2, end, total, total + 5 * h, h - 1, 0}) {
        for (const QRect& area : {QRect(0, 0, size.width, size.height), QRect(0, h / 2, size.width, h),
                                  QRect(size.width / 2, size.height - 3, 10, 3)}) {
          SCOPED_TRACE(testing::Message() << "offset " << offset << ", area " << area.y() << " + " << area.height());
          const Walked walked = FullWalk(rows, size.leftInset, tiles, offset, size.height, area);
          layout.Update(rows, shown, 1, size.leftInset, tiles);  // as every paint asks
          EXPECT_EQ(layout.PlaceOnScreen(rows, shown, offset, size.height, area), walked.painted);
          EXPECT_EQ(rows.RowOnScreen, walked.onScreen);
          EXPECT_EQ(rows.ColumnRow, walked.columnRow);
          EXPECT_EQ(rows.RowMaxX, walked.maxX);
          EXPECT_EQ(rows.RowBottom, walked.bottom);
          // A bar lies on the two lines of points from 3 above its line's top.
          const std::vector<int> tops = layout.DividerTopsOnScreen(offset, size.height);
          for (const int top : walked.barTops) {
            const bool shows = top - 2 >= 0 && top - 3 < size.height;
            EXPECT_TRUE(!shows || std::find(tops.begin(), tops.end(), top) != tops.end()) << "the bar at " << top;
          }
          for (const int top : tops) {
            EXPECT_NE(std::find(walked.barTops.begin(), walked.barTops.end(), top), walked.barTops.end());
          }
        }
      }
    }
  }
}

// The places kept are laid out again whenever something they follow changed, and only then: a
// paint after any such change finds what the full walk finds.
TEST(LargeListGridLayout, EveryChangeTheTilesFollowLaysThemOutAgain) {
  LargeListRows rows;
  rows.Resize(500);
  quint64 generation = 1;
  int leftInset = 0, width = 800;
  double scale = 1.0;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool listViewPainted = false;
  } steps[] = {
      {"first paint", [] {}},
      {"a row hidden", [&] { rows.RowVisible[3] = false; }},
      {"a row ends its line", [&] { rows.HasDivider[10] = true; }},
      {"that row ends it no more, another does",
       [&] {
         rows.HasDivider[10] = false;
         rows.HasDivider[11] = true;
       }},
      {"rows added", [&] { rows.Resize(700); }},
      {"other rows of the same count", [&] { ++generation; }},
      {"a larger scale", [&] { scale = 2.0; }},
      {"a narrower control", [&] { width = 500; }},
      {"a border on the left", [&] { leftInset = 1; }},
      {"every row shown again, none ends a line",
       [&] {
         rows.RowVisible.assign(700, true);
         rows.HasDivider.assign(700, false);
       }},
      {"no room for a tile", [&] { width = 12; }},
      {"room again", [&] { width = 800; }},
      {"the list view wrote over the places",
       [&] {
         rows.RowOnScreen.assign(700, true);
         rows.RowBottom.Fill(24, 24);
       },
       true},
  };
  LargeListPlacement shown;
  LargeListGridLayout layout;
  const int height = 300;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    if (step.listViewPainted) layout.Invalidate();
    const grid::Tiles tiles = grid::TileSize(15, scale, width, height, leftInset, 100);
    shown.ShownCount(rows, generation);
    layout.Update(rows, shown, generation, leftInset, tiles);
    for (const int offset : {0, 250, 40}) {
      const QRect area(0, 0, width, height);
      const Walked walked = FullWalk(rows, leftInset, tiles, offset, height, area);
      EXPECT_EQ(layout.TotalRowsHeight(), walked.total);
      EXPECT_EQ(layout.PlaceOnScreen(rows, shown, offset, height, area), walked.painted);
      EXPECT_EQ(rows.RowOnScreen, walked.onScreen);
      EXPECT_EQ(rows.ColumnRow, walked.columnRow);
      EXPECT_EQ(rows.RowBottom, walked.bottom);
    }
  }
}

// A level of many rows, every one shown and none ending a line (a library's songs or albums),
// is laid out by rules, not by writing each row's place: shown again from the history it costs no
// more than a level of a few rows. A hidden row writes the places out again.
TEST(LargeListGridLayout, FullLinesOfManyRowsAreLaidOutAsRules) {
  constexpr int kRows = 100000;
  LargeListRows rows;
  rows.Resize(kRows);
  const grid::Tiles tiles = grid::TileSize(15, 1.0, 700, 400, 1, 100);
  LargeListPlacement shown;
  LargeListGridLayout layout;
  shown.ShownCount(rows, 1);
  layout.Update(rows, shown, 1, 1, tiles);
  for (const LargeListIntColumn* column : {&rows.ColumnRow, &rows.RowMaxX, &rows.RowBottom}) {
    EXPECT_TRUE(column->FollowsRule());
  }
  const Walked walked = FullWalk(rows, 1, tiles, 0, 400, {});
  EXPECT_EQ(layout.TotalRowsHeight(), walked.total);
  for (const size_t row : {size_t(0), size_t(1), size_t(tiles.columns), size_t(kRows / 2 + 3), size_t(kRows - 1)}) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(rows.ColumnRow.At(row), walked.columnRow[row]);
    EXPECT_EQ(rows.RowMaxX.At(row), walked.maxX[row]);
    EXPECT_EQ(rows.RowBottom.At(row), walked.bottom[row]);
  }
  rows.RowVisible[7] = false;
  shown.ShownCount(rows, 1);
  layout.Update(rows, shown, 1, 1, tiles);
  EXPECT_FALSE(rows.RowBottom.FollowsRule());
  EXPECT_EQ(rows.RowBottom.At(7), -1);
  EXPECT_EQ(layout.TotalRowsHeight(), FullWalk(rows, 1, tiles, 0, 400, {}).total);
}

TEST(LargeListGridLayout, AHiddenRowLetsItsScaledIconGo) {
  LargeListRows rows;
  rows.Resize(3);
  rows.pIconCache[1] = Picture::Create(4, 4);
  LargeListPlacement shown;
  LargeListGridLayout layout;
  const grid::Tiles tiles = grid::TileSize(15, 1.0, 800, 600, 0, 100);
  shown.ShownCount(rows, 1);
  layout.Update(rows, shown, 1, 0, tiles);
  EXPECT_TRUE(rows.pIconCache[1]);
  rows.RowVisible[1] = false;
  shown.ShownCount(rows, 1);
  layout.Update(rows, shown, 1, 0, tiles);
  EXPECT_FALSE(rows.pIconCache[1]);
}

}  // namespace
