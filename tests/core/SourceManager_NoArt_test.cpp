// The no-artwork pictures of both themes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/ColorScheme.h"
#include "core/SourceManager_NoArt.h"
#include "platform/Graphics.h"

namespace {

namespace SM = SourceManager;

constexpr Color kBlack = Color::Rgb(0, 0, 0);
constexpr Color kWhite = Color::Rgb(255, 255, 255);
constexpr Color kFrame = Color::FromHex(0x888888);

// Each test starts on a light theme and puts back the theme it found.
class NoArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDark_ = ColorScheme::ThemeIsDark;
    ColorScheme::ThemeIsDark = false;
  }
  void TearDown() override { ColorScheme::ThemeIsDark = savedDark_; }

 private:
  bool savedDark_ = false;
};

// A 100 x 100 placeholder: white, with a black square in the middle.
PicturePtr Placeholder() {
  PicturePtr p = Picture::Create(100, 100);
  Graphics& g = p->Surface();
  g.SetForeColor(kWhite);
  g.FillRect(0, 0, 100, 100);
  g.SetForeColor(kBlack);
  g.FillRect(30, 30, 40, 40);
  g.End();
  return p;
}

bool OnFrame(int x, int y) { return x <= 2 || x >= 97 || y == 0 || y == 99; }

// The pixels of a dark-theme picture made from Placeholder() that are not grey as they should be:
// the frame a little under half white, the square white, the rest black.
int WrongDarkPixels(const PicturePtr& framed) {
  int wrong = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const Color c = framed->Pixel(x, y);
      const bool inSquare = x >= 30 && x < 70 && y >= 30 && y < 70;
      const int want = OnFrame(x, y) ? 0x77 : inSquare ? 0xFF : 0x00;
      if (c.transparency != 0 || std::abs(c.red - want) > 1 || c.red != c.green || c.red != c.blue) ++wrong;
    }
  return wrong;
}

TEST_F(NoArtTest, OnALightThemeThePlaceholderGetsAThinGreyFrame) {
  const PicturePtr placeholder = Placeholder();
  const PicturePtr framed = SM::RenderNoArtImage(placeholder);
  ASSERT_NE(framed, nullptr);
  ASSERT_NE(framed, placeholder);
  ASSERT_EQ(framed->Width(), 100);
  ASSERT_EQ(framed->Height(), 100);
  EXPECT_FALSE(framed->HasAlphaChannel());
  int wrong = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (framed->Pixel(x, y) != (OnFrame(x, y) ? kFrame : placeholder->Pixel(x, y))) ++wrong;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(placeholder->Pixel(0, 0), kWhite);  // the source is untouched
}

TEST_F(NoArtTest, OnADarkThemeTheDarkShapesShowWhiteOnBlackInAGreyFrame) {
  ColorScheme::ThemeIsDark = true;
  const PicturePtr framed = SM::RenderNoArtImage(Placeholder());
  ASSERT_NE(framed, nullptr);
  ASSERT_EQ(framed->Width(), 100);
  EXPECT_EQ(WrongDarkPixels(framed), 0);

  // The theme is read at each call.
  ColorScheme::ThemeIsDark = false;
  EXPECT_EQ(SM::RenderNoArtImage(Placeholder())->Pixel(50, 50), kBlack);
}

// Made off the main thread, the picture follows the theme it is given, not the one current then.
TEST_F(NoArtTest, TheThemeGivenWinsOverTheCurrentOne) {
  const PicturePtr dark = SM::RenderNoArtImageInTheme(Placeholder(), true);
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(WrongDarkPixels(dark), 0);
  ColorScheme::ThemeIsDark = true;
  const PicturePtr light = SM::RenderNoArtImageInTheme(Placeholder(), false);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Pixel(50, 50), kBlack);
  EXPECT_EQ(light->Pixel(0, 50), kFrame);
}

TEST_F(NoArtTest, NoPictureGivesNoPicture) {
  for (bool dark : {false, true}) {
    ColorScheme::ThemeIsDark = dark;
    EXPECT_EQ(SM::RenderNoArtImage(nullptr), nullptr);
    EXPECT_EQ(SM::RenderNoArtImageInTheme(nullptr, dark), nullptr);
  }
}

}  // namespace
