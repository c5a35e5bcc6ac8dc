/*
 * Checks filling a rectangle with a partly transparent colour. FillRectPlusSetup stores the colour
 * and its opacity in the shared picture DrawP, and FillRectPlus then lays that picture over the
 * target, so setup has to come first.
 */
#include <gtest/gtest.h>

#include "core/FillRectPlusModule.h"
#include "platform/Graphics.h"

namespace {

TEST(FillRectPlusModule, TheMaskGreyCarriesTheOpacity) {
  struct Case {
    double alpha;
    // The mask is the inverse of the opacity, cut to a whole number: 0.25 gives 0.75 * 255 =
    // 191.25, so 191. Red over white leaves the same share of green, hence the equal figures.
    int maskGrey;
    int green;  // red laid over white at that opacity
  } cases[] = {{1.0, 0, 0}, {0.5, 127, 127}, {0.25, 191, 191}, {0.0, 255, 255}};
  // Makes sure DrawP exists before its pointer is kept for comparison.
  FillRectPlusModule::FillRectPlusSetup(Color::FromHex(0x000000), 1);
  const PicturePtr prepared = FillRectPlusModule::DrawP;
  for (const Case& c : cases) {
    PicturePtr canvas = Picture::Create(20, 10);
    FillRectPlusModule::FillRectPlusSetup(Color::FromHex(0xFF0000), c.alpha);
    EXPECT_EQ(FillRectPlusModule::DrawP, prepared) << c.alpha;  // made once, rewritten per use
    EXPECT_EQ(FillRectPlusModule::DrawP->Mask()->Pixel(0, 0).red, c.maskGrey) << c.alpha;
    // Covers x from 5 to 14 and y from 2 to 7, so columns 4 and 15 are the first ones outside.
    FillRectPlusModule::FillRectPlus(canvas->Surface(), 5, 2, 10, 6);
    const Color inside = canvas->Pixel(9, 4);
    EXPECT_EQ(inside.red, 255) << c.alpha;
    EXPECT_NEAR(inside.green, c.green, 1) << c.alpha;
    EXPECT_EQ(canvas->Pixel(4, 4), Color::FromHex(0xFFFFFF)) << c.alpha;   // left of the rectangle
    EXPECT_EQ(canvas->Pixel(15, 4), Color::FromHex(0xFFFFFF)) << c.alpha;  // right of it
    EXPECT_NEAR(canvas->Pixel(14, 7).green, c.green, 1) << c.alpha;        // its corners are full strength
  }
}

TEST(FillRectPlusModule, NothingIsDrawnBeforeTheFirstSetup) {
  const PicturePtr kept = FillRectPlusModule::DrawP;
  // Recreates the state before any setup; the picture is put back afterwards because the module
  // shares it.
  FillRectPlusModule::DrawP.reset();
  PicturePtr canvas = Picture::Create(4, 4);
  FillRectPlusModule::FillRectPlus(canvas->Surface(), 0, 0, 4, 4);
  EXPECT_EQ(canvas->Pixel(1, 1), Color::FromHex(0xFFFFFF));
  FillRectPlusModule::DrawP = kept;
}

}  // namespace
