// The frame's animations and drags computed without a window: which way a toggle runs and for
// how long, the values at the ends of every animation, and where a splitter drag lands.
#include "mainwindow/frame/FrameMotion.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameMotion, ToggleModeFollowsWhichPaneChangesAndWhatStaysOpen) {
  using namespace FrameMotion;
  struct Case {
    bool browserOpen, showInfo, wantBrowser, wantInfo;
    ToggleMode mode;
    bool opening;
  } cases[] = {
      {false, false, true, false, ToggleMode::WholeSidebar, true},   // browser alone opens
      {true, false, false, false, ToggleMode::WholeSidebar, false},  // browser alone closes
      {false, true, true, true, ToggleMode::Split, true},            // info pane shown
      {false, false, true, true, ToggleMode::Split, true},           // info changing too
      {false, false, false, true, ToggleMode::WholeSidebar, true},   // only info, browser closed
      {true, true, true, false, ToggleMode::Split, false},           // only info, browser open
      {true, true, true, true, ToggleMode::None, false},
  };
  for (const Case& c : cases) {
    const TogglePlan plan = PlanToggle(c.browserOpen, c.showInfo, c.wantBrowser, c.wantInfo);
    EXPECT_EQ(plan.mode, c.mode) << c.browserOpen << c.showInfo << c.wantBrowser << c.wantInfo;
    if (c.mode != ToggleMode::None) {
      EXPECT_EQ(plan.opening, c.opening) << c.browserOpen << c.showInfo;
    }
  }
}

TEST(FrameMotion, ToggleLastsHalfTheTransitionTruncatedAndTwiceWithShift) {
  using namespace FrameMotion;
  struct Case {
    double seconds;
    int ticks;
  } cases[] = {{0.5, 15}, {0.75, 22}, {2, 60}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToggleDurationTicks(c.seconds, false), c.ticks) << c.seconds;
    EXPECT_EQ(ToggleDurationTicks(c.seconds, true), 2 * c.ticks) << c.seconds;
  }
}

TEST(FrameMotion, ToggleRunsFromItsStartValueToExactlyItsEndValue) {
  using namespace FrameMotion;
  const int d = 22;
  const qint64 end = 1000 + d;
  const double stored = 0.6;
  EXPECT_DOUBLE_EQ(ToggleStep(end, 1000, d).p, 1.0);
  EXPECT_FALSE(ToggleStep(end, end, d).last);  // p reaches 0 one frame before the last
  const Step last = ToggleStep(end, end + 3, d);
  EXPECT_TRUE(last.last);
  EXPECT_EQ(last.p, 0.0);
  // Opening: share 1 (no sidebar) at the start, exactly the stored share at the end.
  EXPECT_EQ(WholeSidebarStage(stored, ToggleShare(1.0, true)), 1.0);
  EXPECT_EQ(WholeSidebarStage(stored, ToggleShare(last.p, true)), stored);
  // Closing runs the other way.
  EXPECT_EQ(WholeSidebarStage(stored, ToggleShare(1.0, false)), stored);
  EXPECT_EQ(WholeSidebarStage(stored, ToggleShare(last.p, false)), 1.0);
  // A zero duration is its own last frame.
  EXPECT_TRUE(ToggleStep(end, 1000, 0).last);
}

TEST(FrameMotion, SplitAnimationEndsWhereTheChangingPaneHasNoRoom) {
  using namespace FrameMotion;
  struct Case {
    int orientation;
    bool browserChanges;
    double stored, end;
  } cases[] = {{1, true, 0.45, 0}, {1, false, 0.45, 1}, {2, true, 0.55, 1}, {2, false, 0.55, 0}};
  for (const Case& c : cases) {
    const SplitEnds ends = SplitAnimationEnds(c.orientation, c.browserChanges, 0.45, 0.55);
    EXPECT_EQ(ends.stored, c.stored);
    EXPECT_EQ(ends.end, c.end);
    EXPECT_EQ(SplitStage(ends, 1.0), c.end);     // opening starts at the end E
    EXPECT_EQ(SplitStage(ends, 0.0), c.stored);  // and finishes exactly at the split S
  }
}

TEST(FrameMotion, CountdownsEndOnTheirOwnTickAndShowTheirTarget) {
  using namespace FrameMotion;
  // The sidebar size stops on the tick its 30 ticks are over; the scale and the overlay one after.
  EXPECT_TRUE(Countdown(100, 130, 30, true).last);
  EXPECT_FALSE(Countdown(100, 130, 30, false).last);
  EXPECT_TRUE(Countdown(100, 131, 30, false).last);
  // Scale 100 → 150: halfway shows 125, the end exactly 150, nothing outside the two ends.
  EXPECT_DOUBLE_EQ(Between(100, 150, Countdown(0, 15, 30, false)), 125);
  EXPECT_EQ(Between(100, 150, Countdown(0, 31, 30, false)), 150);
  double previous = 300;
  for (qint64 now = 0; now <= 32; ++now) {
    const double v = Between(300, 25, Countdown(0, now, 30, false));
    EXPECT_LE(v, previous);
    EXPECT_GE(v, 25);
    previous = v;
  }
  EXPECT_EQ(previous, 25);
}

TEST(FrameMotion, BrowserSplitterSnapsToNothingToFifteenPercentOrAtMostThreeQuarters) {
  using namespace FrameMotion;
  struct Case {
    double share, stored;
  } cases[] = {{0.05, 0.0},  {0.10, 0.15}, {0.90, 0.75}, {-0.3, 0.0},  {0.0699, 0.0},
               {0.07, 0.15}, {0.15, 0.15}, {0.5, 0.5},   {0.75, 0.75}, {1.7, 0.75}};
  for (const Case& c : cases) EXPECT_EQ(SnapBrowserSplit(c.share), c.stored) << c.share;
}

TEST(FrameMotion, InfoSplitterStaysBetweenAQuarterAndThreeQuarters) {
  using namespace FrameMotion;
  struct Case {
    double share, stored;
  } cases[] = {{-1, 0.25}, {0.1, 0.25}, {0.25, 0.25}, {0.4, 0.4}, {0.75, 0.75}, {0.99, 0.75}, {3, 0.75}};
  for (const Case& c : cases) EXPECT_EQ(ClampLyricsSplit(c.share), c.stored) << c.share;
}

TEST(FrameMotion, OverlaySlidesBetweenAboveTheWindowAndItsTop) {
  using namespace FrameMotion;
  EXPECT_EQ(OverlayTop(44, 1.0), -44);
  EXPECT_EQ(OverlayTop(44, 0.0), 0);
  EXPECT_EQ(OverlayTop(45, 0.5), -22);  // truncated toward zero
}

}  // namespace
