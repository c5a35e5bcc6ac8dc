// Centring a row: the browser's walk to the playing song opens level after level with the list's
// paints held, then centres the song's row and plays the slide, whose end frame is the first paint
// of the new level. The centre has to be the one that paint lays out, not the last paint's (the
// level before, or another size of the list): from those the row ended anywhere, and the walk's
// final selection then scrolled it just into view, as the bottom row on screen.
#include <gtest/gtest.h>

#include <functional>

#include "LargeListPaintedList.h"

namespace {

constexpr int kWidth = 300;
constexpr int kSongRow = 2500;
constexpr int kSongs = 3000;

// Where the row's middle stands on the list, as the last paint laid it out (-1: not placed).
int RowMiddleOnScreen(const LargeList& list, int row) {
  const int bottom = list.Layout().MaxY(row);
  return bottom < 0 ? -1 : bottom - list.metrics.itemHeight / 2;
}

class LargeListCentreTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { list.SetGridView(GetParam()); }
  void Paint(int height) {
    list.resize(kWidth, height);
    list.Paint(kWidth, height);
  }
  void FillSongs() {
    list.DeleteAllRows();
    list.AddRows(kSongs);
  }
  // The walk's last steps: the row centred with the selection off, the slide's end frame painted,
  // the row selected again.
  void CentreAsTheWalkDoes(int row, int height) {
    list.SetListIndex(-1, true, false);
    list.ScrollToRow(row, true);
    Paint(height);
    list.SetListIndex(row, true, false);
    Paint(height);
  }
  LargeListPaintedList list;
};

TEST_P(LargeListCentreTest, TheRowIsCentredInTheLayoutOfThePaintThatFirstShowsIt) {
  struct Case {
    const char* what;
    int paintedHeight;  // the last paint before the walk's end, of the level before
    bool levelBefore;   // that paint showed the home list's few rows, not the songs
    int height;         // the list's height at the walk's end
  } cases[] = {
      {"the songs arrive after the home list was painted", 240, true, 240},
      {"the list grew after its last paint", 240, false, 480},
      {"the list shrank after its last paint", 480, false, 200},
      {"another level and another size", 180, true, 420},
      {"nothing changed since the last paint", 240, false, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.DeleteAllRows();
    list.AddRows(c.levelBefore ? 9 : kSongs);
    Paint(c.paintedHeight);
    if (c.levelBefore) FillSongs();
    // The walk selects the row as it reaches it, scrolled by the layout it finds.
    list.SetListIndex(kSongRow, true, false);
    CentreAsTheWalkDoes(kSongRow, c.height);
    EXPECT_EQ(list.ListIndex(), kSongRow);
    EXPECT_NEAR(RowMiddleOnScreen(list, kSongRow), c.height / 2, 1);
  }
}

// Near either end the centre is limited to the scroll range: the row shows as far towards the
// middle as the rows let it.
TEST_P(LargeListCentreTest, NearTheEndsTheRowIsAsNearTheMiddleAsTheRangeLets) {
  const int height = 240;
  list.AddRows(9);
  Paint(height);
  FillSongs();
  CentreAsTheWalkDoes(kSongs - 1, height);
  EXPECT_DOUBLE_EQ(list.ScrollPosition(), 1.0);
  EXPECT_GT(RowMiddleOnScreen(list, kSongs - 1), height / 2);
  CentreAsTheWalkDoes(0, height);
  EXPECT_DOUBLE_EQ(list.ScrollPosition(), 0.0);
  EXPECT_LT(RowMiddleOnScreen(list, 0), height / 2);
}

// A place set after the centre was asked for, and before any paint, is the one shown: the user's
// scroll, a level's kept place, new rows. Another row scrolled into view drops the centre too.
TEST_P(LargeListCentreTest, APlaceSetBeforeThePaintWinsOverTheCentre) {
  const int height = 240;
  list.AddRows(9);
  Paint(height);
  FillSongs();
  list.ScrollToRow(kSongRow, true);
  list.SetScrollPosition(0.25);
  Paint(height);
  EXPECT_DOUBLE_EQ(list.ScrollPosition(), 0.25);

  list.ScrollToRow(kSongRow, true);
  list.DeleteAllRows();
  list.AddRows(kSongs);
  Paint(height);
  EXPECT_DOUBLE_EQ(list.ScrollPosition(), 0.0);

  list.ScrollToRow(kSongRow, true);
  list.SetListIndex(10, true, false);
  Paint(height);
  EXPECT_NE(RowMiddleOnScreen(list, kSongRow), height / 2);
  EXPECT_TRUE(list.rows.RowOnScreen[10]);
}

// The row located for the user stays named after the paint that centred it, so that a row the
// owner would bring into view by itself later (one remembered from the last run) can give way to
// it. The user's own scroll or move, a place set on purpose, or another row scrolled to ends it.
TEST_P(LargeListCentreTest, TheLocatedRowIsNamedUntilTheUserOrAnotherPlaceMovesTheList) {
  const int height = 240;
  const struct {
    const char* what;
    std::function<void()> after;
    bool stillLocated;
  } cases[] = {
      {"the paint that centres it", [] {}, true},
      {"the same row selected again by the owner", [&] { list.SetListIndex(kSongRow, true, false); }, true},
      {"the same row scrolled into view", [&] { list.ScrollToRow(kSongRow, false); }, true},
      {"the user's wheel", [&] { list.HandleMouseWheel(10, 10, 0, -120); }, false},
      {"the user's key", [&] { list.SelectItemDown(false); }, false},
      {"a place set on purpose", [&] { list.SetScrollPosition(0.25); }, false},
      {"another row scrolled into view", [&] { list.ScrollToRow(10, false); }, false},
      {"another row centred", [&] { list.ScrollToRow(10, true); }, false},
      {"new rows", [&] { FillSongs(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list.DeleteAllRows();
    list.AddRows(9);
    Paint(height);
    FillSongs();
    list.SetListIndex(kSongRow, true, false);
    list.SetListIndex(-1, true, false);
    list.CentreLocatedRow(kSongRow);
    list.SetListIndex(kSongRow, true, false);
    Paint(height);
    EXPECT_NEAR(RowMiddleOnScreen(list, kSongRow), height / 2, 1);
    c.after();
    Paint(height);
    EXPECT_EQ(list.LocatedRow(), c.stillLocated ? kSongRow : -1);
  }
  // A row that is not in the list is not located.
  list.CentreLocatedRow(kSongs + 5);
  EXPECT_EQ(list.LocatedRow(), -1);
}

INSTANTIATE_TEST_SUITE_P(Views, LargeListCentreTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Grid" : "List"; });

}  // namespace
