/*
 * Pins the colour adjustments, frame, gradient and drop shadow to pixel values worked out by hand
 * on small generated pictures. The adjustments change the picture they are given, so their tests
 * read the argument back, while Frame, GradientWipe and ShadowDeep hand back a picture that is
 * checked instead. Transparency is read as a mask level, where 0 is opaque and 255 is clear.
 * Comparing two picture pointers asks whether they are the same object, and a null pointer answers
 * a request that is refused.
 */
#include <gtest/gtest.h>

#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayTestPictures.h"

namespace {

using ImagePlayEffectsLibrary::Frame;
using ImagePlayEffectsLibrary::GradientWipe;
using ImagePlayEffectsLibrary::ShadowDeep;

// One pixel per channel value 0..255, in red, green and blue alike.
PicturePtr AllLevels() {
  using namespace ImagePlayTest;
  PicturePtr p = Picture::Create(256, 1);
  for (int c = 0; c < 256; ++c) p->SetPixel(c, 0, Grey(c));
  return p;
}

TEST(Adjustments, InvertTwiceRestores) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(9, 9, 1);
  // The second Noise call with the same arguments serves as the copy to compare with, because
  // Invert overwrites p itself; the test relies on both calls giving the same pixels.
  PicturePtr original = Noise(9, 9, 1);
  Invert(p);
  EXPECT_EQ(p->Pixel(3, 3).red, 255 - original->Pixel(3, 3).red);
  Invert(p);
  EXPECT_TRUE(SamePixels(p, original));
}

struct TableCase {
  const char* what;
  std::function<void(const PicturePtr&)> apply;
  std::vector<std::pair<int, int>> mapping;  // channel value -> new value
};

TEST(Adjustments, TransformTables) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // The contrast rows agree with pivot + (value - pivot) * (1 + amount / 100), cut to a whole
  // number and held to 0..255, the pivot being the last argument. With 100 and 255, 200 becomes
  // 255 - 110 = 145, while 127 would become -1 and is held at 0. With -25 and 127, 0 becomes 31.75
  // and is cut to 31.
  const TableCase cases[] = {
      {"brightness +300", [](const PicturePtr& p) { Brightness(p, 300); }, {{0, 255}, {128, 255}, {255, 255}}},
      {"brightness -300", [](const PicturePtr& p) { Brightness(p, -300); }, {{0, 0}, {128, 0}, {255, 0}}},
      {"brightness +10", [](const PicturePtr& p) { Brightness(p, 10); }, {{0, 10}, {250, 255}}},
      {"contrast 100 / 255",
       [](const PicturePtr& p) { Contrast(p, 100, 255); },
       {{255, 255}, {200, 145}, {128, 1}, {127, 0}, {0, 0}}},
      {"contrast -50 / 0", [](const PicturePtr& p) { Contrast(p, -50, 0); }, {{255, 127}, {3, 1}, {0, 0}}},
      {"contrast -50 / 255", [](const PicturePtr& p) { Contrast(p, -50, 255); }, {{0, 127}, {255, 255}, {100, 177}}},
      {"contrast -25 / 127", [](const PicturePtr& p) { Contrast(p, -25, 127); }, {{0, 31}, {255, 223}, {127, 127}}},
      {"contrast 50 / 127", [](const PicturePtr& p) { Contrast(p, 50, 127); }, {{0, 0}, {255, 255}, {150, 161}}},
      {"invert", [](const PicturePtr& p) { Invert(p); }, {{0, 255}, {1, 254}, {255, 0}}},
  };
  for (const TableCase& c : cases) {
    PicturePtr p = AllLevels();
    c.apply(p);
    for (auto [from, to] : c.mapping) EXPECT_EQ(p->Pixel(from, 0), Grey(to)) << c.what << ": " << from;
  }
}

TEST(Adjustments, NeutralAmountsDoNotTouchThePicture) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(5, 5, 2);
  // The version is compared rather than the pixels, so a neutral amount must leave the version
  // alone as well as the colours.
  const quint64 version = p->Version();
  Brightness(p, 0);
  Contrast(p, 0, 77);
  EXPECT_EQ(p->Version(), version);
  Invert(nullptr);
  Brightness(nullptr, 5);
  Contrast(nullptr, 5, 5);
}

TEST(Adjustments, ChangeOnlyTheColourPlane) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // Nine columns make three thirds with mask levels 0, 0x7F and 255. An Invert that also ran over
  // the mask would swap the opaque and clear thirds, which columns 0 and 8 hold.
  PicturePtr masked = MaskedThirds(9, 1, kRed);
  Invert(masked);
  EXPECT_EQ(masked->Pixel(0, 0), Color::Rgb(0, 255, 255));
  EXPECT_EQ(MaskLevel(masked, 4, 0), 0x7F);
  EXPECT_EQ(MaskLevel(masked, 8, 0), 255);

  PicturePtr alpha = Picture::CreateAlpha(1, 1);
  alpha->SetPixel(0, 0, Color::Rgb(10, 20, 30, 100));
  Brightness(alpha, 5);
  EXPECT_EQ(alpha->Pixel(0, 0), Color::Rgb(15, 25, 35, 100));
}

TEST(Frame, BandsAroundTheSource) {
  using namespace ImagePlayTest;
  PicturePtr p = Solid(10, 10, kRed);
  PicturePtr framed = Frame(p, 2, kBlue);
  ASSERT_EQ(framed->Width(), 14);
  ASSERT_EQ(framed->Height(), 14);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x) {
      const bool band = x < 2 || x >= 12 || y < 2 || y >= 12;
      ASSERT_EQ(framed->Pixel(x, y), band ? kBlue : kRed) << x << "," << y;
    }
  EXPECT_FALSE(framed->HasMask());
  // With no band to draw, the argument itself comes back, so a caller may not assume that the
  // result is a separate picture.
  EXPECT_EQ(Frame(p, 0, kBlue), p);
  EXPECT_EQ(Frame(nullptr, 2, kBlue), nullptr);
}

TEST(Frame, TransparentPartsOfTheSourceStayWhite) {
  using namespace ImagePlayTest;
  PicturePtr framed = Frame(MaskedThirds(9, 3, kRed), 1, kBlue);
  EXPECT_EQ(framed->Pixel(1, 1), kRed);
  EXPECT_EQ(framed->Pixel(9, 1), kWhite);
  EXPECT_EQ(framed->Pixel(0, 0), kBlue);
}

TEST(GradientWipe, StripValues) {
  using namespace ImagePlayTest;
  // A level is the position within its span times 255, cut to a whole number: over 4 rows from
  // black to white, row 1 is 63.75 and gives 63, and the last row stops at 191, short of white.
  // Three colours over 10 rows make two spans of 5, so row 5 starts the second at 255.
  struct Case {
    int height;
    std::vector<Color> colours;
    std::vector<int> rows;  // the grey level of every row, where exact
  } cases[] = {
      {4, {kBlack, kWhite}, {0, 63, 127, 191}},
      // 255 x (1 - 0.8) is just below 51 in double precision.
      {10, {kBlack, kWhite, kBlack}, {0, 51, 102, 153, 204, 255, 204, 153, 102, 50}},
      {1, {kBlack, kWhite, kBlack}, {255}},
      {2, {kWhite, kBlack}, {255, 127}},
  };
  for (const Case& c : cases) {
    PicturePtr g = GradientWipe(3, c.height, true, c.colours);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Height(), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(g->Pixel(x, y), Grey(c.rows[size_t(y)])) << c.height << " row " << y;
    EXPECT_FALSE(g->HasMask());
  }
}

TEST(GradientWipe, HorizontalRampRunsAcrossColumns) {
  using namespace ImagePlayTest;
  PicturePtr g = GradientWipe(4, 3, false, {kBlack, kWhite});
  for (int y = 0; y < 3; ++y) EXPECT_EQ(g->Pixel(2, y), Grey(127));
  EXPECT_EQ(g->Pixel(3, 2), Grey(191));
}

TEST(GradientWipe, ShortStripIsSpreadOverTheWholeAxis) {
  using namespace ImagePlayTest;
  // Two spans of 5 whole rows fill only 10 of the 11, so the strip has to be stretched to reach
  // the last row. Bounds leave room for the levels that stretching gives.
  PicturePtr g = GradientWipe(2, 11, true, {kBlack, kWhite, kBlack});
  ASSERT_EQ(g->Height(), 11);
  EXPECT_LT(g->Pixel(0, 0).red, 30);
  EXPECT_GT(g->Pixel(1, 5).red, 200);
  EXPECT_LT(g->Pixel(0, 10).red, 100);
}

TEST(GradientWipe, RefusedAndOddSizes) {
  using namespace ImagePlayTest;
  // Fewer than two colours, or a size of exactly 0, gives null, but the negative width is taken as
  // 1. The vertical ramp does not depend on the width, so its row 1 is still 63.
  EXPECT_EQ(GradientWipe(4, 4, true, {kBlack}), nullptr);
  EXPECT_EQ(GradientWipe(4, 4, true, {}), nullptr);
  EXPECT_EQ(GradientWipe(0, 4, true, {kBlack, kWhite}), nullptr);
  EXPECT_EQ(GradientWipe(4, 0, false, {kBlack, kWhite}), nullptr);
  PicturePtr thin = GradientWipe(-5, 4, true, {kBlack, kWhite});
  ASSERT_TRUE(thin);
  EXPECT_EQ(thin->Width(), 1);
  EXPECT_EQ(thin->Pixel(0, 1), Grey(63));
}

struct ShadowSize {
  int w, h, radius;
  double ox, oy;
  int ew, eh, px, py;
};

TEST(ShadowDeep, CanvasSizesAndPlacement) {
  using namespace ImagePlayTest;
  // Offsets are percentages of the picture's size, and the blur adds a margin on all four sides.
  // For 50 x 30 with radius 2 and -10%, the width is 50 + 2 * 6 + 5 = 67, and the picture starts
  // at 6 + 5 = 11 because a shadow to the left pushes it right. An offset of 2% of 20 is 0.4 and
  // counts as 0; a negative radius gives no margin.
  const ShadowSize cases[] = {
      {20, 20, 1, 0, 2, 26, 26, 3, 3},   {100, 100, 3, 0, 2, 118, 120, 9, 9}, {50, 30, 0, 0, 0, 50, 30, 0, 0},
      {50, 30, 0, -10, 0, 55, 30, 5, 0}, {50, 30, 0, 10, 10, 55, 33, 0, 0},   {50, 30, 2, -10, -10, 67, 45, 11, 9},
      {50, 30, -3, 0, 0, 50, 30, 0, 0},  {40, 40, 4, 0, 0, 66, 66, 13, 13},
  };
  for (const ShadowSize& c : cases) {
    PicturePtr knob = Solid(c.w, c.h, kRed);
    knob->SetPixel(0, 0, kBlue);  // marks where the picture lands
    PicturePtr s = ShadowDeep(knob, c.radius, c.ox, c.oy, 0, 0, kBlack);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Width(), c.ew) << c.w << "x" << c.h << " r" << c.radius;
    EXPECT_EQ(s->Height(), c.eh) << c.w << "x" << c.h << " r" << c.radius;
    EXPECT_EQ(s->Pixel(c.px, c.py), kBlue) << c.w << "x" << c.h << " r" << c.radius;
    EXPECT_EQ(MaskLevel(s, c.px, c.py), 0) << "the picture itself is opaque";
  }
}

TEST(ShadowDeep, ShadowLiesAtTheOffset) {
  using namespace ImagePlayTest;
  // Radius 0, +10% of 50 pixels: the picture at x 0..49, its sharp shadow at x 5..54.
  PicturePtr s = ShadowDeep(Solid(50, 20, kRed), 0, 10, 0, 0, 0, kBlue);
  ASSERT_EQ(s->Width(), 55);
  EXPECT_EQ(s->Pixel(52, 10), kBlue);
  EXPECT_EQ(MaskLevel(s, 52, 10), 0);
  EXPECT_EQ(MaskLevel(s, 2, 10), 0);
  EXPECT_EQ(s->Pixel(2, 10), kRed);

  // -10%: the picture moves over by 5 and the shadow starts at 0.
  PicturePtr left = ShadowDeep(Solid(50, 20, kRed), 0, -10, 0, 0, 0, kBlue);
  EXPECT_EQ(left->Pixel(2, 10), kBlue);
  EXPECT_EQ(MaskLevel(left, 2, 10), 0);
  EXPECT_EQ(left->Pixel(6, 10), kRed);
}

// Without blur or offset the shadow coincides with the picture: opaque stays opaque, clear stays
// clear, and partly transparent pixels grow more opaque and show the shadow colour through.
TEST(ShadowDeep, MaskLevelsWithoutBlur) {
  using namespace ImagePlayTest;
  PicturePtr p = MaskedThirds(9, 3, kRed);
  PicturePtr s = ShadowDeep(p, 0, 0, 0, 0, 0, kBlue);
  ASSERT_EQ(s->Width(), 9);
  EXPECT_EQ(MaskLevel(s, 1, 1), 0);
  EXPECT_EQ(s->Pixel(1, 1), kRed);
  // Picture and shadow each let 127 of 255 through and the two multiply, which gives 63. In the
  // colour, red has the picture's 128 parts and blue the remaining 127.
  EXPECT_NEAR(MaskLevel(s, 4, 1), 127 * 127 / 255, 1);
  const Color through = s->Pixel(4, 1);
  EXPECT_NEAR(through.red, 128, 1);
  EXPECT_NEAR(through.blue, 127, 1);
  EXPECT_EQ(MaskLevel(s, 7, 1), 255);
  EXPECT_EQ(MaskLevel(p, 7, 1), 255) << "the picture's own mask is untouched";
}

TEST(ShadowDeep, BlurredShadowFadesIntoTheMargin) {
  using namespace ImagePlayTest;
  PicturePtr knob = MaskedThirds(30, 30, kRed);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) knob->Mask()->SetPixel(x, y, kBlack);
  PicturePtr s = ShadowDeep(knob, 2, 0, 0, 0, 0, kBlack);  // margin 6
  ASSERT_EQ(s->Width(), 42);
  EXPECT_EQ(MaskLevel(s, 21, 21), 0);
  EXPECT_EQ(MaskLevel(s, 0, 0), 255);
  // The picture starts at row 6, so row 4 is shadow alone. Lower mask levels are more opaque,
  // which is why row 5 must be below row 2.
  const int edge = MaskLevel(s, 21, 4);
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  EXPECT_LT(MaskLevel(s, 21, 5), MaskLevel(s, 21, 2)) << "darker toward the picture";
}

TEST(ShadowDeep, PictureWithoutMaskCastsARectangleAndGetsABlackMask) {
  using namespace ImagePlayTest;
  PicturePtr p = Solid(10, 10, kRed);
  // The argument must start without a mask, since the call adds one to it as a side effect and the
  // check after the call looks for that.
  ASSERT_FALSE(p->HasMask());
  PicturePtr s = ShadowDeep(p, 0, 20, 20, 0, 0, kBlack);
  ASSERT_TRUE(p->HasMask());
  EXPECT_EQ(MaskLevel(p, 5, 5), 0);
  EXPECT_EQ(MaskLevel(s, 11, 11), 0) << "the shadow's corner";
  EXPECT_EQ(MaskLevel(s, 11, 0), 255) << "beside the picture, above the shadow";
}

TEST(ShadowDeep, FullBrightnessRemovesTheShadow) {
  using namespace ImagePlayTest;
  PicturePtr s = ShadowDeep(Solid(20, 20, kRed), 1, 0, 10, 255, 0, kBlack);
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) {
      const bool picture = x >= 3 && x < 23 && y >= 3 && y < 23;
      ASSERT_EQ(MaskLevel(s, x, y), picture ? 0 : 255) << x << "," << y;
    }
}

TEST(ShadowDeep, AlphaPicturesCastTheShadowOfTheirAlpha) {
  using namespace ImagePlayTest;
  PicturePtr p = Picture::CreateAlpha(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) p->SetPixel(x, y, kRed);
  // Only columns 0..4 were painted, and the others keep the clear alpha of a new alpha picture. A
  // shadow cast from the whole rectangle would make column 8 opaque.
  PicturePtr s = ShadowDeep(p, 0, 0, 0, 0, 0, kBlack);
  EXPECT_EQ(MaskLevel(s, 2, 2), 0);
  EXPECT_EQ(s->Pixel(2, 2), kRed);
  EXPECT_EQ(MaskLevel(s, 8, 2), 255);
  EXPECT_EQ(ShadowDeep(nullptr, 1, 0, 0, 0, 0, kBlack), nullptr);
}

// A picture that cannot be made (here, larger than any picture may be) gives no picture, never a
// crash or a partial result.
TEST(Effects, GiveNoPictureWhenOneCannotBeMade) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Solid(100, 100, kRed);
  EXPECT_EQ(Frame(p, Picture::kMaxSide, kBlue), nullptr);
  EXPECT_EQ(GradientWipe(Picture::kMaxSide + 1, 2, true, {kBlack, kWhite}), nullptr);
  EXPECT_EQ(Blur(p, 1e7, kBlurMethodFast, 1, false, true), nullptr);
  EXPECT_EQ(Resize(p, 1e6), nullptr);
  EXPECT_EQ(Resize(p, 1e6, kResizeMethodAverage), nullptr);
  EXPECT_EQ(Resize(p, Picture::kMaxSide + 1, 10, kResizeModeExact), nullptr);
  EXPECT_EQ(ShadowDeep(p, 1, 1e7, 0, 0, 0, kBlack), nullptr);
  // The strip holds just 60000 pixels, but the upright box around it at 45 degrees is about 21200
  // on a side.
  EXPECT_EQ(Rotate(Solid(30000, 2, kRed), 45, kBlack, 2), nullptr);
}

}  // namespace
