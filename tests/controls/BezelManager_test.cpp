/*
 * Checks the on-screen bezel pictures pixel by pixel, in both the colour layer and the separate
 * mask. One form of GetBezel takes a kind and a level and draws a glyph and a level bar on a dark
 * box; the other fits a given picture into a black box. Expected positions follow from the 578 x
 * 578 box, so a change to its size, rim or bar geometry moves most of the sampled points.
 */
#include <gtest/gtest.h>

#include "controls/BezelManager.h"
#include "core/BundlePictures.h"
#include "platform/Graphics.h"

namespace {

// Text, glyphs and fills are judged against this ground: a pixel reading 31 means nothing was
// drawn there.
constexpr int kDark = 31;       // the white ground inverted and its contrast reduced
constexpr int kBoxMask = 0x7F;  // the box's opacity: 128 / 255

// Red alone is enough where the drawing is grey, since the three channels are then equal.
int Colour(const PicturePtr& p, int x, int y) { return p->Pixel(x, y).red; }
// The mask runs opposite to opacity: 0 is fully opaque and 255 fully transparent, so the
// half-opaque box reads 255 - 128 = 127.
int MaskGrey(const PicturePtr& p, int x, int y) { return p->Mask()->Pixel(x, y).red; }

TEST(BezelManager, AKindWithoutAGlyphIsTheBareBox) {
  // Unknown, zero and negative kinds still yield a box rather than null. A level of -1 asks for no
  // level bar.
  for (const int kind : {7, 0, 8, 9, 12, 21, 99, -3}) {
    const PicturePtr bezel = BezelManager::GetBezel(kind, -1);
    ASSERT_TRUE(bezel) << kind;
    EXPECT_EQ(bezel->Width(), 578);
    EXPECT_EQ(bezel->Height(), 578);
    for (const QPoint p : {QPoint(289, 289), QPoint(100, 300), QPoint(289, 500)}) {
      EXPECT_EQ(bezel->Pixel(p.x(), p.y()), Color::Rgb(kDark, kDark, kDark)) << kind;  // no glyph
      EXPECT_EQ(MaskGrey(bezel, p.x(), p.y()), kBoxMask) << kind;
    }
    EXPECT_EQ(Colour(bezel, 2, 289), 255) << kind;  // the white rim, about 6 pixels wide
    EXPECT_EQ(Colour(bezel, 289, 575), 255) << kind;
    EXPECT_EQ(Colour(bezel, 8, 289), kDark) << kind;
    EXPECT_EQ(MaskGrey(bezel, 2, 289), kBoxMask) << kind;  // the rim has the box's opacity
    EXPECT_EQ(MaskGrey(bezel, 0, 0), 255) << kind;         // transparent corners
    EXPECT_EQ(MaskGrey(bezel, 577, 577), 255) << kind;
  }
}

// The glyph shows light in the colour layer and more opaque than the box in the mask.
TEST(BezelManager, EveryGlyphStandsOutLightAndMoreOpaque) {
  // The bare box scores zero on both counts, because its colour 31 is not above 200 and its mask
  // 127 is not below 80. What is counted therefore comes from the glyph.
  for (const int kind : {1, 2, 3, 4, 5, 6, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}) {
    const PicturePtr bezel = BezelManager::GetBezel(kind, -1);
    ASSERT_TRUE(bezel) << kind;
    int light = 0, solid = 0;
    for (int y = 200; y < 380; ++y)
      for (int x = 200; x < 380; ++x) {
        light += Colour(bezel, x, y) > 200;
        solid += MaskGrey(bezel, x, y) < 80;
      }
    EXPECT_GT(light, 300) << kind;
    EXPECT_GT(solid, 300) << kind;
  }
}

TEST(BezelManager, PreviousIsTheNextGlyphMirrored) {
  const PicturePtr next = BezelManager::GetBezel(3, -1), previous = BezelManager::GetBezel(4, -1);
  int differsFromItsMirror = 0;
  for (int y = 220; y < 360; y += 3)
    for (int x = 220; x < 360; ++x) {
      // In a box 578 wide, column x mirrors to 577 - x, so 220 is compared with 357.
      ASSERT_EQ(Colour(previous, x, y), Colour(next, 577 - x, y)) << x << "," << y;
      ASSERT_EQ(MaskGrey(previous, x, y), MaskGrey(next, 577 - x, y)) << x << "," << y;
      differsFromItsMirror += Colour(next, x, y) != Colour(next, 577 - x, y);
    }
  EXPECT_GT(differsFromItsMirror, 100);  // the glyph is not symmetric, so the mirror shows
}

TEST(BezelManager, TheLevelBarFillsItsShareOfTheOutline) {
  // The fill is the level's share of 478 pixels, cut to a whole number: 0.25 gives 119.5, so 119.
  // Levels above 1 count as 1, and -0.5 gives an empty bar, while -1 removes the outline too.
  struct Case {
    int kind;
    double level;
    bool outline;
    int fill;  // width of the white fill from x = 50
  } cases[] = {
      {6, 0.5, true, 239}, {6, 1.7, true, 478}, {6, 1.0, true, 478},  {6, 0, true, 0},
      {6, -1, false, 0},   {6, -0.5, true, 0},  {1, 0.25, true, 119},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BezelManager::LevelFillWidth(c.level), c.fill) << c.level;
    const PicturePtr bezel = BezelManager::GetBezel(c.kind, c.level);
    const int edge = c.outline ? 255 : kDark;
    EXPECT_EQ(Colour(bezel, 48, 482), edge) << c.level;  // outline 482 x 48 at (48, 482)
    EXPECT_EQ(Colour(bezel, 529, 529), edge) << c.level;
    EXPECT_EQ(Colour(bezel, 49, 483), kDark) << c.level;  // the gap inside the outline
    EXPECT_EQ(Colour(bezel, 50, 484), c.fill > 0 ? 255 : kDark) << c.level;
    // With an empty fill this probes x = 49, which is the gap, and so expects the dark ground.
    EXPECT_EQ(Colour(bezel, 50 + c.fill - 1, 527), c.fill > 0 ? 255 : kDark) << c.level;
    if (c.fill < 478) {
      EXPECT_EQ(Colour(bezel, 50 + c.fill, 500), kDark) << c.level;
    }
    EXPECT_EQ(MaskGrey(bezel, 50, 484), kBoxMask) << c.level;  // the bar has the box's opacity
  }
}

TEST(BezelManager, APictureIsFittedOpaqueIntoTheBox) {
  PicturePtr picture = Picture::Create(100, 50);
  picture->Surface().SetForeColor(Color::Rgb(255, 0, 0));
  picture->Surface().FillRect(0, 0, 100, 50);
  const PicturePtr bezel = BezelManager::GetBezel(picture);
  // The scale is 530 / 100 = 5.3, giving 265 rows; centring puts the top at (578 - 265) / 2 =
  // 156.5, cut to 156. The last covered pixel is (553, 420).
  ASSERT_TRUE(bezel);
  // 530 x 265 at (24, 156).
  for (const QPoint p : {QPoint(24, 156), QPoint(553, 420), QPoint(289, 289)}) {
    EXPECT_EQ(bezel->Pixel(p.x(), p.y()), Color::Rgb(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(MaskGrey(bezel, p.x(), p.y()), 0) << p.x() << "," << p.y();
  }
  // Each point lies one pixel outside one edge of the fitted picture.
  for (const QPoint p : {QPoint(23, 200), QPoint(554, 200), QPoint(100, 155), QPoint(100, 421)}) {
    EXPECT_EQ(bezel->Pixel(p.x(), p.y()), Color::Rgb(0, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(MaskGrey(bezel, p.x(), p.y()), kBoxMask) << p.x() << "," << p.y();
  }
}

TEST(BezelManager, WithoutAPictureTheBoxIsBlackAndHalfTransparent) {
  // The explicit null PicturePtr selects the picture overload.
  const PicturePtr bezel = BezelManager::GetBezel(PicturePtr());
  ASSERT_TRUE(bezel);
  EXPECT_EQ(bezel->Pixel(289, 289), Color::Rgb(0, 0, 0));
  EXPECT_EQ(MaskGrey(bezel, 289, 289), kBoxMask);
  EXPECT_EQ(Colour(bezel, 2, 289), 255);
  EXPECT_EQ(MaskGrey(bezel, 0, 0), 255);
}

TEST(BezelManager, TheBundleGlyphsAreLeftAsTheyWere) {
  const PicturePtr ff = _x_ControlFF::ControlFF();
  // A deep copy keeps the reference pixels apart from the bundle's picture.
  const QImage before = ff->Image().copy();
  BezelManager::GetBezel(3, 0.5);
  BezelManager::GetBezel(4, -1);
  EXPECT_EQ(ff->Image(), before);
}

}  // namespace
