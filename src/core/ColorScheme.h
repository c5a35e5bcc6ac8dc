#pragma once
#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;

// The program's theme: a light or dark pair of base colours chosen from the settings and the
// main window's full-screen state, the colours derived from the pair, and whether the theme is
// dark. Every painter reads these properties directly; only LoadCurrentScheme writes them, and a
// window shows a change when it next repaints.
namespace ColorScheme {

inline Color Background{};
inline Color Title{};
inline Color SubTitle{};
inline Color SubTitle2{};
inline Color TextOutline{};
inline Color BackgroundLighter{};
inline Color Divider{};
inline Color SidebarBackground{};
inline Color SidebarTitle{};
inline Color SidebarSubTitle{};
inline Color SidebarSubTitle2{};
inline Color SidebarBackgroundLighter{};
inline bool ThemeIsDark = false;

// Every property of the theme, as LoadCurrentScheme would set it.
struct Scheme {
  Color Background, Title, SubTitle, SubTitle2, TextOutline, BackgroundLighter, Divider;
  Color SidebarBackground, SidebarTitle, SidebarSubTitle, SidebarSubTitle2, SidebarBackgroundLighter;
  bool ThemeIsDark = false;
};
// The theme for the settings Theme and ThemeDynamicType and the main window's full-screen state:
// Theme 1 is light in the window and dark in full screen; Theme 2 is light only with
// ThemeDynamicType 2; everything else is dark.
Scheme SchemeFor(qint64 theme, qint64 themeDynamicType, bool mainWindowFullScreen);

// Recomputes the theme from Preferences.Theme, Preferences.ThemeDynamicType and the main window,
// and drops the cached drop-down arrow so it is drawn again in the new colours.
void LoadCurrentScheme();

// The grey of a colour's luminance: trunc(0.3 red + 0.59 green + 0.11 blue).
Color Grey(Color c);
Color GetBorderColor();
// A new 1-pixel-wide picture of `height` with the player bar's vertical gradient; none for 0.
PicturePtr GetBarBack(int height);
// A dark rim along the top and both sides of the whole surface, with a light translucent line
// just inside its top edge.
void DrawBevel(Graphics& g, int radius);
// A picture of the mask's size in the title colour, shaped by the mask (black opaque, white
// transparent, and a transparent part of the mask counts as white); none for none.
PicturePtr GetThemeImageFromMask(const PicturePtr& mask);

}  // namespace ColorScheme
