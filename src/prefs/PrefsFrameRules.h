#pragma once
#include <QList>
#include <QString>
#include <span>

// The rules of the preferences window's frame as plain values: which pane a stored number opens,
// which pane code a page is filled under, and how high the window is for the controls on view.
namespace PrefsFrameRules {

// Pages of `view`: 0 General, 1 Presentation, 2 Virtual DJ, 3 Kiosk, 4 Browser, 5 Advanced,
// 6 Network; page 7 exists but holds nothing.
constexpr int kPresentationPage = 1;
constexpr int kLastPanePage = 6;
// The Presentation pane's codes with its sections collapsed and expanded.
constexpr int kPresentationCollapsed = 21;
constexpr int kPresentationExpanded = 31;

// Room below the lowest control of a page for the separator and the buttons, and their places
// counted up from the window's bottom edge.
constexpr int kBottomMargin = 75;
constexpr int kSeparatorAboveBottom = 60;
constexpr int kButtonsAboveBottom = 40;
constexpr int kWheelBelowButtonTop = 2;

// The toolbar's items in their order: caption and the page each shows.
struct ToolbarItem {
  const char* caption;
  int pane;
};
std::span<const ToolbarItem> ToolbarItems();

// The pane to open for a stored pane number. Only the seven panes open: anything else (an edited
// settings file, the empty eighth page) opens General.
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
