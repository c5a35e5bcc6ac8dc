#pragma once
#include <QList>
#include <QString>
#include <span>

#include "platform/Picture.h"

// The rules of the preferences window's frame as plain values: which pane a stored number opens,
// which pane code a page is filled under, and how high the window is for the controls on view.
namespace PrefsFrameRules {

// Pages of `view`: one per pane of ToolbarItems(); the page after the last exists but holds nothing.
constexpr int kPresentationPage = 1;
// The Presentation pane's codes with its sections collapsed and expanded.
constexpr int kPresentationCollapsed = 21;
constexpr int kPresentationExpanded = 31;

// Room below the lowest control of a page for the separator and the buttons, and their places
// counted up from the window's bottom edge.
constexpr int kBottomMargin = 75;
constexpr int kSeparatorAboveBottom = 60;
constexpr int kButtonsAboveBottom = 40;
constexpr int kWheelBelowButtonTop = 2;

// The panes, one row each, in the toolbar's order: caption, the page each shows and its icon. A
// new pane is a row here, its page of controls and its steps (PrefsPaneSteps.cpp).
struct ToolbarItem {
  const char* caption;
  int pane;
  PicturePtr (*icon)();
};
std::span<const ToolbarItem> ToolbarItems();
// The Browser pane's icon: the search glyph in black.
PicturePtr BrowserIcon();

// The pane to open for a stored pane number. Only the panes open: anything else (an edited
// settings file, the empty page after the last) opens General.
int PaneToOpen(qint64 stored);

// The pane code `page` is filled under; only the Presentation page has two.
int LoadCode(int page, bool presentationExpanded);

// The window's height for a page whose visible controls end at `bottoms` (window coordinates),
// with `view` starting at `viewTop`.
int FittedHeight(int viewTop, const QList<int>& bottoms);

// Tops of the bottom controls for a window `height` high.
struct BottomPlaces {
  int separatorTop;
  int buttonsTop;
  int wheelTop;
};
BottomPlaces PlaceBottomControls(int height);

}  // namespace PrefsFrameRules
