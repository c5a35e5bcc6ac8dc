#pragma once
#include <QPoint>
#include <QRect>

// Where a control-bar button's popup menu opens: under the button, or from its top edge when less
// than `roomNeeded` pixels remain below it on the screen or the window is full screen. A Tunemarks
// menu puts "Add Tunemark" at its end (`addAtEnd`) in full screen or with the mouse within the
// lowest 60 pixels of the screen, where the menu opens upwards. All in screen coordinates.
struct MenuPlacement {
  QPoint at;
  bool addAtEnd = false;

  static MenuPlacement Place(const QRect& button, const QRect& screenFrame, int roomNeeded, bool fullScreen, int mouseY);
};

// The room each button's menu needs below it.
inline constexpr int kLinkMenuRoom = 37;
inline constexpr int kTunemarkMenuRoom = 36;
inline constexpr int kRecentMenuRoom = 280;
