/*
 * Works out where a button's menu opens, in two stages. Place decides from the screen, the button
 * and a fixed room before the menu's size is known, and keeps the button and screen edges.
 * OpensUpwards and TopLeftFor then use those edges with the real size, so they need a placement
 * made by Place.
 */
#include "tunemarks/MenuPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/GlobalModule_System.h"

namespace {

constexpr int kBottomZone = 60;

// The whole frame of a screen, in the order the screen index of GetScreenForWindow counts: the
// primary screen first.
QRect ScreenFrame(int index) {
  if (GlobalModule::ScreensOverride) {
    const QList<QRect> screens = GlobalModule::ScreensOverride();
    return index >= 0 && index < screens.size() ? screens[index] : QRect();
  }
  QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) {
    // Removed and put back in front, so the primary screen is first without being counted twice.
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  return index >= 0 && index < screens.size() ? screens[index]->geometry() : QRect();
}

}  // namespace

MenuPlacement MenuPlacement::Place(const QRect& button, const QRect& screenFrame, int roomNeeded, bool fullScreen,
                                   int mouseY) {
  MenuPlacement placement;
  placement.button_ = button;
  placement.screenTop_ = screenFrame.top();
  // Top plus height, because QRect::bottom() is one less: a screen from 0 with height 1080 gives
  // 1080, not 1079.
  placement.screenBottom_ = screenFrame.top() + screenFrame.height();
  int y = button.top() + button.height();
  // With that screen, a button at 1040 of height 20 leaves 1080 - 1060 = 20 pixels, less than 37,
  // so the menu stands on 1040.
  if (placement.screenBottom_ - y < roomNeeded || fullScreen) {
    y = button.top();
    placement.upwards = true;
  }
  placement.at = QPoint(button.left(), y);
  placement.addAtEnd = fullScreen || placement.screenBottom_ - kBottomZone < mouseY;
  return placement;
}

QRect MenuPlacement::ScreenFrameOf(const QWidget* window) {
  return ScreenFrame(GlobalModule::GetScreenForWindow(window));
}

bool MenuPlacement::OpensUpwards(const QSize& menuSize) const {
  if (upwards) return true;
  const int below = screenBottom_ - (button_.top() + button_.height());
  const int above = button_.top() - screenTop_;
  return menuSize.height() > below && above > below;
}

QPoint MenuPlacement::TopLeftFor(const QSize& menuSize) const {
  if (!OpensUpwards(menuSize)) return QPoint(button_.left(), button_.top() + button_.height());
  return QPoint(button_.left(), button_.top() - menuSize.height());
}
