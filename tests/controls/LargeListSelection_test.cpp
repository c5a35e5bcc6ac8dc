// The list's selected row and scroll position as plain values.
#include <gtest/gtest.h>

#include "controls/LargeListSelection.h"

namespace {

TEST(LargeListSelection, ASelectionIsLimitedAndOnlyAChangeIsStamped) {
  struct Case {
    int from, value, ubound, selected;
    bool stamped;
  } cases[] = {
      {-1, 2, 4, 2, true}, {2, 2, 4, 2, false},  {2, 9, 4, 4, true},
      {4, 9, 4, 4, false}, {2, -9, 4, -1, true}, {-1, 3, -1, -1, false},  // an empty list selects nothing
  };
  for (const Case& c : cases) {
    LargeListSelection s;
    s.Select(c.from, 100, 10);
    const qint64 before = s.LastChange();
    EXPECT_EQ(s.Select(c.value, c.ubound, 50), c.from);
    EXPECT_EQ(s.Index(), c.selected) << c.from << " -> " << c.value;
    EXPECT_EQ(s.LastChange(), c.stamped ? 50 : before) << c.from << " -> " << c.value;
  }
}

TEST(LargeListSelection, TheScrollPositionIsKeptAsGivenAndScrollingLastsThirtyTicks) {
  LargeListSelection s;
  EXPECT_FALSE(s.SetScrollPosition(0, 100));  // unchanged: no stamp
  EXPECT_FALSE(s.IsScrolling(100));
  EXPECT_TRUE(s.SetScrollPosition(1.25, 100));  // not limited to 0..1
  EXPECT_EQ(s.ScrollPosition(), 1.25);
  EXPECT_TRUE(s.IsScrolling(129));
  EXPECT_FALSE(s.IsScrolling(130));
  s.Deselect();  // emptying the list is no scroll
  EXPECT_EQ(s.Index(), -1);
  EXPECT_EQ(s.LastChange(), 100);
}

}  // namespace
