// The control bar's layout as a plain function: the worked window sizes, the room test that drops
// optional buttons at exactly 7.5 row heights, kiosk permissions, the floating position bar, and
// a position bar that never gets a negative width.
#include <gtest/gtest.h>

#include "mainwindow/playerbar/BarLayout.h"

namespace {

using BarLayout::Input;
using BarLayout::kOptionalCount;
using BarLayout::Result;

Input Window(int width, int height, double scale = 100) {
  Input in;
  in.myWidth = width;
  in.myHeight = height;
  in.uiScale = scale;
  in.showAutoHideItems = true;
  in.viewShuffleLoop = in.viewBrowser = in.viewInfo = in.viewLinks = in.viewTunemarks = in.viewRecent = true;
  in.viewWidth = width;
  in.volumeContainerLeft = 155;
  in.volumeContainerWidth = 55;
  return in;
}

// The lefts of the optional buttons in turn order; -1 for a button that is not shown.
std::array<int, kOptionalCount> OptionalLefts(const Result& r) {
  std::array<int, kOptionalCount> lefts{};
  for (int i = 0; i < kOptionalCount; ++i) lefts[i] = r.optional[i].visible ? r.optional[i].rect.left() : -1;
  return lefts;
}

TEST(BarLayout, WorkedWindowSizes) {
  using namespace BarLayout;
  struct Case {
    const char* name;
    Input in;
    int H, b;
    int volumeLeft;  // -1: hidden
    std::array<int, kOptionalCount> optional;
    std::array<int, 3> transportLefts;  // back, play/pause, next; -1: hidden
    int playSide, skipSide;
    int playerLeft, playerRight;
  };
  Input kioskLocked = Window(1024, 768);
  kioskLocked.kioskMode = true;
  Input kioskOpen = kioskLocked;
  kioskOpen.kioskAllowControl = kioskOpen.kioskHasBrowser = true;
  const Case cases[] = {
      {"600x400", Window(600, 400), 30, 30, 0, {30, 60, 570, 540, 510, 480, 450}, {92, 118, 146}, 26, 24, 173, 450},
      {"300x200 drops at 7.33",
       Window(300, 200),
       30,
       16,
       0,
       {16, 32, 284, 268, -1, -1, -1},
       {50, 76, 104},
       26,
       24,
       131,
       268},
      {"1200x800 at 300% drops at exactly 7.5",
       Window(1200, 800, 300),
       120,
       60,
       0,
       {60, 120, 1140, 1080, -1, -1, -1},
       {186, 270, 378},
       102,
       78,
       468,
       1080},
      {"scale 25 keeps the minimum",
       Window(1200, 800, 25),
       30,
       30,
       0,
       {30, 60, 1170, 1140, 1110, 1080, 1050},
       {92, 118, 146},
       26,
       24,
       173,
       1050},
      {"kiosk without control", kioskLocked, 35, 35, -1, {-1, -1, -1, -1, -1, -1, 989}, {-1, -1, -1}, 0, 0, 37, 989},
      {"kiosk with control and browser",
       kioskOpen,
       35,
       35,
       35,
       {-1, -1, 989, -1, -1, -1, 954},
       {72, 98, 129},
       29,
       24,
       156,
       954},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Compute(c.in);
    EXPECT_EQ(r.H, c.H);
    EXPECT_EQ(r.b, c.b);
    EXPECT_EQ(r.bar, QRect(0, c.in.myHeight - c.H, c.in.myWidth, c.H));
    EXPECT_EQ(r.volume.visible ? r.volume.rect.left() : -1, c.volumeLeft);
    if (r.volume.visible) {
      EXPECT_EQ(r.volume.rect, QRect(c.volumeLeft, r.bar.top(), c.b, c.H));
    }
    EXPECT_EQ(OptionalLefts(r), c.optional);
    const Place* transport[] = {&r.back, &r.pausePlay, &r.next};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(transport[i]->visible ? transport[i]->rect.left() : -1, c.transportLefts[i]);
    if (r.pausePlay.visible) {
      EXPECT_EQ(r.pausePlay.rect.width(), c.playSide);
      EXPECT_EQ(r.back.rect.width(), c.skipSide);
      EXPECT_EQ(r.next.rect.width(), c.skipSide);
    }
    EXPECT_EQ(r.player, PlayerMode::Docked);
    EXPECT_EQ(r.playerPlace.rect.left(), c.playerLeft);
    EXPECT_EQ(r.playerPlace.rect.left() + r.playerPlace.rect.width(), c.playerRight);
    EXPECT_EQ(r.playerPlace.rect.height(), c.H);
  }
}

TEST(BarLayout, TheSixHundredWindowInFullDetail) {
  using namespace BarLayout;
  const Result r = Compute(Window(600, 400));
  EXPECT_EQ(r.volume.rect, QRect(0, 370, 30, 30));
  EXPECT_EQ(r.optional[kShuffle].rect, QRect(30, 370, 30, 30));
  EXPECT_EQ(r.optional[kLoop].rect, QRect(60, 370, 30, 30));
  EXPECT_EQ(r.back.rect, QRect(92, 373, 24, 24));
  EXPECT_EQ(r.pausePlay.rect, QRect(118, 372, 26, 26));
  EXPECT_EQ(r.next.rect, QRect(146, 373, 24, 24));
  EXPECT_EQ(r.playerPlace.rect, QRect(173, 370, 277, 30));
  // Outside kiosk mode the menu button stays hidden at its place in the bar.
  EXPECT_FALSE(r.menuButton.visible);
  EXPECT_FALSE(r.menuButtonOutOfBar);
  // The volume panel's slider: 4 in from the panel, an even width.
  EXPECT_EQ(r.sliderLeft, 159);
  EXPECT_EQ(r.sliderWidth, 46);
}

TEST(BarLayout, KioskModeTakesTheMenuButtonOutAndKeepsRecent) {
  using namespace BarLayout;
  Input in = Window(1024, 768);
  in.kioskMode = true;
  const Result r = Compute(in);
  EXPECT_TRUE(r.menuButtonOutOfBar);
  EXPECT_EQ(r.menuButton.rect, QRect(0, 733, 35, 35));
  EXPECT_TRUE(r.menuButton.visible);
  EXPECT_TRUE(r.optional[kRecent].visible);
  EXPECT_FALSE(r.optional[kLinks].visible);
  EXPECT_FALSE(r.optional[kTunemarks].visible);
  // Hidden with the bar.
  in.showAutoHideItems = false;
  EXPECT_FALSE(Compute(in).menuButton.visible);
}

TEST(BarLayout, HiddenBarFloatsThePositionBarWhenTheTimeStays) {
  using namespace BarLayout;
  Input in = Window(600, 400);
  in.showAutoHideItems = false;
  in.alwaysShowTime = true;
  in.viewWidth = 500;
  Result r = Compute(in);
  EXPECT_FALSE(r.show);
  EXPECT_FALSE(r.volumePlaced);
  EXPECT_FALSE(r.optionalPlaced);
  EXPECT_FALSE(r.transportPlaced);
  EXPECT_EQ(r.player, PlayerMode::Floating);
  // 2 in from the left, 4 narrower than the view, 2 above the bar's foot, as high as the bar.
  EXPECT_EQ(r.playerPlace.rect, QRect(2, 368, 496, 30));

  // Full screen leaves the menu button's width plus 2 free at both ends, from its place.
  in.displayFullscreen = true;
  r = Compute(in);
  EXPECT_EQ(r.playerPlace.rect, QRect(kMenuButtonInset + kMenuButtonWidth + 2, 368,
                                      500 - (kMenuButtonInset + kMenuButtonWidth + 2) - kMenuButtonWidth - 2, 30));
  in.kioskMode = true;
  r = Compute(in);
  EXPECT_EQ(r.playerPlace.rect, QRect(32, 368, 500 - 32 - 30 - 2, 30));

  // Without the time setting the position bar keeps whatever state it had.
  in.alwaysShowTime = false;
  EXPECT_EQ(Compute(in).player, PlayerMode::Unchanged);
  // The setting that keeps the bar up wins over the auto-hide.
  in.showPosition = true;
  EXPECT_TRUE(Compute(in).show);
}

TEST(BarLayout, PositionBarNeverGetsANegativeWidth) {
  using namespace BarLayout;
  // A tall, narrow window at a large scale: the position bar would start right of the cursor.
  const Result tall = Compute(Window(300, 2000, 300));
  EXPECT_EQ(tall.H, 138);
  EXPECT_EQ(tall.b, 16);
  EXPECT_EQ(tall.playerPlace.rect.width(), 0);
  EXPECT_FALSE(tall.playerPlace.visible);
  // The transport buttons are still placed.
  EXPECT_TRUE(tall.pausePlay.visible);
  // A floating bar in a view narrower than its margins.
  Input tiny = Window(3, 1);
  tiny.showAutoHideItems = false;
  tiny.alwaysShowTime = true;
  tiny.viewWidth = 3;
  const Result floating = Compute(tiny);
  EXPECT_EQ(floating.playerPlace.rect.width(), 0);
  EXPECT_FALSE(floating.playerPlace.visible);
}

TEST(BarLayout, ViewFitsTheBarUnlessAPaneLiesBelowIt) {
  using namespace BarLayout;
  struct Case {
    bool barEnabled, playerAlone, browserOpen, showInfo;
    int orientation;
    bool fit;
  } cases[] = {
      {true, false, false, false, 2, true},   {false, true, false, false, 2, true},
      {false, false, false, false, 1, false}, {true, false, true, false, 2, false},
      {true, false, false, true, 2, false},   {true, false, true, true, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitsViewToBar(c.barEnabled, c.playerAlone, c.browserOpen, c.showInfo, c.orientation), c.fit);
  }
}

}  // namespace
