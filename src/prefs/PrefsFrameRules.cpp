#include "prefs/PrefsFrameRules.h"

#include <algorithm>

namespace PrefsFrameRules {

std::span<const ToolbarItem> ToolbarItems() {
  static constexpr ToolbarItem items[] = {{"General", 0}, {"Browser", 4},      {"Virtual DJ", 2}, {"Kiosk", 3},
                                          {"Presentation", 1}, {"Network", 6}, {"Advanced", 5}};
  return items;
}

int PaneToOpen(qint64 stored) { return stored >= 0 && stored <= kLastPanePage ? int(stored) : 0; }

int LoadCode(int page, bool presentationExpanded) {
  if (page != kPresentationPage) return page;
  return presentationExpanded ? kPresentationExpanded : kPresentationCollapsed;
}

int FittedHeight(int viewTop, const QList<int>& bottoms) {
  int bottom = viewTop;
  for (int b : bottoms) bottom = std::max(bottom, b);
  return bottom + kBottomMargin;
}

BottomPlaces PlaceBottomControls(int height) {
  const int buttonsTop = height - kButtonsAboveBottom;
  return {height - kSeparatorAboveBottom, buttonsTop, buttonsTop + kWheelBelowButtonTop};
}

}  // namespace PrefsFrameRules
