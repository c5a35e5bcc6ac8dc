/*
 * Checks how a colour scheme is chosen from two settings and the full-screen state, how its
 * secondary colours follow from the main ones, and what is drawn with them. SchemeFor is tested as
 * a calculation on its arguments alone, while LoadCurrentScheme takes the same inputs from
 * Preferences and ShellState and writes the result to module-wide values. The drawing helpers read
 * those shared values at the moment of the call, so the later tests first assign the ThemeIsDark
 * or Title they depend on. Expected pixels are exact except where blending may round.
 */
#include <gtest/gtest.h>

#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "platform/Graphics.h"

namespace {

using ColorScheme::SchemeFor;

// Takes 0xRRGGBB, so 0x3366CC means red 0x33, green 0x66 and blue 0xCC.
Color Hex(quint32 v) { return Color::FromHex(v); }

// The rows fix three rules. Theme 1 is light until full screen turns it dark. Theme 2 is light
// with dynamic type 2, and stays light in full screen, while types 0, 1 and 7 give dark. The other
// theme values tried, 0, 5 and -1, fall back to dark whatever the type.
TEST(ColorScheme, TheThemeFollowsTheSettingsAndFullScreen) {
  struct Case {
    qint64 theme, dynamicType;
    bool fullScreen;
    bool light;
  } cases[] = {
      {1, 0, false, true},  {1, 2, false, true},  {1, 1, true, false},   {2, 2, false, true},
      {2, 2, true, true},   {2, 0, false, false}, {2, 1, false, false},  {2, 7, true, false},
      {0, 2, false, false}, {5, 2, false, false}, {-1, 0, false, false},
  };
  for (const auto& c : cases) {
    const auto s = SchemeFor(c.theme, c.dynamicType, c.fullScreen);
    // Background and title are checked along with the flag because the three must switch together:
    // white with black text, or black with white text.
    EXPECT_EQ(s.ThemeIsDark, !c.light) << c.theme << "/" << c.dynamicType << "/" << c.fullScreen;
    EXPECT_EQ(s.Background, Hex(c.light ? 0xFFFFFF : 0x000000)) << c.theme << "/" << c.dynamicType;
    EXPECT_EQ(s.Title, Hex(c.light ? 0x000000 : 0xFFFFFF)) << c.theme << "/" << c.dynamicType;
  }
}

// Mixed channels are cut down to whole numbers, not rounded. Half of 255 is 127.5 and gives 0x7F
// in both themes; a quarter is 63.75 and gives 0x3F, where rounding would give 0x40. In the light
// theme BackgroundLighter stays at white, since no channel can go above 0xFF.
TEST(ColorScheme, DerivedColoursTruncateTheirMixing) {
  const auto dark = SchemeFor(0, 0, false);
  const auto light = SchemeFor(1, 0, false);
  // One row holds a colour from both schemes with its two expected values, so a failure names the
  // colour and shows which theme is off.
  struct Row {
    const char* name;
    Color dark, light, wantDark, wantLight;
  } rows[] = {
      {"SubTitle", dark.SubTitle, light.SubTitle, Hex(0x7F7F7F), Hex(0x7F7F7F)},
      {"SubTitle2", dark.SubTitle2, light.SubTitle2, Hex(0x3F3F3F), Hex(0xBFBFBF)},
      {"TextOutline", dark.TextOutline, light.TextOutline, Hex(0x000000), Hex(0xFFFFFF)},
      {"BackgroundLighter", dark.BackgroundLighter, light.BackgroundLighter, Hex(0x191919), Hex(0xFFFFFF)},
      {"Divider", dark.Divider, light.Divider, Hex(0x323232), Hex(0xCCCCCC)},
      {"SidebarBackground", dark.SidebarBackground, light.SidebarBackground, Hex(0x000000), Hex(0xFFFFFF)},
      {"SidebarTitle", dark.SidebarTitle, light.SidebarTitle, Hex(0xFFFFFF), Hex(0x000000)},
      {"SidebarSubTitle", dark.SidebarSubTitle, light.SidebarSubTitle, Hex(0x7F7F7F), Hex(0x7F7F7F)},
      {"SidebarSubTitle2", dark.SidebarSubTitle2, light.SidebarSubTitle2, Hex(0x3F3F3F), Hex(0xBFBFBF)},
      {"SidebarBackgroundLighter", dark.SidebarBackgroundLighter, light.SidebarBackgroundLighter, Hex(0x191919),
       Hex(0xFFFFFF)},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.dark, r.wantDark) << r.name;
    EXPECT_EQ(r.light, r.wantLight) << r.name;
  }
}

TEST(ColorScheme, LoadingReadsTheSettingsAndTheMainWindow) {
  // The settings are shared by the whole test program, so they are put back at the end and the
  // scheme is loaded once more to match them.
  const qint64 savedTheme = Preferences::Theme, savedType = Preferences::ThemeDynamicType;
  // A reference, so the assignments below change the window state that LoadCurrentScheme reads.
  bool& fullScreen = ShellState::MainWindowFullScreen;
  fullScreen = false;
  Preferences::Theme = 1;
  // A placeholder picture: it has to be non-null here, or the check that loading drops it would
  // prove nothing.
  GlobalModule::pDropDownIndicator = Picture::Create(2, 2);
  ColorScheme::LoadCurrentScheme();
  EXPECT_FALSE(ColorScheme::ThemeIsDark);
  EXPECT_EQ(ColorScheme::Background, Hex(0xFFFFFF));
  EXPECT_EQ(ColorScheme::Divider, Hex(0xCCCCCC));
  EXPECT_EQ(GlobalModule::pDropDownIndicator, nullptr);  // redrawn in the new colours when next used
  EXPECT_EQ(ColorScheme::GetBorderColor(), ColorScheme::SidebarSubTitle);
  // The shared drop-down arrow is drawn in the loaded scheme's title colour.
  GlobalModule::RenderDropDownIndicator();
  ASSERT_TRUE(GlobalModule::pDropDownIndicator);
  // This point lies on the arrow itself, so it shows the title colour: black in the light scheme
  // here, white after the switch to full screen below.
  EXPECT_EQ(GlobalModule::pDropDownIndicator->Pixel(16, 2), Hex(0x000000));
  EXPECT_FALSE(GlobalModule::bDropDownIndicatorTheme);
  // Theme is still 1, so full screen alone causes the change to dark.
  fullScreen = true;  // entering full screen: dark
  ColorScheme::LoadCurrentScheme();
  EXPECT_TRUE(ColorScheme::ThemeIsDark);
  EXPECT_EQ(ColorScheme::Title, Hex(0xFFFFFF));
  EXPECT_EQ(GlobalModule::pDropDownIndicator, nullptr);
  GlobalModule::RenderDropDownIndicator();
  ASSERT_TRUE(GlobalModule::pDropDownIndicator);
  EXPECT_EQ(GlobalModule::pDropDownIndicator->Pixel(16, 2), Hex(0xFFFFFF));
  fullScreen = false;
  Preferences::Theme = savedTheme;
  Preferences::ThemeDynamicType = savedType;
  ColorScheme::LoadCurrentScheme();
}

// The channel weights are 0.30, 0.59 and 0.11. Pure green gives 0.59 * 255 = 150.45, cut to 150,
// which is 0x96; red's 76.5 becomes 76, not 77.
TEST(ColorScheme, GreyIsTheLuminanceTruncated) {
  EXPECT_EQ(ColorScheme::Grey(Hex(0xFF0000)), Hex(0x4C4C4C));  // 76.5
  EXPECT_EQ(ColorScheme::Grey(Hex(0x00FF00)), Hex(0x969696));  // 150.45
  EXPECT_EQ(ColorScheme::Grey(Hex(0x0000FF)), Hex(0x1C1C1C));  // 28.05
  EXPECT_EQ(ColorScheme::Grey(Hex(0x000000)), Hex(0x000000));
}

TEST(ColorScheme, BarBackIsAFreshGradientPerCall) {
  ColorScheme::ThemeIsDark = true;
  // A height of zero gives no picture, so callers have to allow for null.
  EXPECT_EQ(ColorScheme::GetBarBack(0), nullptr);
  const PicturePtr a = ColorScheme::GetBarBack(20);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Width(), 1);
  EXPECT_EQ(a->Height(), 20);
  EXPECT_EQ(a->Pixel(0, 0), Hex(0x757575));
  // The gradient darkens downwards: from 0x75 in the top row to below 0x35 in row 19, the last of
  // the 20.
  EXPECT_LT(a->Pixel(0, 19).red, 0x35);
  // The first picture is still held by a, so a different pointer means a new picture was made and
  // not a cached one handed out.
  EXPECT_NE(ColorScheme::GetBarBack(20), a);
  ColorScheme::ThemeIsDark = false;
  // The theme is read on each call, so changing the flag is enough to get the light gradient.
  EXPECT_EQ(ColorScheme::GetBarBack(20)->Pixel(0, 0), Hex(0xF4F4F4));
}

// Darkness in the mask becomes opacity: black gives the full title colour, white gives nothing. A
// null mask gives a null result.
TEST(ColorScheme, ThemeImageIsTheTitleColourShapedByTheMask) {
  EXPECT_EQ(ColorScheme::GetThemeImageFromMask(nullptr), nullptr);
  ColorScheme::Title = Hex(0x3366CC);
  // A new picture starts out white, so as a mask it must leave all 64 pixels fully transparent.
  PicturePtr white = Picture::Create(8, 8);
  const QImage clear = ColorScheme::GetThemeImageFromMask(white)->Composite();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(qAlpha(clear.pixel(x, y)), 0);
  // A bundle glyph: opaque where it is dark, clear around it.
  const PicturePtr play = _x_ControlPlay::ControlPlay();
  const QImage tinted = ColorScheme::GetThemeImageFromMask(play)->Composite();
  EXPECT_EQ(tinted.size(), QSize(play->Width(), play->Height()));
  // QColor built from a QRgb ignores alpha, so this compares the colour alone; transparency is
  // tested separately at the corner.
  EXPECT_EQ(QColor(tinted.pixel(play->Width() / 2, play->Height() / 2)), QColor(0x33, 0x66, 0xCC));
  EXPECT_EQ(qAlpha(tinted.pixel(1, 1)), 0);
  // A mask with an alpha channel: its transparent parts are transparent too.
  PicturePtr alpha = Picture::CreateAlpha(8, 8);
  // The one opaque black pixel on an otherwise transparent mask. It must come out with alpha 255,
  // while the untouched pixel at (5, 5) stays at 0.
  alpha->SetPixel(2, 2, Hex(0x000000));
  const QImage fromAlpha = ColorScheme::GetThemeImageFromMask(alpha)->Composite();
  EXPECT_EQ(qAlpha(fromAlpha.pixel(2, 2)), 255);
  EXPECT_EQ(qAlpha(fromAlpha.pixel(5, 5)), 0);
}

TEST(ColorScheme, BevelDrawsADarkRimWithALightLineInsideTheTop) {
  ColorScheme::ThemeIsDark = true;
  PicturePtr p = Picture::Create(60, 30);
  Graphics& g = p->Surface();
  // Black underneath makes the light line measurable: white at a quarter strength adds 255 / 4,
  // about 0x40.
  g.SetForeColor(Hex(0x000000));
  g.FillRect(0, 0, 60, 30);
  ColorScheme::DrawBevel(g, 8);
  g.End();
  EXPECT_EQ(p->Pixel(30, 0), Hex(0x222222));  // the rim along the top
  EXPECT_NEAR(p->Pixel(30, 1).red, 0x40, 3);  // white at a quarter over black, just inside
  EXPECT_EQ(p->Pixel(0, 20), Hex(0x222222));  // the rim down the left side
  // The bevel must leave the pen at width 1, or whatever is drawn next on this surface would get
  // thicker lines.
  EXPECT_EQ(g.PenWidth(), 1);
}

}  // namespace
