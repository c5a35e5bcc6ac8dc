/*
 * Derives the theme's colours from two settings and the full-screen state, and paints small pieces
 * with them. SchemeFor works the whole set out without writing shared state; LoadCurrentScheme
 * feeds it the current settings and copies the result into the namespace's properties. The border
 * colour, bar gradient, bevel and masked images read those properties when called, so
 * LoadCurrentScheme has to run before them.
 */
#include "core/ColorScheme.h"

#include <utility>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/Preferences.h"
#include "core/RetinaSupport.h"
#include "core/ShellState.h"
#include "platform/Graphics.h"

namespace ColorScheme {

namespace {

const Color kBlack = Color::FromHex(0x000000);
const Color kWhite = Color::FromHex(0xFFFFFF);

int Level(Color c) { return (c.red + c.green + c.blue) / 3; }

Color Mix(Color a, Color b, double x) { return GlobalModule::MixColors(a, b, x); }

}  // namespace

Scheme SchemeFor(qint64 theme, qint64 themeDynamicType, bool mainWindowFullScreen) {
  Scheme s;
  const bool light = theme == 1 && !mainWindowFullScreen;
  s.Background = light ? kWhite : kBlack;
  s.Title = light ? kBlack : kWhite;
  s.ThemeIsDark = Level(s.Background) < Level(s.Title);
  if (theme == 2 && themeDynamicType != 0) {
    // Theme 2 arrives here dark, because only theme 1 can start light; type 2 then swaps the pair
    // to black on white, in full screen too.
    if ((themeDynamicType == 1 && !s.ThemeIsDark) || (themeDynamicType == 2 && s.ThemeIsDark)) {
      s.ThemeIsDark = !s.ThemeIsDark;
      std::swap(s.Background, s.Title);
    }
  }
  // Mix weights its first colour by the share, so 0.75 leaves only a quarter of the title and
  // SubTitle2 is fainter than SubTitle.
  s.SubTitle = Mix(s.Background, s.Title, 0.5);
  s.SubTitle2 = Mix(s.Background, s.Title, 0.75);
  s.TextOutline = s.ThemeIsDark ? Mix(s.Background, kBlack, 0.75) : s.Background;
  s.BackgroundLighter = Mix(kWhite, s.Background, 0.1);
  s.Divider = Mix(s.Background, s.Title, 0.8);
  s.SidebarBackground = Grey(s.Background);
  s.SidebarTitle = s.ThemeIsDark ? kWhite : kBlack;
  s.SidebarSubTitle = Mix(s.SidebarBackground, s.SidebarTitle, 0.5);
  s.SidebarSubTitle2 = Mix(s.SidebarBackground, s.SidebarTitle, 0.75);
  s.SidebarBackgroundLighter = Mix(kWhite, s.SidebarBackground, 0.1);
  return s;
}

void LoadCurrentScheme() {
  const Scheme s = SchemeFor(Preferences::Theme, Preferences::ThemeDynamicType, ShellState::MainWindowFullScreen);
  // RenderDropDownIndicator keeps a cached arrow while ThemeIsDark is unchanged, so clearing the
  // pointer is what forces a fresh one after each load.
  GlobalModule::pDropDownIndicator = nullptr;
  Background = s.Background;
  Title = s.Title;
  ThemeIsDark = s.ThemeIsDark;
  SubTitle = s.SubTitle;
  SubTitle2 = s.SubTitle2;
  TextOutline = s.TextOutline;
  BackgroundLighter = s.BackgroundLighter;
  Divider = s.Divider;
  SidebarBackground = s.SidebarBackground;
  SidebarTitle = s.SidebarTitle;
  SidebarSubTitle = s.SidebarSubTitle;
  SidebarSubTitle2 = s.SidebarSubTitle2;
  SidebarBackgroundLighter = s.SidebarBackgroundLighter;
}

Color Grey(Color c) {
  // The fraction is cut off, not rounded: pure red gives 0.3 x 255 = 76.5, hence 76.
  const int v = int(0.3 * c.red + 0.59 * c.green + 0.11 * c.blue);
  return Color::Rgb(v, v, v);
}

Color GetBorderColor() { return SidebarSubTitle; }

PicturePtr GetBarBack(int height) {
  const bool dark = ThemeIsDark;
  return ImagePlayEffectsLibrary::GradientWipe(
      1, height, true, {Color::FromHex(dark ? 0x757575 : 0xF4F4F4), Color::FromHex(dark ? 0x2E2E2E : 0xE7E7E7)});
}

void DrawBevel(Graphics& g, int radius) {
  const int m = RetinaSupport::GetRetinaMultiple(g);
  const int w = g.Width(), h = g.Height();
  g.SetPenSize(m);
  g.SetForeColor(Color::Rgb(255, 255, 255, ThemeIsDark ? 0xBF : 0x7F));
  // Starting at m with height h + 2m puts the bottom edge at h + 3m, below the surface, so it does
  // not show.
  g.DrawRoundRect(0, m, w, h + 2 * m, radius, radius);
  g.SetPenSize(2 * m);
  g.SetForeColor(Color::FromHex(ThemeIsDark ? 0x222222 : 0x777777));
  // Drawn second, so the opaque rim covers the light line where they overlap.
  g.DrawRoundRect(-m, -m, w + 2 * m, h + 2 * m, radius, radius);
  g.SetPenSize(1);
}

PicturePtr GetThemeImageFromMask(const PicturePtr& mask) {
  if (!mask) return nullptr;
  PicturePtr p = GlobalModule::NewPictureSafe(mask->Width(), mask->Height(), 32);
  if (!p) return nullptr;
  Graphics& g = p->Surface();
  g.SetForeColor(Title);
  g.FillRect(0, 0, p->Width(), p->Height());
  g.End();
  // Drawn over white, so a mask picture with transparent parts counts them as transparent.
  Graphics& m = p->Mask()->Surface();
  m.SetForeColor(kWhite);
  m.FillRect(0, 0, p->Width(), p->Height());
  m.DrawPicture(mask, 0, 0);
  m.End();
  return p;
}

}  // namespace ColorScheme
