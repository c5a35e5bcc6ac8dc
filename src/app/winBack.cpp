#include "app/winBack.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "app/App.h"
#include "platform/CarbonWindowAttributes.h"
#include "platform/HIWindow.h"
#include "platform/KeyText.h"

winBack::winBack() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The main window is to be the active one; a backdrop becomes active only when clicked.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QString());
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(300, 300);
  setMouseTracking(true);
  Open();
}

void winBack::Open() {
  CarbonWindowAttributes::Attribute(this, CarbonWindowAttributes::kNoTitleBar, true);
  CarbonWindowAttributes::Attribute(this, CarbonWindowAttributes::kNoShadow, true);
  // Stays visible while another program is in front.
  CarbonWindowAttributes::Attribute(this, CarbonWindowAttributes::kHideOnSuspend, false);
  HIWindow::HIWindowChangeAttributes(this, {0}, {HIWindow::kBitInWindowMenu});
  UpdateOptionalAttributes();
  setCursor(Qt::BlankCursor);
}

void winBack::UpdateOptionalAttributes() {
  HIWindow::HIWindowChangeAvailability(this, HIWindow::kAvailabilityHiddenFromOverview, 0);
}

void winBack::PlaceOn(QScreen* screen) {
  if (!screen) return;
  const QRect area = screen->geometry();
  resize(area.size());
  move(area.topLeft());
}

bool winBack::event(QEvent* e) {
  // Made active without a click (the window manager's own switching): the main window comes
  // forward. A click is left to the press, which every window manager delivers, while not every
  // one makes a clicked backdrop the active window (openbox does not), and one that does may do
  // it before or after the press.
  if (e->type() == QEvent::WindowActivate && QGuiApplication::mouseButtons() == Qt::NoButton) PassClick(false);
  return QWidget::event(e);
}

void winBack::mousePressEvent(QMouseEvent* e) {
  const bool contextual =
      e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && e->modifiers().testFlag(Qt::MetaModifier));
  PassClick(contextual);
  e->accept();
}

void winBack::PassClick(bool contextual) {
  // A backdrop that has been closed already passes nothing on.
  if (!isVisible() || !App::Exists()) return;
  if (contextual)
    App::Instance().Seams().mainWindow->OpenCMM(-1, -1);
  else
    App::Instance().Seams().mainWindow->Show();
}

void winBack::keyPressEvent(QKeyEvent* e) {
  if (App::Exists() && App::Instance().Seams().mainWindow->HandleKeyDown(KeyText(*e))) return;
  QWidget::keyPressEvent(e);
}

void winBack::mouseMoveEvent(QMouseEvent* e) {
  PointerAt(static_cast<int>(e->position().y()));
  QWidget::mouseMoveEvent(e);
}

// The bottom row of the main screen's backdrop calls the desktop's panels back; leaving it hides
// them again. The mode changes once on entering and once on leaving the row.
void winBack::PointerAt(int y) {
  if (iOnScreen != 0 || !App::Exists()) return;
  App& app = App::Instance();
  if (app.KioskMode) return;
  const bool onBottomRow = y > height() - 2;
  if (onBottomRow == app.UIModeShowAll) return;
  app.UIModeShowAll = onBottomRow;
  app.UpdateUIMode();
}
