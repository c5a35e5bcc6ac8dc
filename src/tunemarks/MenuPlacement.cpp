#include "tunemarks/MenuPlacement.h"

namespace {

constexpr int kBottomZone = 60;

}  // namespace

MenuPlacement MenuPlacement::Place(const QRect& button, const QRect& screenFrame, int roomNeeded, bool fullScreen,
                                   int mouseY) {
  MenuPlacement placement;
  const int screenBottom = screenFrame.top() + screenFrame.height();
  int y = button.top() + button.height();
  if (screenBottom - y < roomNeeded || fullScreen) {
    y = button.top();
    placement.upwards = true;
  }
  placement.at = QPoint(button.left(), y);
  placement.addAtEnd = fullScreen || screenBottom - kBottomZone < mouseY;
  return placement;
}

QPoint MenuPlacement::TopLeftFor(const QSize& menuSize) const {
  return upwards ? QPoint(at.x(), at.y() - menuSize.height()) : at;
}
