/*
 * Answers the frame's questions from constants and arguments, without touching a window. The table
 * of panes is the one source of valid pane numbers, and PaneToOpen checks a stored number against
 * it. FittedHeight and PlaceBottomControls rely on the same set of margins, so a change to one
 * margin must be weighed against the others.
 */
#include "prefs/PrefsFrameRules.h"

#include <algorithm>

#include "core/BundlePictures.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace PrefsFrameRules {

std::span<const ToolbarItem> ToolbarItems() {
  // Static, because the returned span points into this array. The pane numbers are page indexes
  // and do not follow the toolbar's order.
  static constexpr ToolbarItem items[] = {{"General", 0, _x_ToolbarGeneral::ToolbarGeneral},
                                          {"Browser", 4, BrowserIcon},
                                          {"Virtual DJ", 2, _x_ToolbarDJ::ToolbarDJ},
                                          {"Kiosk", 3, _x_ToolbarKiosk::ToolbarKiosk},
                                          {"Presentation", 1, _x_ToolbarTransition::ToolbarTransition},
                                          {"Network", 6, _x_ToolbarNetwork::ToolbarNetwork},
                                          {"Advanced", 5, _x_ToolbarAdvanced::ToolbarAdvanced}};
  return items;
}

PicturePtr BrowserIcon() {
  PicturePtr icon = GlobalModule::NewPictureSafe(64, 64, 32);
  if (!icon) return nullptr;
  icon->Surface().SetForeColor(Color::Rgb(0, 0, 0));
  icon->Surface().FillRect(0, 0, 64, 64);
  // The glyph is black on white, and white in a mask is clear: the icon is the glyph in black.
  if (PicturePtr glyph = _x_LargeSearch::LargeSearch()) {
    icon->Mask()->Surface().DrawPicture(glyph, 0, 0, 64, 64, 0, 0, glyph->Width(), glyph->Height());
  }
  return icon;
}

int PaneToOpen(qint64 stored) {
  const auto items = ToolbarItems();
  // Compared in 64 bits before the cast: 4294967297 matches no pane, while cut to int first it
  // could pass for 1.
  const bool pane = std::any_of(items.begin(), items.end(), [&](const ToolbarItem& i) { return i.pane == stored; });
  return pane ? int(stored) : 0;
}

int LoadCode(int page, bool presentationExpanded) {
  if (page != kPresentationPage) return page;
  return presentationExpanded ? kPresentationExpanded : kPresentationCollapsed;
}

int FittedHeight(int viewTop, const QList<int>& bottoms) {
  int bottom = viewTop;
  for (int b : bottoms) bottom = std::max(bottom, b);
  // A lowest control ending at 300 gives a height of 375, which puts the separator at 315. Without
  // controls the height is viewTop + 75.
  return bottom + kBottomMargin;
}

BottomPlaces PlaceBottomControls(int height) {
  const int buttonsTop = height - kButtonsAboveBottom;
  return {height - kSeparatorAboveBottom, buttonsTop, buttonsTop + kWheelBelowButtonTop};
}

}  // namespace PrefsFrameRules
