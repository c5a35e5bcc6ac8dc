// Finding a track's row, and the guard that ends a walk going round in circles.
#include <gtest/gtest.h>

#include "BrowserOwnedList.h"
#include "browser/BrowserLocate.h"
#include "controls/LargeList.h"

namespace {

TEST(BrowserLocate, TrackRowByIdThenEntryId) {
  BrowserOwnedList list;
  const struct {
    const char* kind;
    const char* tag;
    const char* tag2;
  } rows[] = {{"alm", "T1", ""}, {"sng", "T1", "e1"}, {"sng", "T2", "e2"}, {"sng", "t2", "e3"}, {"url", "T3", ""}};
  for (const auto& r : rows) {
    list.AddRow(QStringLiteral("row"), QString::fromUtf8(r.tag), QString::fromUtf8(r.kind), true, nullptr);
    list.rows.Tag2.back() = r.tag2;
  }
  const struct {
    const char* id;
    const char* index;
    int row;
  } cases[] = {
      {"T1", "", 1},                      // songs only: the album row of that id is passed over
      {"T2", "e3", 3},                    // the entry id chooses between two rows of one track (case ignored)
      {"T2", "E2", 2},  {"T2", "zz", 2},  // no entry matches: the first song row of the id
      {"T3", "", -1},                     // not a song
      {"T9", "e1", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BrowserLocate::TrackRow(list.rows, c.id, c.index), c.row) << c.id << "/" << c.index;
}

TEST(BrowserLocate, LastHighlightedRowWins) {
  BrowserOwnedList list;
  for (int i = 0; i < 4; ++i) list.AddRow(QStringLiteral("row"));
  EXPECT_EQ(BrowserLocate::LastHighlighted(list.rows), -1);
  list.rows.Highlighted[0] = true;
  list.rows.Highlighted[2] = true;
  EXPECT_EQ(BrowserLocate::LastHighlighted(list.rows), 2);
}

TEST(BrowserLocate, AWalkStopsAtARepeatedLevelOrTooDeep) {
  BrowserLocate::WalkGuard loop;
  EXPECT_TRUE(loop.Reached("home"));
  EXPECT_TRUE(loop.Reached("home/a"));
  EXPECT_FALSE(loop.Reached("home/a"));  // a row that opened its own list again

  BrowserLocate::WalkGuard deep;
  for (int level = 1; level <= BrowserLocate::WalkGuard::kMaxLevels; ++level) {
    ASSERT_TRUE(deep.Reached(QByteArray::number(level)));
  }
  EXPECT_FALSE(deep.Reached("one more"));
}

}  // namespace
