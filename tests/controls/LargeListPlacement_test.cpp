#include <gtest/gtest.h>

#include <functional>

#include "controls/LargeListPlacement.h"
#include "controls/LargeListRows.h"
#include "platform/Picture.h"

namespace {

using Layout = LargeListPlacement::Layout;

// The places as the list lays its rows out: the shown rows one under another from 0, each bottom in
// the list's own coordinates; on screen when some of the row, scrolled, meets the control.
struct Places {
  std::vector<int> bottom;
  std::vector<bool> onScreen;
};
Places Expected(const LargeListRows& rows, const Layout& layout) {
  Places p{std::vector<int>(size_t(rows.Count()), -1), std::vector<bool>(size_t(rows.Count()), false)};
  int shown = 0;
  for (size_t r = 0; r < size_t(rows.Count()); ++r) {
    if (!rows.RowVisible[r]) continue;
    p.bottom[r] = ++shown * layout.rowHeight;
    const int screenBottom = p.bottom[r] - layout.scrollOffset;
    p.onScreen[r] = screenBottom >= 0 && screenBottom - layout.rowHeight <= layout.height;
  }
  return p;
}

// Places kept from paint to paint must be what a first paint would write, whatever changed in
// between: scrolling alone (which moves no bottom and marks only the rows now on screen), the
// control's or the rows' height, rows hidden or shown, rows added, other rows of the same count.
TEST(LargeListPlacement, KeptPlacesAreAlwaysThePlacesWrittenAfresh) {
  LargeListRows rows;
  for (int i = 0; i < 40; ++i) rows.Append({QStringLiteral("row %1").arg(i)});
  for (int hidden : {3, 7, 8, 9}) rows.RowVisible[size_t(hidden)] = false;
  Layout layout{1, rows.Count(), 20, 200, 0};
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"first paint", [] {}},
      {"scrolled a little", [&] { layout.scrollOffset = 35; }},
      {"scrolled to the end", [&] { layout.scrollOffset = 540; }},
      {"scrolled up by less than a row", [&] { layout.scrollOffset = 531; }},
      {"scrolled past the rows", [&] { layout.scrollOffset = 2000; }},
      {"scrolled above the first row", [&] { layout.scrollOffset = -30; }},
      {"scrolled down again", [&] { layout.scrollOffset = 120; }},
      {"a shorter control", [&] { layout.height = 90; }},
      {"a row hidden", [&] { rows.RowVisible[20] = false; }},
      {"a row shown again", [&] { rows.RowVisible[3] = true; }},
      {"taller rows", [&] { layout.rowHeight = 31; }},
      {"scrolled back", [&] { layout.scrollOffset = 0; }},
      {"rows added",
       [&] {
         for (int i = 0; i < 5; ++i) rows.Append({QStringLiteral("more")});
         layout.count = rows.Count();
       }},
      {"other rows of the same count", [&] { ++layout.generation; }},
      {"scrolled again", [&] { layout.scrollOffset = 77; }},
      {"every row shown", [&] { rows.RowVisible.assign(size_t(rows.Count()), true); }},
      {"every row shown, scrolled", [&] { layout.scrollOffset = 400; }},
      {"the first row hidden", [&] { rows.RowVisible[0] = false; }},
      {"the first row hidden, scrolled", [&] { layout.scrollOffset = 15; }},
  };
  LargeListPlacement kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    std::vector<int> shownRows;
    for (int row = 0; row < rows.Count(); ++row) {
      if (rows.RowVisible[size_t(row)]) shownRows.push_back(row);
    }
    ASSERT_EQ(kept.ShownCount(rows, layout.generation), int(shownRows.size()));
    kept.Place(rows, layout);
    const Places expected = Expected(rows, layout);
    EXPECT_EQ(rows.RowBottom, expected.bottom);
    EXPECT_EQ(rows.RowOnScreen, expected.onScreen);
    std::vector<int> listed;
    for (int index = 0; index < int(shownRows.size()); ++index) listed.push_back(kept.ShownRow(index));
    EXPECT_EQ(listed, shownRows);
  }
}

// The shown rows are listed again only when the flags changed, so every change must be seen, also
// one that keeps the number of shown rows: one row shown and another hidden, in any two words of
// the flags, at the edges of words and in the last, partly used word.
TEST(LargeListPlacement, EveryChangeOfTheShownRowsIsSeen) {
  LargeListRows rows;
  for (int i = 0; i < 600; ++i) rows.Append({QStringLiteral("row")});
  struct Swap {
    int shown, hidden;
  };
  const Swap swaps[] = {
      {-1, 63},   {63, 319},                                       // the same place in words four apart
      {319, 64},  {64, 0},    {0, 255},   {255, 256}, {256, 575},  // word edges
      {575, 576}, {576, 599}, {599, 590},                          // the last word
      {590, 127}, {127, 383}, {383, 63},
  };
  LargeListPlacement kept;
  kept.ShownCount(rows, 1);
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(testing::Message() << "row " << swap.shown << " shown, row " << swap.hidden << " hidden");
    if (swap.shown >= 0) rows.RowVisible[size_t(swap.shown)] = true;
    rows.RowVisible[size_t(swap.hidden)] = false;
    ASSERT_EQ(kept.ShownCount(rows, 1), 599);
    int index = 0;
    for (int row = 0; row < rows.Count(); ++row) {
      if (row == swap.hidden) continue;
      ASSERT_EQ(kept.ShownRow(index++), row);
    }
  }
}

TEST(LargeListPlacement, AHiddenRowLetsItsScaledIconGo) {
  LargeListRows rows;
  for (int i = 0; i < 3; ++i) rows.Append({QStringLiteral("row")});
  rows.pIconCache[1] = Picture::Create(4, 4);
  LargeListPlacement placement;
  const Layout layout{1, 3, 20, 100, 0};
  placement.ShownCount(rows, 1);
  placement.Place(rows, layout);
  EXPECT_TRUE(rows.pIconCache[1]);
  rows.RowVisible[1] = false;
  EXPECT_EQ(placement.ShownCount(rows, 1), 2);
  placement.Place(rows, layout);
  EXPECT_FALSE(rows.pIconCache[1]);
  EXPECT_EQ(rows.RowBottom, (std::vector<int>{20, -1, 40}));
}

}  // namespace
