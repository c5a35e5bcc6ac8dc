// The main window's geometry, computed without a window: the worked figures of the layout, the
// panes and the overlays, and sizes that must never come out negative.
#include "mainwindow/frame/FrameGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/QtPrinters.h"

namespace {

using FrameGeometry::Input;

// The expected figures below rest on these two: in a window 800 high the bar leaves 746, and the
// navigation bar then leaves 706.
constexpr int kBar = 54;
constexpr int kNav = 40;

// A window of that size with the browser open, the default shares, a control bar 54 high at the
// bottom and a navigation bar 40 high. The view canvas is as high as the track view, as the
// control bar's layout leaves it while a sidebar lies below.
Input Window(int width, int height, qint64 orientation = 0) {
  using namespace FrameGeometry;
  Input in;
  in.myWidth = in.windowWidth = width;
  in.myHeight = in.windowHeight = height;
  // 0 chooses by the window's shape, 1 is side by side and 2 is top and bottom.
  in.storedOrientation = orientation;
  in.browserOpen = true;
  in.bar = QRect(0, height - kBar, width, kBar);
  in.player = QRect(200, height - kBar + 10, 300, 30);
  in.navHeight = kNav;
  // Worked out last, because it reads the fields set above. A test that later changes something
  // the height depends on has to compute it again, or the panes are laid out from the old figure.
  in.viewHeight = ViewHeight(in);
  return in;
}

// A square window already counts as top and bottom: 1000x999 gives 1, 1000x1000 gives 2. A stored
// 1 or 2 wins over the shape, as 1000x500 with 2 shows.
TEST(FrameGeometry, AutomaticOrientationIsSideBySideOnlyWhileWiderThanHigh) {
  using namespace FrameGeometry;
  struct Case {
    int width, height;
    qint64 stored;
    int expected;
  } cases[] = {{1000, 999, 0, 1}, {1000, 1000, 0, 2}, {999, 1000, 0, 2}, {1000, 1000, 1, 1}, {1000, 500, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(BrowserOrientation(Window(c.width, c.height, c.stored)), c.expected) << c.width << "x" << c.height;
  }
}

// Share 0 hides the track view outright. Any other share is held between 84 and the window's width
// less 100 for the sidebar: at 1000 wide, 0.05 asks for 50 and gets 84, while 0.917 asks for 917
// and gets 900. At 300 wide, 0.75 asks for 225 and gets 200.
TEST(FrameGeometry, TrackViewWidthKeepsItsMinimumAndTheSidebars) {
  using namespace FrameGeometry;
  struct Case {
    int width;
    double share;
    int expected;
  } cases[] = {{1000, 0.05, 84},   {1000, 0.001, 84}, {1000, 0.084, 84}, {1000, 0.15, 150},
               {1000, 0.917, 900}, {1000, 0.99, 900}, {1000, 0.0, 0},    {300, 0.15, 84},
               {300, 0.75, 200},   {1200, 0.5, 600},  {90, 0.5, 84},  // the minimum comes first: the sidebar is left 6
               {90, 0.0, 0}};  // a window narrower than the sidebar's minimum leaves the track view empty
  for (const Case& c : cases) {
    Input in = Window(c.width, 800, 1);
    in.shareHorizontal = c.share;
    EXPECT_EQ(ViewWidth(in), c.expected) << c.width << " share " << c.share;
  }
}

TEST(FrameGeometry, TrackViewWidthFollowsTheAnimationWithoutMinimumsAndIsWholeWithoutASidebar) {
  using namespace FrameGeometry;
  Input in = Window(1000, 800, 1);
  // During the animation the stage replaces the stored share and the minimum of 84 is dropped, so
  // the pane can slide all the way: 0.05 of 1000 is 50. A negative stage stops at 0.
  in.animSidebarAll = true;
  in.animSidebarAllStage = 0.05;
  EXPECT_EQ(ViewWidth(in), 50);
  in.animSidebarAllStage = -0.5;
  EXPECT_EQ(ViewWidth(in), 0);
  Input closed = Window(1000, 800, 1);
  // With no sidebar the small share of 0.05 is ignored and the track view keeps all 1000.
  closed.browserOpen = false;
  closed.shareHorizontal = 0.05;
  EXPECT_EQ(ViewWidth(closed), 1000);
  // Top and bottom, the track view takes the whole width.
  EXPECT_EQ(ViewWidth(Window(800, 1000)), 800);
}

// Unlike the width, the height has no minimum: 0.05 of 800 stays 40. With a sidebar both the bar
// and the navigation bar are kept free, so a window 50 high, where 50 - 94 is negative, gives 0.
// Without one just the bar is taken off: 800 - 54 = 746.
TEST(FrameGeometry, TrackViewHeightLeavesTheSidebarItsMinimumAndTheNavigationBar) {
  using namespace FrameGeometry;
  struct Case {
    int height;
    double share;
    bool sidebar;
    int expected;
  } cases[] = {{800, 0.95, true, 706},  // 710 by the 90 rule, then 800 - 54 - 40
               {800, 0.05, true, 40},  {800, 0.0, true, 0}, {800, 0.95, false, 746}, {800, 0.05, false, 746},
               {1000, 0.5, true, 500}, {50, 0.5, true, 0},  {20, 0.5, false, 0}};  // a window lower than the bar
  for (const Case& c : cases) {
    // Orientation 2 is forced, as a window 600 wide and 50 high would otherwise be laid out side
    // by side.
    Input in = Window(600, c.height, 2);
    in.browserOpen = c.sidebar;
    in.shareVertical = c.share;
    EXPECT_EQ(ViewHeight(in), c.expected) << c.height << " share " << c.share;
  }
  // The bar's height is kept even while the bar is hidden.
  Input hidden = Window(1200, 800, 1);
  hidden.barVisible = false;
  EXPECT_EQ(ViewHeight(hidden), 746);
}

// With the second argument false the bar's 54 is counted even when hidden. With true a hidden bar
// counts 0, except that a player left alone in the top and bottom layout still needs its own 30
// plus 5.
TEST(FrameGeometry, FooterHeightFreesAHiddenBarsRoomForThePanes) {
  using namespace FrameGeometry;
  Input in = Window(800, 1000);  // top and bottom
  EXPECT_EQ(FooterHeight(in, true), kBar);
  in.barVisible = false;
  EXPECT_EQ(FooterHeight(in, true), 0);
  EXPECT_EQ(FooterHeight(in, false), kBar);
  in.playerAlone = true;
  EXPECT_EQ(FooterHeight(in, true), 30 + 5);
  Input side = Window(1200, 800);
  side.barVisible = false;
  side.playerAlone = true;
  EXPECT_EQ(FooterHeight(side, true), 0);
  EXPECT_EQ(FooterHeight(side, false), kBar);
}

// 1200 is more than 800, so the layout is side by side and the default share of one half gives a
// track view 600 wide.
TEST(FrameGeometry, SideBySideWindowOfTheWorkedFigures) {
  using namespace FrameGeometry;
  const Input in = Window(1200, 800);
  const int vw = ViewWidth(in), vh = ViewHeight(in);
  EXPECT_EQ(vw, 600);
  EXPECT_EQ(vh, 746);
  // The view stops 3 short of its area on the right and at the bottom: 600 - 3 and 746 - 3.
  EXPECT_EQ(TrackViewRect(vw, vh), QRect(0, 0, 597, 743));
  const Splitter splitter = BrowserSplitter(in);
  // The splitter begins one pixel before the edge of the track view, at 600 - 1, and is 3 wide.
  EXPECT_EQ(splitter.rect, QRect(599, 0, 3, 746));
  EXPECT_TRUE(splitter.eastWest);
  const QRect message = MessageRect(in.myWidth, vw);
  EXPECT_EQ(message.left(), 30);
  EXPECT_EQ(message.width(), 540);
  // A square centred in the area, with halves cut off: (600 - 269) / 2 gives 165 and (746 - 269) /
  // 2 gives 238.
  EXPECT_EQ(BezelRect(vw, vh), QRect(165, 238, 269, 269));
  // The last argument picks the side: 1 starts 3 from the left, 0 ends 6 before the right edge, as
  // 396 + 198 = 594. Both end 5 above the bottom: 708 + 33 = 741.
  EXPECT_EQ(RatingRect(vw, vh, 1), QRect(3, 708, 198, 33));
  EXPECT_EQ(RatingRect(vw, vh, 0), QRect(396, 708, 198, 33));
  // The sidebar rectangle: right of the track view, down to the bar.
  EXPECT_EQ(QRect(InfoX(in), InfoY(in), InfoWidth(in), InfoHeight(in)), QRect(600, 0, 600, 746));
}

TEST(FrameGeometry, TopAndBottomWindowOfTheWorkedFigures) {
  using namespace FrameGeometry;
  const Input in = Window(800, 1000);
  const int vw = ViewWidth(in), vh = ViewHeight(in);
  EXPECT_EQ(vw, 800);
  EXPECT_EQ(vh, 500);
  const Splitter splitter = BrowserSplitter(in);
  // Here the splitter lies right below the track view, across the whole window.
  EXPECT_EQ(splitter.rect, QRect(0, 500, 800, 5));
  EXPECT_FALSE(splitter.eastWest);
  const QRect message = MessageRect(in.myWidth, vw);
  EXPECT_EQ(message.left(), 200);
  EXPECT_EQ(message.width(), 400);
  EXPECT_EQ(BezelRect(vw, vh), QRect(270, 120, 260, 260));
  EXPECT_EQ(RatingRect(vw, vh, 1), QRect(3, 463, 192, 32));
  // The sidebar fills what lies between the track view and the bar: 1000 - 500 - 54 = 446.
  EXPECT_EQ(QRect(InfoX(in), InfoY(in), InfoWidth(in), InfoHeight(in)), QRect(0, 500, 800, 446));
}

TEST(FrameGeometry, SidebarSplitterFollowsTheBarAndTheEmptyTrackView) {
  using namespace FrameGeometry;
  Input in = Window(1000, 800, 1);
  in.barVisible = false;
  // The splitter runs down to 800 when the bar is hidden, although ViewHeight goes on leaving the
  // bar's room.
  EXPECT_EQ(BrowserSplitter(in).rect, QRect(499, 0, 3, 800));
  in.shareHorizontal = 0;
  // An empty track view has its edge at 0, and the splitter still starts one pixel before it, so a
  // left of -1 is expected here.
  EXPECT_EQ(BrowserSplitter(in).rect.left(), -1);  // the sidebar covers the whole width
}

// One side of 1 is enough to park the bezel, whatever the other side is. At 2x2 it is no longer
// parked but has size 0.
TEST(FrameGeometry, BezelIsParkedWhileTheViewIsTooSmall) {
  using namespace FrameGeometry;
  EXPECT_EQ(BezelRect(1, 500).topLeft(), QPoint(kParkedBezel, kParkedBezel));
  EXPECT_EQ(BezelRect(500, 1).topLeft(), QPoint(kParkedBezel, kParkedBezel));
  EXPECT_EQ(BezelRect(20, 500), QRect(5, 245, 10, 10));
  EXPECT_EQ(BezelRect(2, 2).size(), QSize(0, 0));
}

// An empty track view gives empty controls over it, never negative ones.
TEST(FrameGeometry, AnEmptyTrackViewGivesEmptyOverlays) {
  using namespace FrameGeometry;
  // Taking 3 off a width of 0 would give -3; the result stops at 0 while the height still follows
  // the rule, 746 - 3.
  EXPECT_EQ(TrackViewRect(0, 746), QRect(0, 0, 0, 743));
  EXPECT_EQ(TrackViewRect(2, 1), QRect(0, 0, 0, 0));
  const QRect rating = RatingRect(0, 30, 0);
  EXPECT_GE(rating.left(), 0);
  EXPECT_GE(rating.width(), 0);
  EXPECT_EQ(MessageRect(1000, 0).width(), 0);
}

TEST(FrameGeometry, SplitBetweenBrowserAndInfoFollowsTheAnimation) {
  using namespace FrameGeometry;
  Input in = Window(1200, 800);
  EXPECT_DOUBLE_EQ(PullInfoHeight(in), 0.45);
  EXPECT_DOUBLE_EQ(PullInfoWidth(in), 0.55);
  // While the animation runs, its one value replaces both stored shares, the height's 0.45 and the
  // width's 0.55.
  in.animSidebarStack = true;
  in.animSidebarStackValue = 0.2;
  EXPECT_DOUBLE_EQ(PullInfoHeight(in), 0.2);
  EXPECT_DOUBLE_EQ(PullInfoWidth(in), 0.2);
}

// ---- The info pane.

Input WithInfo(Input in) {
  using namespace FrameGeometry;
  in.showInfo = true;
  // Window() worked out the height before the info pane was shown, so it is computed again. The
  // Input is a copy, and the caller's own stays as it was.
  in.viewHeight = ViewHeight(in);
  return in;
}

TEST(FrameGeometry, LyricsPaneSideBySide) {
  using namespace FrameGeometry;
  const LyricsLayout open = AlignLyrics(WithInfo(Window(1200, 800)), kNav);
  // The split is a share of the whole window height, not of the 746 above the bar: 0.45 * 800 =
  // 360. The pane then reaches down to the bar, 746 - 360 = 386.
  EXPECT_EQ(open.pane, QRect(600, 360, 600, 386));
  ASSERT_TRUE(open.placeSplitter);
  EXPECT_EQ(open.splitter.rect, QRect(600, 360, 600, 4));
  EXPECT_FALSE(open.splitter.eastWest);
  EXPECT_TRUE(open.borderLeft);
  EXPECT_FALSE(open.borderBottom);
  EXPECT_EQ(open.footerSpace, 0);
  EXPECT_EQ(open.navHeight, kNav);

  Input closedIn = WithInfo(Window(1200, 800));
  closedIn.browserOpen = false;
  const LyricsLayout closed = AlignLyrics(closedIn, kNav);
  // With no browser above it the pane takes the whole sidebar. It starts at -1 and is one higher,
  // so it still ends at 746.
  EXPECT_EQ(closed.pane, QRect(600, -1, 600, 747));
  EXPECT_FALSE(closed.placeSplitter);
}

// The pane's top is kept between the navigation bar and the control bar: share 0 gives 40 instead
// of 0, and share 1 gives 746 instead of 800, leaving no height.
TEST(FrameGeometry, LyricsPaneSideBySideKeepsBelowTheNavigationBar) {
  using namespace FrameGeometry;
  Input in = WithInfo(Window(1200, 800));
  in.viewInfoHeight = 0;
  EXPECT_EQ(AlignLyrics(in, kNav).pane.top(), kNav);
  in.viewInfoHeight = 1;
  const QRect pane = AlignLyrics(in, kNav).pane;
  EXPECT_EQ(pane.top(), 800 - kBar);
  EXPECT_EQ(pane.height(), 0);
}

TEST(FrameGeometry, LyricsPaneTopAndBottomRoundsUpBesideABrowserRoundedDown) {
  using namespace FrameGeometry;
  struct Case {
    int width;
    double share;
    int lyricsWidth, browserLeft, browserWidth;
  } cases[] = {{800, 0.55, 441, 441, 359},   // ceil(440.00000000000006) beside floor(359.99999999999997)
               {1000, 0.55, 550, 551, 449},  // a one-pixel column between them
               {300, 0.28, 85, 84, 216},     // they overlap by one pixel
               {1200, 0.25, 300, 300, 900}};
  for (const Case& c : cases) {
    // Orientation 2 is forced because 1200x1000 would otherwise be side by side. The browser is
    // set against the right edge, so its left is the window's width less its own: 300 - 216 = 84.
    Input in = WithInfo(Window(c.width, 1000, 2));
    in.viewInfoWidth = c.share;
    const LyricsLayout lyrics = AlignLyrics(in, kNav);
    const BrowserLayout browser = AlignBrowser(in, kNav, false);
    EXPECT_EQ(lyrics.pane.width(), c.lyricsWidth) << c.width << " share " << c.share;
    EXPECT_EQ(browser.pane.left(), c.browserLeft) << c.width << " share " << c.share;
    EXPECT_EQ(browser.pane.width(), c.browserWidth) << c.width << " share " << c.share;
    EXPECT_EQ(lyrics.splitter.rect, QRect(c.lyricsWidth, 500, 2, 446)) << c.width;
    EXPECT_TRUE(lyrics.splitter.eastWest);
  }
  const LyricsLayout worked = AlignLyrics(WithInfo(Window(800, 1000)), kNav);
  EXPECT_EQ(worked.pane, QRect(0, 500, 441, 446));
}

TEST(FrameGeometry, LyricsPaneReachesTheBottomWhenTheBarHides) {
  using namespace FrameGeometry;
  Input in = WithInfo(Window(800, 1000));
  in.barVisible = false;
  const LyricsLayout hidden = AlignLyrics(in, kNav);
  // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge.
  EXPECT_EQ(hidden.pane.bottom() + 1, 1000);
  EXPECT_EQ(hidden.footerSpace, kBar);
  EXPECT_TRUE(hidden.borderBottom);
  in.playerAlone = true;
  const LyricsLayout alone = AlignLyrics(in, kNav);
  // The room freed is the bar's 54 less the 35 that the lone player keeps, which is 19. With the
  // player there the bottom border is not drawn.
  EXPECT_EQ(alone.footerSpace, kBar - 35);
  EXPECT_FALSE(alone.borderBottom);
  // Side by side never draws the bottom border.
  Input side = WithInfo(Window(1200, 800));
  side.barVisible = false;
  EXPECT_FALSE(AlignLyrics(side, kNav).borderBottom);
  EXPECT_EQ(AlignLyrics(side, kNav).footerSpace, kBar);
}

TEST(FrameGeometry, LyricsPaneWithTheBrowserClosedTopAndBottomIsAsWideAsTheWindow) {
  using namespace FrameGeometry;
  Input in = WithInfo(Window(800, 1000));
  in.browserOpen = false;
  // Closing the browser may change the height too, so it is computed again before the layout.
  in.viewHeight = ViewHeight(in);
  const LyricsLayout layout = AlignLyrics(in, kNav);
  EXPECT_EQ(layout.pane.width(), 800);
  EXPECT_FALSE(layout.placeSplitter);
}

// ---- The browser pane.

TEST(FrameGeometry, KeyboardTakesHalfTheWidthOrAThirdOfTheHeight) {
  using namespace FrameGeometry;
  struct Case {
    int paneWidth, paneHeight, keyboard;
  } cases[] = {{300, 600, 150}, {900, 300, 100}, {301, 5, 1}};
  for (const Case& c : cases) {
    // Side by side at share 0.5 the pane is half the window wide and the bar's height less high.
    const Input in = Window(2 * c.paneWidth, c.paneHeight + kBar, 1);
    const BrowserLayout layout = AlignBrowser(in, kNav, true);
    // Makes sure that the window built above really gives the pane size of the case, since the
    // keyboard figures mean nothing otherwise.
    ASSERT_EQ(layout.pane.size(), QSize(c.paneWidth, c.paneHeight)) << c.paneWidth;
    EXPECT_EQ(layout.keyboard, QRect(layout.pane.left(), kNav, c.paneWidth, c.keyboard));
    EXPECT_EQ(layout.list.top(), kNav + c.keyboard);
    EXPECT_EQ(layout.list.height(), std::max(0, c.paneHeight - kNav - c.keyboard));
  }
}

TEST(FrameGeometry, BrowserPaneSideBySideWithTheInfoPane) {
  using namespace FrameGeometry;
  struct Case {
    double share;
    int height;
  } cases[] = {{0.45, 360}, {1.0, 740}, {0.0, kNav}};
  for (const Case& c : cases) {
    Input in = WithInfo(Window(1200, 800));
    // The stored view height stays at 746 from the 54 high bar, so the expected 740 shows that the
    // limit follows the bar itself. The middle case asks for 800 and is cut to 740; share 0 is
    // raised to the navigation bar's 40.
    in.bar = QRect(0, 740, 1200, 60);  // leaves 740 above the footer
    in.viewInfoHeight = c.share;
    const BrowserLayout layout = AlignBrowser(in, kNav, false);
    EXPECT_EQ(layout.pane.height(), c.height) << c.share;
    EXPECT_TRUE(layout.borderLeft);
  }
}

// Top and bottom, the browser needs a left border just when the info pane stands beside it. At
// share 1 that pane takes the whole width, and the browser is left at x = 800 with width 0, its
// navigation bar and list included.
TEST(FrameGeometry, BrowserPaneLeftBorderAndFullShare) {
  using namespace FrameGeometry;
  Input top = Window(800, 1000);
  EXPECT_FALSE(AlignBrowser(top, kNav, false).borderLeft);
  top.showInfo = true;
  EXPECT_TRUE(AlignBrowser(top, kNav, false).borderLeft);
  top.viewInfoWidth = 1;
  const BrowserLayout full = AlignBrowser(top, kNav, false);
  EXPECT_EQ(full.pane, QRect(800, 500, 0, 446));
  EXPECT_EQ(full.nav.width(), 0);
  EXPECT_EQ(full.list.width(), 0);
  EXPECT_FALSE(AlignBrowser(Window(1200, 800), kNav, false).keyboardShown);
}

// A pane share of 0, a window smaller than the bar, or a huge one: every size stays at 0 or above.
TEST(FrameGeometry, NoSizeEverComesOutNegative) {
  using namespace FrameGeometry;
  const QSize sizes[] = {{1, 1}, {20, 20}, {90, 50}, {300, 200}, {20000, 300}, {300, 20000}, {1000, 999}};
  const double shares[] = {0.0, 0.001, 0.5, 1.0};
  // Sizes alone are checked, as a position may rightly be negative, such as the splitter's left of
  // -1.
  auto nonNegative = [](const QRect& r) { return r.width() >= 0 && r.height() >= 0; };
  for (const QSize& size : sizes) {
    for (double share : shares) {
      for (qint64 orientation : {0, 1, 2}) {
        // Bit 1 opens the browser and bit 2 the info pane, so 0 to 3 run through neither, browser,
        // info and both.
        for (int panes = 0; panes < 4; ++panes) {
          Input in = Window(size.width(), size.height(), orientation);
          in.browserOpen = panes & 1;
          in.showInfo = panes & 2;
          in.shareHorizontal = in.shareVertical = in.viewInfoHeight = in.viewInfoWidth = share;
          // Must follow the pane flags and shares set above, which the height depends on.
          in.viewHeight = ViewHeight(in);
          const int vw = ViewWidth(in), vh = ViewHeight(in);
          SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " share " << share << " o "
                                          << orientation << " panes " << panes);
          EXPECT_GE(vw, 0);
          EXPECT_GE(vh, 0);
          EXPECT_GE(InfoWidth(in), 0);
          EXPECT_GE(InfoHeight(in), 0);
          EXPECT_TRUE(nonNegative(TrackViewRect(vw, vh)));
          EXPECT_TRUE(nonNegative(BezelRect(vw, vh)));
          EXPECT_TRUE(nonNegative(RatingRect(vw, vh, 0)));
          EXPECT_GE(RatingRect(vw, vh, 0).left(), 0);
          EXPECT_TRUE(nonNegative(MessageRect(in.myWidth, vw)));
          EXPECT_TRUE(nonNegative(BrowserSplitter(in).rect));
          const LyricsLayout lyrics = AlignLyrics(in, kNav);
          EXPECT_TRUE(nonNegative(lyrics.pane) && nonNegative(lyrics.splitter.rect));
          EXPECT_GE(lyrics.footerSpace, 0);
          const BrowserLayout browser = AlignBrowser(in, kNav, true);
          EXPECT_TRUE(nonNegative(browser.pane) && nonNegative(browser.nav) && nonNegative(browser.keyboard) &&
                      nonNegative(browser.list));
        }
      }
    }
  }
}

}  // namespace
