/*
 * Checks what a picture holds and how it draws: which sizes are refused, how new pixels start, and
 * how a mask turns into opacity. The tests change a picture through SetPixel, its Surface or its
 * Mask, then read it back with Pixel or Composite. Pixels, mask and composite belong together, so
 * a change to the mask has to show in the next composite or draw.
 */
#include <gtest/gtest.h>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

const Color kRed = Color::Rgb(255, 0, 0);
const Color kWhite = Color::Rgb(255, 255, 255);
const Color kBlack = Color::Rgb(0, 0, 0);

TEST(Picture, RefusedSizesGiveNoPicture) {
  struct Case {
    // Zero and negative sides, one side just past the limit, and 20000 x 20000, which comes to 400
    // million pixels.
    int w, h;
  } cases[] = {{0, 10}, {10, 0}, {-1, 5}, {Picture::kMaxSide + 1, 1}, {20000, 20000}};
  for (const Case& c : cases) {
    EXPECT_EQ(Picture::Create(c.w, c.h), nullptr) << c.w << "x" << c.h;
    EXPECT_EQ(Picture::CreateAlpha(c.w, c.h), nullptr) << c.w << "x" << c.h;
  }
}

TEST(Picture, OpaqueStartsWhiteAlphaStartsTransparent) {
  PicturePtr opaque = Picture::Create(3, 2);
  ASSERT_TRUE(opaque);
  EXPECT_FALSE(opaque->HasAlphaChannel());
  EXPECT_EQ(opaque->Pixel(2, 1), kWhite);
  EXPECT_FALSE(opaque->HasMask());

  PicturePtr alpha = Picture::CreateAlpha(3, 2);
  ASSERT_TRUE(alpha);
  EXPECT_TRUE(alpha->HasAlphaChannel());
  EXPECT_EQ(alpha->Pixel(0, 0).transparency, 255);
  // A picture with its own alpha channel gets no mask, so a caller must expect null here.
  EXPECT_EQ(alpha->Mask(), nullptr);
}

TEST(Picture, MaskIsMadeBlackOnFirstRequestAndIsTheSameObjectAfter) {
  PicturePtr p = Picture::Create(4, 4);
  PicturePtr mask = p->Mask();
  ASSERT_TRUE(mask);
  // Black is opaque in a mask, so merely asking for one leaves the picture looking as it did.
  EXPECT_EQ(mask->Pixel(3, 3), kBlack);
  EXPECT_EQ(p->Mask(), mask);
}

TEST(Picture, PixelWritesOutsideAreIgnored) {
  PicturePtr p = Picture::Create(2, 2);
  // An ignored write must leave the version alone and a real one must raise it, or a version
  // comparison could not tell whether the pixels changed.
  const quint64 version = p->Version();
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) p->SetPixel(x, y, kRed);
  EXPECT_EQ(p->Version(), version);
  EXPECT_EQ(p->Pixel(-1, 0), Color{});
  p->SetPixel(1, 1, kRed);
  EXPECT_EQ(p->Pixel(1, 1), kRed);
  EXPECT_GT(p->Version(), version);
}

TEST(Picture, AlphaPixelsKeepTheirTransparencyExactly) {
  PicturePtr p = Picture::CreateAlpha(1, 1);
  const Color half = Color::Rgb(10, 200, 30, 128);
  p->SetPixel(0, 0, half);
  EXPECT_EQ(p->Pixel(0, 0), half);
}

// Drawing a masked picture: black mask opaque, grey partly, white not at all.
TEST(Picture, DrawingHonoursTheMask) {
  PicturePtr src = Picture::Create(3, 1);
  src->Surface().SetForeColor(kRed);
  src->Surface().FillRect(0, 0, 3, 1);
  PicturePtr mask = src->Mask();
  mask->SetPixel(1, 0, Color::Rgb(0x7F, 0x7F, 0x7F));
  mask->SetPixel(2, 0, kWhite);

  PicturePtr dst = Picture::Create(3, 1);
  dst->Surface().SetForeColor(kBlack);
  dst->Surface().FillRect(0, 0, 3, 1);
  dst->Surface().DrawPicture(src, 0, 0);

  EXPECT_EQ(dst->Pixel(0, 0), kRed);
  const Color mid = dst->Pixel(1, 0);
  // Grey 0x7F is 127, which leaves an opacity of 255 - 127 = 128: red over black gives about 128,
  // with one step allowed for rounding.
  EXPECT_NEAR(mid.red, 128, 1);
  EXPECT_EQ(mid.green, 0);
  EXPECT_EQ(dst->Pixel(2, 0), kBlack);
}

TEST(Picture, CompositeFollowsLaterChangesOfTheMask) {
  PicturePtr p = Picture::Create(1, 1);
  // Composing once before the mask is touched matters: a result kept from this call and wrongly
  // reused would fail the second check.
  EXPECT_EQ(qAlpha(p->Composite().pixel(0, 0)), 255);
  p->Mask()->SetPixel(0, 0, kWhite);
  EXPECT_EQ(qAlpha(p->Composite().pixel(0, 0)), 0);
}

TEST(Picture, CompositeTakesEachMaskGreyAsItsOpacity) {
  struct Case {
    // Opacity is 255 minus the grey: 0x40 is 64, giving 191. Pure red counts as the plain mean,
    // 255 / 3 = 85, giving 170; qGray's weighting would give 87 and so 168.
    QRgb mask;
    int alpha;
  } cases[] = {{0xFF000000u, 255}, {0xFFFFFFFFu, 0}, {0xFF808080u, 127}, {0xFF404040u, 191}, {0xFFFF0000u, 170}};
  const Color colour = Color::Rgb(200, 100, 50);
  PicturePtr p = Picture::Create(std::size(cases), 1);
  p->Surface().SetForeColor(colour);
  p->Surface().FillRect(0, 0, p->Width(), 1);
  p->Surface().End();
  for (int x = 0; x < p->Width(); ++x) p->Mask()->MutableImage().setPixel(x, 0, cases[x].mask);
  const QImage shown = p->Composite();
  for (int x = 0; x < p->Width(); ++x) {
    // The composite stores premultiplied colours: at alpha 127, red 200 becomes 200 * 127 / 255,
    // about 100.
    const QRgb expected = qPremultiply(qRgba(200, 100, 50, cases[x].alpha));
    EXPECT_EQ(shown.pixel(x, 0), expected) << "mask " << Qt::hex << cases[x].mask;
  }
}

TEST(Picture, ScaledDrawFromASourceRectangle) {
  PicturePtr src = Picture::Create(4, 4);
  src->Surface().SetForeColor(kRed);
  src->Surface().FillRect(2, 2, 2, 2);  // bottom-right quarter red
  PicturePtr dst = Picture::Create(8, 8);
  dst->Surface().SetAntiAlias(false);
  // The target rectangle comes first, then the source: the 2 x 2 red quarter at (2, 2) is
  // stretched to fill all 8 x 8 pixels.
  dst->Surface().DrawPicture(src, 0, 0, 8, 8, 2, 2, 2, 2);
  EXPECT_EQ(dst->Pixel(0, 0), kRed);
  EXPECT_EQ(dst->Pixel(7, 7), kRed);
}

TEST(Picture, DrawingAPictureOntoItselfIsSafe) {
  PicturePtr p = Picture::Create(4, 1);
  p->SetPixel(0, 0, kRed);
  p->Surface().DrawPicture(p, 1, 0);
  EXPECT_EQ(p->Pixel(1, 0), kRed);
}

TEST(Picture, ImageSetsPickTheSharperCopyForLargeTargets) {
  PicturePtr normal = Picture::CreateAlpha(16, 16);
  PicturePtr twice = Picture::CreateAlpha(32, 32);
  PicturePtr set = Picture::CreateImageSet(16, 16, normal, twice);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Width(), 16);
  // Compared by address: the set hands back the very copies it was given, not new ones.
  EXPECT_EQ(set->BestRepresentation(16), normal.get());
  EXPECT_EQ(set->BestRepresentation(32), twice.get());
}

TEST(Picture, DecodeRejectsGarbage) {
  EXPECT_EQ(Picture::Decode(QByteArray("not a picture")), nullptr);
  EXPECT_EQ(Picture::Decode(QByteArray()), nullptr);
}

}  // namespace
