#include "controls/LargeListGridGeometry.h"

#include <gtest/gtest.h>

#include "controls/LargeListMoves.h"

namespace grid = LargeListGridGeometry;

TEST(LargeListGridGeometry, TheWorkedExampleAndItsLargeInterfaceScale) {
  const grid::Tiles t = grid::TileSize(15, 1.0, 800, 600, 0, 100);
  EXPECT_EQ(t.textUnit, 15);
  EXPECT_EQ(t.scrollBarWidth, 8);
  EXPECT_EQ(t.tilesWidth, 788);
  EXPECT_EQ(t.columns, 8);
  EXPECT_EQ(t.itemWidth, 98);
  EXPECT_EQ(t.itemHeight, 60);
  EXPECT_EQ(grid::IconWH(t, 2), 90);
  EXPECT_EQ(grid::FitTitleSize(t.itemHeight, 100, [](double size) { return size + 3; }), 13);  // target 9: stays
  EXPECT_EQ(grid::ItemHeightFloor(t.itemHeight, 45, 16), 87);

  const grid::Tiles large = grid::TileSize(15, 1.0, 800, 600, 0, 200);
  EXPECT_EQ(large.itemHeight, 90);
  EXPECT_EQ(grid::IconWH(large, 2), 150);
}

TEST(LargeListGridGeometry, TilesShrinkToFitAndAControlWithoutRoomHasNoColumns) {
  // Narrow: scaled down so that exactly one tile fits a line.
  const grid::Tiles narrow = grid::TileSize(15, 1.0, 60, 600, 0, 100);
  EXPECT_EQ(narrow.tilesWidth, 48);
  EXPECT_EQ(narrow.columns, 1);
  EXPECT_EQ(narrow.itemWidth, 48);
  EXPECT_EQ(narrow.itemHeight, 32);
  // Low: both scaled by the height's share.
  const grid::Tiles low = grid::TileSize(15, 1.0, 800, 30, 0, 100);
  EXPECT_EQ(low.itemHeight, 30);
  EXPECT_EQ(low.itemWidth, 46);  // 17 tiles of 45 and the 23 points left over spread
  // No room for a tile of a point.
  for (auto [w, h] : {std::pair{12, 600}, {5, 600}, {800, 0}}) {
    EXPECT_FALSE(grid::TileSize(15, 1.0, w, h, 0, 100).Fits()) << w << " x " << h;
  }
  // The title size: the largest not higher than 15 % of the tile, never below the floor.
  auto lines = [](double size) { return double(int(size * 1.2)); };
  EXPECT_EQ(grid::FitTitleSize(200, 100, lines), 25);  // target 30: 25 gives 30, 26 gives 31
  EXPECT_EQ(grid::FitTitleSize(60, 90, lines), 11);
  EXPECT_EQ(grid::FitTitleSize(60, 100, lines), 13);
}

TEST(LargeListGridGeometry, TilesFillLinesDividersBreakThemAndHiddenRowsTakeNoPlace) {
  grid::Tiles t;
  t.itemWidth = 100, t.itemHeight = 50, t.tilesWidth = 300, t.columns = 3;
  //                          0     1     2      3     4     5     6
  const std::vector<bool> visible{true, true, false, true, true, true, true};
  const std::vector<bool> divider{false, false, false, false, true, false, false};
  const grid::Places p = grid::PlaceTiles(visible, divider, 1, t, 20);
  EXPECT_EQ(p.columnRow, (std::vector<int>{1001, 1002, -1, 1003, 2001, 3001, 3002}));
  EXPECT_EQ(p.maxX, (std::vector<int>{101, 201, -1, 301, 101, 101, 201}));
  EXPECT_EQ(p.maxY, (std::vector<int>{30, 30, -1, 30, 80, 80 + 50, 130}));
  EXPECT_EQ(p.dividerTops, (std::vector<int>{80}));  // the bar lies 3 points above this line
  EXPECT_EQ(p.totalRowsHeight, 150);
  // Lines start at the shown positions 0 (row 0), 3 (row 4) and 4 (row 5); 6 tiles in all.
  EXPECT_EQ(p.lineStarts, (std::vector<int>{0, 3, 4, 6}));
  const grid::Places none = grid::PlaceTiles({false, false}, {false, false}, 0, t, 0);
  EXPECT_EQ(none.totalRowsHeight, 0);
  EXPECT_EQ(none.lineStarts, (std::vector<int>{0}));
}

TEST(LargeListGridGeometry, ArtworkFramesAndButtons) {
  const grid::TileArt a = grid::ArtFor({600, 300}, 45, 0, 0, 98);
  EXPECT_EQ(a.art.size(), QSize(45, 22));
  EXPECT_EQ(a.box.size(), QSize(53, 30));
  EXPECT_EQ(a.art.topLeft(), QPoint(49 - 22, int(5 + 22.5 - 11)));
  EXPECT_EQ(a.textTop, 54);
  // No picture, or one too thin to frame: the box of the whole square.
  EXPECT_EQ(grid::ArtFor({}, 45, 0, 0, 98).box.size(), QSize(53, 53));
  EXPECT_EQ(grid::ArtFor({}, 45, 0, 0, 98).art, grid::ArtFor({}, 45, 0, 0, 98).box);
  EXPECT_EQ(grid::ArtFor({1000, 10}, 45, 0, 0, 98).box.size(), QSize(53, 53));

  const QRect art(10, 20, 100, 100);
  EXPECT_EQ(grid::PlayButtonRect({100, 100}, 2, false, 100, art), QRect(35, 45, 50, 50));
  EXPECT_EQ(grid::PlayButtonRect({100, 100}, 2, true, 100, art), QRect(18, 45, 50, 50));
  EXPECT_EQ(grid::AddButtonRect({100, 100}, true, 100, art), QRect(72, 53, 33, 33));
  EXPECT_EQ(grid::AddButtonRect({100, 100}, false, 100, art), QRect(43, 53, 33, 33));
}

TEST(LargeListGridGeometry, TileTexts) {
  EXPECT_EQ(grid::DotSize(true, 120, 160), 8);
  EXPECT_EQ(grid::DotSize(true, 64, 80), 4);
  EXPECT_EQ(grid::DotSize(false, 120, 160), 0);
  EXPECT_EQ(grid::TextWidth(120, 8), 104);
  EXPECT_EQ(grid::TitleX(0, 120, 0, 50, 5, 0), 35);
  EXPECT_EQ(grid::TitleX(0, 120, 8, 200, 20, 0), 12);  // too wide: from the marker's room
  EXPECT_EQ(grid::SubTitleX(0, 120, 112, 50, 5, 0), 35);
  EXPECT_EQ(grid::SubTitleX(0, 120, 112, 200, 20, 0), 1);
  EXPECT_DOUBLE_EQ(grid::SubTextSize(13), 9.75);
  EXPECT_DOUBLE_EQ(grid::SubTextSize(11), 9);
}

TEST(LargeListMoves, GridMovesKeepTheColumnAndFallBackToAShorterLine) {
  // 7 tiles in lines of 3.
  const std::vector<int> codes{1001, 1002, 1003, 2001, 2002, 2003, 3001};
  const std::vector<bool> shown(7, true);
  EXPECT_EQ(LargeListMoves::GridDown(codes, shown, 5), 6);   // 2003 -> 3001
  EXPECT_EQ(LargeListMoves::GridDown(codes, shown, 6), -1);  // from the last line: stays
  EXPECT_EQ(LargeListMoves::GridDown(codes, shown, 1), 4);   // 1002 -> 2002
  EXPECT_EQ(LargeListMoves::GridUp(codes, 1), -1);           // from the first line: stays
  EXPECT_EQ(LargeListMoves::GridUp(codes, 6), 3);            // 3001 -> 2001
  EXPECT_EQ(LargeListMoves::GridUp(codes, 5), 2);
  // A line cut short by a divider: up from its right falls back to the line above's nearest left.
  const std::vector<int> cut{1001, 2001, 2002, 2003, 3001, 3002, 3003};
  EXPECT_EQ(LargeListMoves::GridUp(cut, 3), 0);  // 2003: no 1003, no 1002 -> 1001
  EXPECT_EQ(LargeListMoves::GridDown(cut, std::vector<bool>(7, true), 0), 1);
}

TEST(LargeListMoves, ListMovesSkipHiddenRows) {
  const std::vector<bool> shown{true, true, false, true, true};
  EXPECT_EQ(LargeListMoves::NextShown(shown, 1), 3);
  EXPECT_EQ(LargeListMoves::NextShown(shown, 4), -1);
  EXPECT_EQ(LargeListMoves::NextShown(shown, -1), 0);
  EXPECT_EQ(LargeListMoves::PreviousShown(shown, 3), 1);
  EXPECT_EQ(LargeListMoves::PreviousShown(shown, 0), -1);
  EXPECT_EQ(LargeListMoves::NextShown({}, -1), -1);
}
