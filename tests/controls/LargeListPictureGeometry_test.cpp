// Sizes and places of the list's cached button pictures, and when they are made again.
#include <gtest/gtest.h>

#include "controls/LargeListPictureGeometry.h"

namespace {

// Halving drops the remainder, so 41 gives 20 and 42 is the first size whose half, 21, rises above
// the minimum.
TEST(LargeListPictureGeometry, ButtonEdgeIsHalfTheIconButNeverBelowTwenty) {
  using namespace LargeListPictureGeometry;
  // Zero and negative sizes get the minimum edge too, so a caller never receives an empty button.
  for (int size = -3; size <= 41; ++size) EXPECT_EQ(ButtonEdge(size), 20) << size;
  const std::pair<int, int> cases[] = {{42, 21}, {43, 21}, {48, 24}, {96, 48}, {192, 96}};
  for (const auto& [size, edge] : cases) EXPECT_EQ(ButtonEdge(size), edge) << size;
}

TEST(LargeListPictureGeometry, ThePlaceholderShapeFollowsTheSize) {
  using namespace LargeListPictureGeometry;
  // Both limits are inclusive: 16 and 32 still take the smaller art, 17 and 33 the next one.
  const std::pair<int, MissingIconArt> cases[] = {
      {1, MissingIconArt::Small16},   {16, MissingIconArt::Small16}, {17, MissingIconArt::Medium32},
      {32, MissingIconArt::Medium32}, {33, MissingIconArt::Large},   {512, MissingIconArt::Large},
  };
  for (const auto& [size, art] : cases) EXPECT_EQ(MissingIconFor(size), art) << size;
}

TEST(LargeListPictureGeometry, HeartsFitTheButtonWithTheirProportions) {
  using namespace LargeListPictureGeometry;
  // The smaller of the two ratios b / width and b / height scales both sides. For a 30 x 26 face
  // in 24 that is 24 / 30 = 0.8, giving 24 x 20. The empty braces in the last case are a default
  // QSize, which is -1 x -1 and not 0 x 0.
  struct Case {
    int b;
    QSize face, heart;
  } cases[] = {
      {24, {30, 26}, {24, 20}},                                                      // k = 0.8: 20.8 truncated
      {24, {64, 64}, {24, 24}}, {20, {40, 30}, {20, 15}}, {48, {10, 10}, {48, 48}},  // small art is enlarged
      {24, {0, 10}, {}},                                                             // no art, no heart
  };
  for (const Case& c : cases) EXPECT_EQ(HeartSize(c.b, c.face), c.heart) << c.b;
  // The outline reaches 2 beyond the heart on every side, so each dimension grows by 4.
  EXPECT_EQ(HeartOutlineRect({24, 20}), QRect(-2, -2, 28, 24));
}

TEST(LargeListPictureGeometry, SymbolCanvasesAndTheirFit) {
  using namespace LargeListPictureGeometry;
  const SymbolCanvas play = PlayCanvas({20, 20});
  EXPECT_EQ(play.canvas, QSize(40, 40));
  EXPECT_EQ(play.at, QPoint(12, 10));
  // The canvas is one and a half times the symbol, fractions dropped: 41 gives 61. The symbol sits
  // in its middle.
  const SymbolCanvas gear = GearCanvas({40, 40});
  EXPECT_EQ(gear.canvas, QSize(60, 60));
  EXPECT_EQ(gear.at, QPoint(10, 10));
  const SymbolCanvas oddGear = GearCanvas({41, 64});
  EXPECT_EQ(oddGear.canvas, QSize(61, 96));
  EXPECT_EQ(oddGear.at, QPoint(10, 16));  // 30.5 - 20.5

  // The longer canvas side fills the button: 48 x 20 in 20 becomes 20 x 8, leaving (20 - 8) / 2 =
  // 6 above.
  struct Case {
    int b;
    QSize canvas;
    QRect into;
  } cases[] = {
      {20, {40, 40}, {0, 0, 20, 20}},
      {32, {40, 40}, {0, 0, 32, 32}},
      {20, {48, 20}, {0, 6, 20, 8}},   // wide: centred vertically
      {21, {20, 40}, {5, 0, 10, 21}},  // tall: 10.5 across, truncated
  };
  for (const Case& c : cases) EXPECT_EQ(FitCentred(c.b, c.canvas), c.into) << c.b;
}

TEST(LargeListPictureGeometry, PlusAndMinusBarsOnTheSymbolSquare) {
  using namespace LargeListPictureGeometry;
  // The bars are one shape with its axes swapped, so they cross in the 40 x 40 square at (107,
  // 107).
  EXPECT_EQ(BarAcross(kSymbolEdge), QRect(64, 107, 128, 40));
  EXPECT_EQ(BarDown(kSymbolEdge), QRect(107, 64, 40, 128));
}

TEST(LargeListPictureGeometry, TheRingPenGrowsWithTheButton) {
  using namespace LargeListPictureGeometry;
  // These widths fit 6 percent, truncated, with a minimum of 2: 49 gives 2.94, hence 2, and 50
  // gives 3.
  const std::pair<int, int> cases[] = {{20, 2}, {48, 2}, {49, 2}, {50, 3}, {100, 6}, {0, 2}};
  for (const auto& [width, pen] : cases) EXPECT_EQ(RingPen(width), pen) << width;
  EXPECT_EQ(RingOval({20, 20}), QRect(-1, -1, 22, 22));
}

TEST(LargeListPictureGeometry, PicturesAreMadeAgainOnlyWhenSomethingTheyShowChanged) {
  using namespace LargeListPictureGeometry;
  struct Case {
    const char* name;
    // Filled by position: size wanted, size last made, live resize, kiosk mode now, kiosk mode
    // before, placeholder held. A live resize or a size below 1 overrules every reason to remake.
    CacheCheck check;
    bool stale;
  } cases[] = {
      {"first paint", {48, 0, false, false, false, false}, true},
      {"same size", {48, 48, false, false, false, true}, false},
      {"new size", {64, 48, false, false, false, true}, true},
      {"new size while resizing live", {64, 48, true, false, false, true}, false},
      {"size 0", {0, 48, false, false, false, true}, false},
      {"negative size", {-5, 0, false, false, false, false}, false},
      {"into kiosk mode", {48, 48, false, true, false, true}, true},
      {"out of kiosk mode", {48, 48, false, false, true, true}, true},
      {"kiosk switch while resizing live", {48, 48, true, true, false, true}, false},
      {"placeholder dropped with the colours", {48, 48, false, false, false, false}, true},
      {"placeholder too large to make", {40000, 40000, false, false, false, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CacheIsStale(c.check), c.stale) << c.name;
}

}  // namespace
