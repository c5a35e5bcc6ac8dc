// The main window's part in the animated change from one track to the next.
#include "mainwindow/winMain.h"

void winMain::tmrAutoFlip_Action(Timer* timer) {
  if (!isDoingAnimation() && tmrMouseDrag()->Mode() == Timer::ModeOff) StartAnimation_WithPreload();
}

void winMain::view_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

bool winMain::isDoingAnimation() { return bIsResizing || bDoingScaleAnimation; }

void winMain::StartAnimation_WithPreload() {}
