/*
 * Checks how pictures are copied and scaled: the size of the result, whether it is a new picture,
 * and what becomes of transparency. CopyPicture and Scale are expected to flatten onto white and
 * drop the alpha channel, while the Deep functions and ModernizePicture must carry transparency
 * over into one. The sources are built in memory, with transparency coming from a mask in some
 * tests and from an alpha channel in others, so the expected pixels can be worked out by hand.
 */
#include "core/ImagePlayUtilityLibrary.h"

#include <gtest/gtest.h>

#include "core/ImagePlayTestPictures.h"

namespace {

using ImagePlayUtilityLibrary::CopyPicture;
using ImagePlayUtilityLibrary::CopyPictureDeep;
using ImagePlayUtilityLibrary::ModernizePicture;
using ImagePlayUtilityLibrary::Scale;
using ImagePlayUtilityLibrary::ScaleDeep;

// A source of w by h pixels, the factor, and the expected size ew by eh: side times factor, cut to
// a whole number and raised to 1 if smaller.
struct SizeCase {
  int w, h;
  double factor;
  int ew, eh;
};

TEST(ScaleDeep, SizesTruncateAndNeverFallBelowOnePixel) {
  using namespace ImagePlayTest;
  // Rounding would fail here: 10 × 1.49 = 14.9 must give 14, and 3 × 0.5 = 1.5 must give 1. A
  // factor of 0.001 makes 0.1 and 0.04 of the sides, which are raised to 1, as are zero and
  // negative products.
  const SizeCase cases[] = {{100, 40, 0.5, 50, 20},  {100, 40, 0.001, 1, 1}, {100, 40, -2, 1, 1},
                            {100, 40, 1.0, 100, 40}, {3, 3, 0.5, 1, 1},      {10, 7, 1.49, 14, 10},
                            {100, 40, 0.0, 1, 1}};
  for (const SizeCase& c : cases) {
    PicturePtr source = Solid(c.w, c.h, kRed);
    PicturePtr scaled = ScaleDeep(source, c.factor);
    ASSERT_TRUE(scaled) << c.factor;
    EXPECT_NE(scaled, source) << "always a new picture";
    EXPECT_TRUE(scaled->HasAlphaChannel());
    EXPECT_EQ(scaled->Width(), c.ew) << c.w << "x" << c.h << " by " << c.factor;
    EXPECT_EQ(scaled->Height(), c.eh) << c.w << "x" << c.h << " by " << c.factor;
  }
}

TEST(Scale, FactorOneGivesTheSamePictureOthersANewOpaqueOne) {
  using namespace ImagePlayTest;
  PicturePtr source = Solid(100, 40, kRed);
  // The comparison is of pointers: at exactly 1.0 the caller holds the source itself, so a change
  // to the result is a change to the source.
  EXPECT_EQ(Scale(source, 1.0), source);
  const SizeCase cases[] = {
      {100, 40, 0.5, 50, 20}, {100, 40, 0.001, 1, 1}, {100, 40, 2.0, 200, 80}, {100, 40, -1, 1, 1}};
  for (const SizeCase& c : cases) {
    PicturePtr scaled = Scale(source, c.factor);
    ASSERT_TRUE(scaled);
    EXPECT_NE(scaled, source);
    EXPECT_FALSE(scaled->HasAlphaChannel());
    EXPECT_EQ(scaled->Width(), c.ew) << c.factor;
    EXPECT_EQ(scaled->Height(), c.eh) << c.factor;
    // For a 1 by 1 result the integer halves are 0, so the sampled pixel stays inside the picture.
    EXPECT_EQ(scaled->Pixel(c.ew / 2, c.eh / 2), kRed);
  }
}

TEST(UtilityLibrary, NoPictureInGivesNoPictureOut) {
  EXPECT_EQ(ScaleDeep(nullptr, 0.5), nullptr);
  EXPECT_EQ(CopyPictureDeep(nullptr), nullptr);
  EXPECT_EQ(CopyPicture(nullptr), nullptr);
  // The factor is not 1.0, so this null cannot come from the shortcut that hands the source back.
  EXPECT_EQ(Scale(nullptr, 0.5), nullptr);
  EXPECT_EQ(ModernizePicture(nullptr), nullptr);
}

TEST(UtilityLibrary, SizesBeyondWhatAPictureMayHoldGiveNoPicture) {
  using namespace ImagePlayTest;
  // The sides would be 1e11 and 1e14, more than a 32-bit int holds, so a limit tested only after
  // conversion to int could not be relied on.
  PicturePtr source = Solid(100, 100, kRed);
  EXPECT_EQ(ScaleDeep(source, 1e9), nullptr);
  EXPECT_EQ(Scale(source, 1e12), nullptr);
}

// The opaque copies flatten transparency onto white: opaque pixels keep their colour, partly
// transparent ones blend about half-way to white, transparent ones are white; no mask.
TEST(CopyPicture, FlattensTransparencyOntoWhite) {
  using namespace ImagePlayTest;
  // With nine columns the thirds are 0 to 2, 3 to 5 and 6 to 8; columns 1, 4 and 7 sample the
  // middle of each.
  PicturePtr source = MaskedThirds(9, 2, kRed);
  // This factor just misses 1.0, so Scale has to make a new picture, yet 9 and 2 still truncate to
  // themselves and both copies can meet the same expectations.
  for (PicturePtr copy : {CopyPicture(source), Scale(source, 1.0 + 1e-12)}) {
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_FALSE(copy->HasMask());
    EXPECT_FALSE(copy->HasAlphaChannel());
    EXPECT_EQ(copy->Pixel(1, 1), kRed);
    const Color half = copy->Pixel(4, 1);
    // Red and white both have full red, so only green and blue show the blend: white's share is
    // 127/255, which gives 127.
    EXPECT_EQ(half.red, 255);
    EXPECT_NEAR(half.green, 127, 1);
    EXPECT_NEAR(half.blue, 127, 1);
    EXPECT_EQ(copy->Pixel(7, 1), kWhite);
  }
  EXPECT_EQ(MaskLevel(source, 7, 1), 255) << "the source keeps its mask";
}

TEST(CopyPicture, CopiesAnAlphaPictureOntoWhite) {
  using namespace ImagePlayTest;
  PicturePtr source = Picture::CreateAlpha(2, 1);
  // The fourth argument is transparency, so 0 means opaque. The second pixel is left as
  // CreateAlpha made it and must come out white.
  source->SetPixel(0, 0, Color::Rgb(0, 0, 255, 0));
  PicturePtr copy = CopyPicture(source);
  EXPECT_EQ(copy->Pixel(0, 0), kBlue);
  EXPECT_EQ(copy->Pixel(1, 0), kWhite);
}

// The alpha copies keep transparency: a mask level m becomes alpha 255 - m.
TEST(CopyPictureDeep, KeepsEachLevelOfTransparency) {
  using namespace ImagePlayTest;
  PicturePtr source = MaskedThirds(9, 2, kRed);
  PicturePtr copy = CopyPictureDeep(source);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->HasAlphaChannel());
  EXPECT_EQ(copy->Pixel(1, 0), kRed);
  EXPECT_EQ(copy->Pixel(4, 0), Color::Rgb(255, 0, 0, 0x7F));
  EXPECT_EQ(copy->Pixel(7, 0).transparency, 255);
}

TEST(CopyPictureDeep, CopiesAlphaPicturesExactly) {
  PicturePtr source = Picture::CreateAlpha(3, 1);
  source->SetPixel(0, 0, Color::Rgb(10, 20, 30, 0));
  source->SetPixel(1, 0, Color::Rgb(200, 100, 50, 100));
  PicturePtr copy = CopyPictureDeep(source);
  for (int x = 0; x < 2; ++x) {
    const Color want = source->Pixel(x, 0), got = copy->Pixel(x, 0);
    EXPECT_EQ(got.transparency, want.transparency);
    // Transparency must match exactly, but colours get one level of leeway for rounding.
    EXPECT_NEAR(got.red, want.red, 1);
    EXPECT_NEAR(got.green, want.green, 1);
    EXPECT_NEAR(got.blue, want.blue, 1);
  }
  // This pixel was not set in the source; just its transparency is compared, since a fully
  // transparent pixel shows no colour.
  EXPECT_EQ(copy->Pixel(2, 0).transparency, 255);
}

TEST(ScaleDeep, ScalesTransparencyWithThePicture) {
  using namespace ImagePlayTest;
  // Left half opaque, right half transparent; halved, each half lands in one column.
  PicturePtr source = Solid(4, 4, kRed);
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) source->Mask()->SetPixel(x, y, kWhite);
  PicturePtr half = ScaleDeep(source, 0.5);
  ASSERT_EQ(half->Width(), 2);
  EXPECT_LE(half->Pixel(0, 1).transparency, 2);
  // Full red shows that the transparent half was not mixed in as black, which would darken the
  // result.
  EXPECT_EQ(half->Pixel(0, 1).red, 255);
  EXPECT_GE(half->Pixel(1, 1).transparency, 253);
}

TEST(ModernizePicture, TurnsTheMaskIntoTheAlphaChannel) {
  using namespace ImagePlayTest;
  PicturePtr source = Solid(4, 2, kBlue);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) source->Mask()->SetPixel(x, y, kWhite);
  PicturePtr modern = ModernizePicture(source);
  ASSERT_TRUE(modern);
  EXPECT_NE(modern, source);
  EXPECT_TRUE(modern->HasAlphaChannel());
  EXPECT_EQ(modern->Pixel(0, 0), kBlue);
  EXPECT_EQ(modern->Pixel(1, 1), kBlue);
  EXPECT_EQ(modern->Pixel(2, 0).transparency, 255);
  EXPECT_EQ(modern->Pixel(3, 1).transparency, 255);

  // Three columns give one per third, so column 1 has the grey level, which must survive as it is
  // and not be forced to opaque or transparent.
  PicturePtr grey = MaskedThirds(3, 1, kRed);
  EXPECT_EQ(ModernizePicture(grey)->Pixel(1, 0), Color::Rgb(255, 0, 0, 0x7F));
}

TEST(ModernizePicture, GivesAnAlphaPictureBackItself) {
  using namespace ImagePlayTest;
  PicturePtr alpha = Picture::CreateAlpha(3, 3);
  // No copy is made here, unlike for the masked picture above, so the caller shares the picture
  // with the source.
  EXPECT_EQ(ModernizePicture(alpha), alpha);
  PicturePtr plain = Solid(3, 3, kRed);
  PicturePtr modern = ModernizePicture(plain);
  EXPECT_EQ(modern->Pixel(2, 2), kRed) << "no mask means opaque";
}

}  // namespace
