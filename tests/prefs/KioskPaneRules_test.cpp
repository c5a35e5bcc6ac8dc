/*
 * Checks the Kiosk pane's rules as plain functions, with no window open: which controls are
 * enabled for a set of boxes, and how one tick spreads over an indented playlist list. Rows are
 * described by parallel lists of levels, ticks and selection, where a deeper level means a row
 * inside the one above. SpreadTick gets the ticks with the click already applied and returns the
 * whole new list.
 */
#include <gtest/gtest.h>

#include "prefs/KioskPaneRules.h"

namespace {

using Levels = std::vector<std::optional<qint64>>;
using Ticks = std::vector<bool>;

// With the browser off, all six states are off even though the other three boxes are on.
TEST(KioskPaneRules, EnabledStatesFollowTheBrowserBoxes) {
  struct Case {
    bool browser, show, search, target;
    KioskPaneRules::Enabled expected;
  } cases[] = {
      {false, true, true, true, {false, false, false, false, false, false}},
      {true, false, false, true, {true, false, false, false, true, true}},
      {true, true, true, false, {true, true, true, true, false, true}},
  };
  for (const Case& c : cases) {
    const auto e = KioskPaneRules::EnabledStates(c.browser, c.show, c.search, c.target);
    EXPECT_EQ(e.showPlaylists, c.expected.showPlaylists);
    EXPECT_EQ(e.playlistList, c.expected.playlistList);
    EXPECT_EQ(e.canChangePlaylist, c.expected.canChangePlaylist);
    EXPECT_EQ(e.searchMenu, c.expected.searchMenu);
    EXPECT_EQ(e.targetMenu, c.expected.targetMenu);
    EXPECT_EQ(e.switchPlaylist, c.expected.switchPlaylist);
  }
}

// Clicking row 1 (level 0) also clears rows 2, 3 and 4, whose levels 1, 1 and 2 are deeper, and
// row 5 at level 0 ends the run. From row 3 (level 1) only row 4 follows.
TEST(KioskPaneRules, ATickSpreadsOverTheRowsUnderIt) {
  // Rows: 0 P (0), 1 F (0), 2 F/a (1), 3 F/G (1), 4 F/G/b (2), 5 Q (0), 6 R (0)
  const Levels levels = {0, 0, 1, 1, 2, 0, 0};
  const Ticks allOn(7, true);
  const Ticks none(7, false);
  struct Case {
    const char* what;
    int clicked;
    std::vector<bool> selected;
    bool allRows;
    Ticks expected;
  } cases[] = {
      {"a folder spreads to its deeper rows and stops at its own level",
       1,
       none,
       false,
       {true, false, false, false, false, true, true}},
      {"an inner folder stops at the next row of its level",
       3,
       none,
       false,
       {true, true, true, false, false, true, true}},
      {"a playlist changes only itself", 5, none, false, {true, true, true, true, true, false, true}},
      {"selected rows 2 and 5 are both start rows",
       5,
       {false, false, true, false, false, true, false},
       false,
       {true, true, false, true, true, false, true}},
      {"an unselected click ignores the selection",
       0,
       {false, false, true, false, false, true, false},
       false,
       {false, true, true, true, true, true, true}},
      {"Alt or Shift: every row", 6, none, true, Ticks(7, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ticks ticks = allOn;
    // The new value goes in before the call, as SpreadTick has no other argument that tells it
    // what to spread.
    ticks[size_t(c.clicked)] = false;  // the user's click
    EXPECT_EQ(KioskPaneRules::SpreadTick(ticks, levels, c.selected, c.clicked, c.allRows), c.expected);
  }
}

TEST(KioskPaneRules, AVanishedPlaylistEndsARun) {
  // Row 2 has vanished from the playlist list between loading and the click.
  const Levels levels = {0, 1, std::nullopt, 1};
  Ticks ticks(4, true);
  ticks[0] = false;
  // Row 1 is deeper than row 0 and follows it. Row 2 has no level and ends the run, so row 3 stays
  // ticked although its level 1 is deeper too.
  EXPECT_EQ(KioskPaneRules::SpreadTick(ticks, levels, {}, 0, false), Ticks({false, false, true, true}));
  ticks = Ticks(4, true);
  ticks[2] = false;
  EXPECT_EQ(KioskPaneRules::SpreadTick(ticks, levels, {}, 2, false), Ticks({true, true, false, true}))
      << "the clicked row keeps its tick even without a level";
}

}  // namespace
