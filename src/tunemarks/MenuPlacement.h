#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a control-bar button's popup menu opens: under the button, or upwards from its top edge
// when less than `roomNeeded` pixels remain below it on the screen or the window is full screen,
// as a menu from a bar at the foot of the screen opens. A menu taller than the room below its
// button opens upwards too, wherever the bar stands: the toolkit would otherwise push it up over
// its own button. A Tunemarks menu puts "Add Tunemark" at its end (`addAtEnd`) in full screen or
// with the mouse within the lowest 60 pixels of the screen, where the menu opens upwards. All in
// screen coordinates.
struct MenuPlacement {
  QPoint at;             // the menu's top-left corner, or its bottom-left one when `upwards`
  bool upwards = false;  // the menu stands above `at`, its foot on the button's top edge
  bool addAtEnd = false;

  static MenuPlacement Place(const QRect& button, const QRect& screenFrame, int roomNeeded, bool fullScreen,
                             int mouseY);
  // The whole frame of the screen that holds `window` (not only its free area), as
  // GlobalModule::GetScreenForWindow picks it.
  static QRect ScreenFrameOf(const QWidget* window);

  // Whether a menu of `menuSize` opens upwards: as `upwards` says, or when it does not fit below
  // its button and there is more room above. One that fits neither way goes where it is cut least.
  bool OpensUpwards(const QSize& menuSize) const;
  // The top-left corner of a menu of `menuSize` placed so.
  QPoint TopLeftFor(const QSize& menuSize) const;

 private:
  QRect button_;
  int screenTop_ = 0;
  int screenBottom_ = 0;  // the first row below the screen
};

// The room each button's menu needs below it.
inline constexpr int kLinkMenuRoom = 37;
inline constexpr int kTunemarkMenuRoom = 36;
inline constexpr int kRecentMenuRoom = 280;
