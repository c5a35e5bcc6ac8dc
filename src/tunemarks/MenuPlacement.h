#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a control-bar button's popup menu opens: under the button, or upwards from its top edge
// when less than `roomNeeded` pixels remain below it on the screen or the window is full screen,
// as a menu from a bar at the foot of the screen opens. A Tunemarks menu puts "Add Tunemark" at its
// end (`addAtEnd`) in full screen or with the mouse within the lowest 60 pixels of the screen, where
// the menu opens upwards. All in screen coordinates.
struct MenuPlacement {
  QPoint at;             // the menu's top-left corner, or its bottom-left one when `upwards`
  bool upwards = false;  // the menu stands above `at`, its foot on the button's top edge
  bool addAtEnd = false;

  static MenuPlacement Place(const QRect& button, const QRect& screenFrame, int roomNeeded, bool fullScreen, int mouseY);

  // The top-left corner of a menu of `menuSize` placed so. A menu given only the corner where it
  // opens would be moved up over its own button by the toolkit when it does not fit below it.
  QPoint TopLeftFor(const QSize& menuSize) const;
};

// The room each button's menu needs below it.
inline constexpr int kLinkMenuRoom = 37;
inline constexpr int kTunemarkMenuRoom = 36;
inline constexpr int kRecentMenuRoom = 280;
