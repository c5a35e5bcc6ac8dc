/*
 * Checks the picture helpers by building small pictures with known pixels, running one helper on
 * each and reading single pixels back. A pixel's colour and its mask level are read separately:
 * level 0 shows the pixel and 255 hides it, and alpha pictures keep the same scale in the
 * transparency byte. Most helpers are plain functions of their arguments, but the logo source, the
 * drop-down indicator and the colour scheme are globals. The tests that touch those run in
 * fixtures, which put the shared state back so that the order of the tests does not matter.
 */
#include "core/GlobalModule_Pictures.h"

#include <gtest/gtest.h>

#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/ImagePlayTestPictures.h"

namespace {

using GlobalModule::MaskOut;
using GlobalModule::MixColors;
using GlobalModule::NewPictureSafe;
using GlobalModule::RenderImageSet;
using GlobalModule::Subrect;

// Sides below 1 are raised to 1, so -5 x 10 becomes 1 x 10, while a side above kMaxSide gives null
// instead of being cut down. Callers therefore still have to check the result for null. The last
// pixel is read because it shows both the size and the fill.
TEST(NewPictureSafe, RaisesSidesToOnePixelAndAlwaysMakesOpaqueWhite) {
  using namespace ImagePlayTest;
  struct Case {
    int w, h, depth, ew, eh;
  } cases[] = {{0, 0, 32, 1, 1}, {-5, 10, 24, 1, 10}, {3, 2, 32, 3, 2}, {7, -1, 8, 7, 1}};
  for (const Case& c : cases) {
    PicturePtr p = NewPictureSafe(c.w, c.h, c.depth);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), c.ew);
    EXPECT_EQ(p->Height(), c.eh);
    EXPECT_FALSE(p->HasAlphaChannel());
    EXPECT_FALSE(p->HasMask());
    EXPECT_EQ(p->Image().format(), QImage::Format_RGB32) << "32 bits a pixel whatever the depth";
    EXPECT_EQ(p->Pixel(c.ew - 1, c.eh - 1), kWhite);
  }
  EXPECT_EQ(NewPictureSafe(Picture::kMaxSide + 1, 10, 32), nullptr) << "beyond a picture's limits";
}

TEST(Subrect, CutsARectangleWhiteWhereTheSourceDoesNotReach) {
  using namespace ImagePlayTest;
  // The source ends at column 9, so a cut 4 wide from x = 8 takes columns 8 and 9 and leaves its
  // own columns 2 and 3 white. The result keeps the size asked for even when nothing overlaps, as
  // with the cut at 50, 50.
  PicturePtr p = Noise(10, 10, 1);
  PicturePtr cut = Subrect(p, 8, 3, 4, 2);
  ASSERT_EQ(cut->Width(), 4);
  ASSERT_EQ(cut->Height(), 2);
  EXPECT_EQ(cut->Pixel(0, 0), p->Pixel(8, 3));
  EXPECT_EQ(cut->Pixel(1, 1), p->Pixel(9, 4));
  EXPECT_EQ(cut->Pixel(2, 0), kWhite);

  PicturePtr outside = Subrect(p, 50, 50, 3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(outside->Pixel(x, y), kWhite);
  EXPECT_EQ(Subrect(nullptr, 0, 0, 3, 3), nullptr);
}

TEST(Subrect, HonoursTheSourceMask) {
  using namespace ImagePlayTest;
  // The thirds are opaque, half masked and clear. In the middle one red is laid over white at mask
  // level 127, so green and blue become 255 * 127 / 255 = 127. The cut is already flattened and
  // needs no mask of its own.
  PicturePtr cut = Subrect(MaskedThirds(9, 1, kRed), 0, 0, 9, 1);
  EXPECT_EQ(cut->Pixel(0, 0), kRed);
  EXPECT_EQ(cut->Pixel(4, 0), Color::Rgb(255, 127, 127));
  EXPECT_EQ(cut->Pixel(8, 0), kWhite);
  EXPECT_FALSE(cut->HasMask());
}

// With the last argument true a match is hidden through the mask, which is made if the picture has
// none. With false the match is painted white and no mask appears. A match needs all four bytes
// equal, and a null picture is ignored.
TEST(MaskOut, ClearsExactlyMatchingPixels) {
  using namespace ImagePlayTest;
  const Color background = Color::Rgb(10, 20, 30);
  PicturePtr p = FromRows({{background, Color::Rgb(11, 20, 30), Color::Rgb(10, 20, 31), background}});
  // This pixel starts partly masked, to show that a match overwrites the old level with 255
  // instead of adding to it.
  p->Mask()->SetPixel(3, 0, Grey(0x40));
  MaskOut(p, background, true);
  EXPECT_EQ(MaskLevel(p, 0, 0), 255);
  EXPECT_EQ(MaskLevel(p, 1, 0), 0) << "one channel off by one is not the colour";
  EXPECT_EQ(MaskLevel(p, 2, 0), 0);
  EXPECT_EQ(MaskLevel(p, 3, 0), 255);
  EXPECT_EQ(p->Pixel(0, 0), background) << "the colour plane is left alone";

  PicturePtr fresh = FromRows({{background, kRed}});
  MaskOut(fresh, background, true);
  EXPECT_EQ(MaskLevel(fresh, 0, 0), 255);
  EXPECT_EQ(MaskLevel(fresh, 1, 0), 0) << "a mask made on the way is all black";

  PicturePtr plain = FromRows({{background, kRed}});
  MaskOut(plain, background, false);
  EXPECT_EQ(plain->Pixel(0, 0), kWhite);
  EXPECT_EQ(plain->Pixel(1, 0), kRed);
  EXPECT_FALSE(plain->HasMask());

  MaskOut(nullptr, background, true);
  PicturePtr untouched = FromRows({{background}});
  MaskOut(untouched, Color::Rgb(10, 20, 30, 1), false);
  EXPECT_EQ(untouched->Pixel(0, 0), background) << "the transparency byte counts too";
}

// Here the transparency byte does the mask's work: the red pixel goes to 255 and the blue one is
// left exactly as it was.
TEST(MaskOut, AlphaPicturesLoseTheColourThroughTheirAlpha) {
  using namespace ImagePlayTest;
  PicturePtr p = Picture::CreateAlpha(2, 1);
  p->SetPixel(0, 0, kRed);
  p->SetPixel(1, 0, kBlue);
  MaskOut(p, kRed, true);
  EXPECT_EQ(p->Pixel(0, 0).transparency, 255);
  EXPECT_EQ(p->Pixel(1, 0), kBlue);
}

// The logo source is global and outlives a test, so an empty source is set after each one. That
// brings back the bundle's logo, which later tests rely on.
class LogoSeam : public ::testing::Test {
 protected:
  void TearDown() override {
    using namespace GlobalModule;
    SetLogoSource({});
  }
};

TEST_F(LogoSeam, LogoAtASizeOrAtItsSmallerSide) {
  using namespace ImagePlayTest;
  using namespace GlobalModule;
  // The sides differ so that the choice shows: -1 asks for the natural size, which is the smaller
  // side, 30, and the result is square. A size of 0 gives null, and so does a source that has no
  // picture.
  PicturePtr logo = Solid(40, 30, kRed);
  SetLogoSource([logo] { return logo; });
  PicturePtr natural = GetLogo(-1);
  ASSERT_TRUE(natural);
  EXPECT_EQ(natural->Width(), 30);
  EXPECT_EQ(natural->Height(), 30);
  EXPECT_TRUE(natural->HasAlphaChannel());
  EXPECT_EQ(natural->Pixel(15, 15), kRed);
  PicturePtr small = GetLogo(64);
  EXPECT_EQ(small->Width(), 64);
  EXPECT_NE(GetLogo(64), small) << "nothing is cached";
  EXPECT_EQ(GetLogo(0), nullptr);

  SetLogoSource([] { return PicturePtr(); });
  EXPECT_EQ(GetLogo(64), nullptr);
}

TEST_F(LogoSeam, TheBundleLogoIsTheOneDrawn) {
  using namespace GlobalModule;
  SetLogoSource({});
  const PicturePtr bundle = _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge();
  ASSERT_TRUE(bundle);
  PicturePtr logo = GetLogo(-1);
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Width(), std::min(bundle->Width(), bundle->Height()));
  EXPECT_EQ(logo->Height(), logo->Width());
  // At the natural size the logo is expected to match the bundle's picture at the same
  // coordinates, so these points would expose a shift or a scale. Colour is compared only where
  // the pixel is fully opaque.
  for (const QPoint at : {QPoint(0, 0), QPoint(bundle->Width() / 2, bundle->Height() / 2), QPoint(100, 300)}) {
    const Color want = bundle->Pixel(at.x(), at.y()), got = logo->Pixel(at.x(), at.y());
    EXPECT_EQ(got.transparency, want.transparency) << at.x() << "," << at.y();
    if (want.transparency == 0) {  // a clear pixel's colour means nothing
      EXPECT_EQ(got.red, want.red) << at.x() << "," << at.y();
      EXPECT_EQ(got.blue, want.blue) << at.x() << "," << at.y();
    }
  }
}

// Starts each test with no indicator drawn and a known title colour and theme. The scheme's own
// values are saved before they are overwritten and restored afterwards. The picture is dropped at
// both ends, because one left behind with a matching theme flag would be reused in the wrong
// colour.
class DropDownIndicator : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace ImagePlayTest;
    using namespace GlobalModule;
    pDropDownIndicator.reset();
    bDropDownIndicatorTheme = false;
    savedTitle = ColorScheme::Title;
    savedDark = ColorScheme::ThemeIsDark;
    ColorScheme::Title = kRed;
    ColorScheme::ThemeIsDark = true;
  }
  void TearDown() override {
    using namespace GlobalModule;
    ColorScheme::Title = savedTitle;
    ColorScheme::ThemeIsDark = savedDark;
    pDropDownIndicator.reset();
  }
  Color savedTitle;
  bool savedDark = true;
};

TEST_F(DropDownIndicator, DrawsADownwardArrowInTheTitleColour) {
  using namespace ImagePlayTest;
  using namespace GlobalModule;
  RenderDropDownIndicator();
  PicturePtr arrow = pDropDownIndicator;
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->Width(), 32);
  EXPECT_EQ(arrow->Height(), 16);
  EXPECT_TRUE(bDropDownIndicatorTheme);
  // The title colour lies in the colour plane and the arrow's outline in the mask, so the colour
  // can be read here without regard to the shape. The mask levels below then trace the arrow, wide
  // at the top and narrowing to a tip.
  EXPECT_EQ(arrow->Pixel(5, 12), kRed);
  EXPECT_EQ(MaskLevel(arrow, 16, 2), 0) << "inside the arrow";
  EXPECT_EQ(MaskLevel(arrow, 16, 14), 0) << "near its tip";
  EXPECT_EQ(MaskLevel(arrow, 2, 12), 255) << "beside it";
  EXPECT_EQ(MaskLevel(arrow, 30, 12), 255);
}

TEST_F(DropDownIndicator, DrawsOncePerThemeAndAgainAfterASchemeLoads) {
  using namespace ImagePlayTest;
  using namespace GlobalModule;
  RenderDropDownIndicator();
  PicturePtr first = pDropDownIndicator;
  RenderDropDownIndicator();
  EXPECT_EQ(pDropDownIndicator, first) << "same theme, same picture";

  // A new drawing needs either a theme that differs from the flag or a missing picture. This step
  // changes the theme, and the reset further down tests the missing picture with the theme
  // unchanged.
  ColorScheme::ThemeIsDark = false;
  ColorScheme::Title = kBlue;
  RenderDropDownIndicator();
  ASSERT_NE(pDropDownIndicator, first);
  EXPECT_FALSE(bDropDownIndicatorTheme);
  EXPECT_EQ(pDropDownIndicator->Pixel(5, 12), kBlue);

  PicturePtr second = pDropDownIndicator;
  pDropDownIndicator.reset();  // what loading a colour scheme does
  RenderDropDownIndicator();
  EXPECT_NE(pDropDownIndicator, second);
}

TEST_F(DropDownIndicator, TakesTheLoadedColourScheme) {
  using namespace ImagePlayTest;
  using namespace GlobalModule;
  ColorScheme::Title = kBlue;
  ColorScheme::ThemeIsDark = false;
  // The flag is set to disagree with the scheme while no picture exists, so the drawing must take
  // its theme from ColorScheme and then correct the flag.
  bDropDownIndicatorTheme = true;
  RenderDropDownIndicator();
  ASSERT_TRUE(pDropDownIndicator);
  EXPECT_EQ(pDropDownIndicator->Pixel(16, 2), kBlue);
  EXPECT_FALSE(bDropDownIndicatorTheme);
}

// The share belongs to the first colour and is held to 0..1, so 1.5 acts as 1 and -0.5 as 0. For
// share 0.3 red is 200 * 0.3 = 60, green 100 * 0.3 + 50 * 0.7 = 65, and blue 255 * 0.7 = 178.5,
// cut to 178. Transparency is not mixed: 200 and 50 still give an opaque colour.
TEST(MixColors, ChannelsMixedByShareAndTruncated) {
  using namespace ImagePlayTest;
  struct Case {
    Color a, b;
    double share;
    Color expected;
  } cases[] = {
      {kWhite, kBlack, 0.5, Grey(127)},
      {kWhite, kBlack, 1, kWhite},
      {kWhite, kBlack, 0, kBlack},
      {Color::Rgb(200, 100, 0), Color::Rgb(0, 50, 255), 0.3, Color::Rgb(60, 65, 178)},
      {Color::Rgb(10, 20, 30, 200), Color::Rgb(10, 20, 30, 50), 0.75, Color::Rgb(10, 20, 30)},
      {kWhite, kBlack, 59.0 / 60, Grey(250)},
      {kWhite, kBlack, 1.5, kWhite},
      {kWhite, kBlack, -0.5, kBlack},
  };
  for (const Case& c : cases) EXPECT_EQ(MixColors(c.a, c.b, c.share), c.expected) << c.share;
}

TEST(RenderImageSet, FitsAndCentresBothRepresentations) {
  using namespace ImagePlayTest;
  // A 100 x 50 picture fitted into 32 x 32 keeps its shape and becomes 32 x 16, which leaves (32 -
  // 16) / 2 = 8 clear rows above and below. The second representation has twice the side, so its
  // copy fills rows 16 to 47.
  PicturePtr set = RenderImageSet(Solid(100, 50, kRed), 32, 32);
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->IsImageSet());
  EXPECT_EQ(set->Width(), 32);
  EXPECT_EQ(set->Height(), 32);
  ASSERT_EQ(set->Representations().size(), 2u);
  struct Rep {
    int side, top, bottom;  // the scaled copy fills rows top..bottom-1
  } reps[] = {{32, 8, 24}, {64, 16, 48}};
  for (int i = 0; i < 2; ++i) {
    const PicturePtr& rep = set->Representations()[size_t(i)];
    EXPECT_TRUE(rep->HasAlphaChannel());
    EXPECT_EQ(rep->Width(), reps[i].side);
    EXPECT_EQ(rep->Height(), reps[i].side);
    EXPECT_EQ(rep->Pixel(0, reps[i].top - 1).transparency, 255);
    EXPECT_EQ(rep->Pixel(0, reps[i].top), kRed);
    EXPECT_EQ(rep->Pixel(reps[i].side - 1, reps[i].bottom - 1), kRed);
    EXPECT_EQ(rep->Pixel(0, reps[i].bottom).transparency, 255);
  }
  EXPECT_EQ(RenderImageSet(nullptr, 16, 16), nullptr);
  // Sides of 0 and -3 are raised to 1 before the doubling, so the second representation is 2 wide
  // and not 0.
  PicturePtr tiny = RenderImageSet(Solid(10, 10, kRed), 0, -3);
  EXPECT_EQ(tiny->Width(), 1);
  EXPECT_EQ(tiny->Representations()[1]->Width(), 2);
}

}  // namespace
