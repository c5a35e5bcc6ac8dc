// The volume button and its AirPlay drop-down: opening it above the button, the see-through
// catcher that closes it on a click elsewhere in the window, closing it on every other occasion,
// and the window's hidden volume slider.
#include <QGuiApplication>

#include "airplay/airplayMenuContainer.h"
#include "bridge/iTunesAccessManager.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "core/ColorScheme.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/PointerKeys.h"

bool PlayerBar::ContextualClickNow() {
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  const Qt::MouseButton button = buttons.testFlag(Qt::RightButton) ? Qt::RightButton : Qt::LeftButton;
  return PointerKeys::IsContextualClick(button, PointerKeys::HeldModifiers());
}

// The button shows pressed for as long as the drop-down is open, and through the access check.
bool PlayerBar::cVolumeButton_MouseDown(cImageButton* control, int x, int y) {
  control->Pressed = true;
  control->ReDraw();
  if (!iTunesAccessManager::CanAccess(QString())) {
    control->Pressed = false;
    control->ReDraw();
    return true;
  }
  if (airplayMenuContainer1()->isVisible()) {
    HideVolumeMenu();
    return true;
  }
  AlignAirPlayMenu();
  ShowAirPlayPanel();
  cnvAirPlayMenuBackClick()->setVisible(true);
  // Above every other control, the panel above the catcher.
  cnvAirPlayMenuBackClick()->raise();
  airplayMenuContainer1()->raise();
  return true;
}

// The panel opens itself: it shows, reads the speakers and watches the mouse.
void PlayerBar::ShowAirPlayPanel() { airplayMenuContainer1()->ShowNow(); }

// The panel opens upwards from the button's top edge; a panel that grows keeps its bottom there.
void PlayerBar::AlignAirPlayMenu() {
  QWidget* panel = airplayMenuContainer1();
  const QRect button = ControlDesign::WindowRect(cVolumeButton(), w.Content());
  const int margin = ColorScheme::ThemeIsDark ? 0 : 1;
  const int left = std::max(button.left(), margin);
  ControlDesign::PlaceInWindowCoordinates(panel, w.Content(),
                                          QRect(left, button.top() - panel->height(), panel->width(), panel->height()));
  ControlDesign::PlaceInWindowCoordinates(cnvAirPlayMenuBackClick(), w.Content(), w.Content()->rect());
}

// Closing takes the panel, the catcher and the button's pressed look together; on a closed panel
// it does nothing, so the several ways of closing may overlap.
void PlayerBar::HideVolumeMenu() {
  QWidget* panel = airplayMenuContainer1();
  if (panel->isHidden()) return;
  panel->setVisible(false);
  cnvAirPlayMenuBackClick()->setVisible(false);
  cVolumeButton()->Pressed = false;
  cVolumeButton()->ReDraw();
}

bool PlayerBar::MouseWithinControl(const QWidget* control) const {
  const QPoint at = FramePointer::Position() - w.Content()->mapToGlobal(QPoint(0, 0));
  const QRect r = ControlDesign::WindowRect(control, w.Content());
  return r.left() <= at.x() && at.x() <= r.left() + r.width() && r.top() <= at.y() && at.y() <= r.top() + r.height();
}

// The press is claimed either way: it reaches no other control of the window.
bool PlayerBar::cnvAirPlayMenuBackClick_MouseDown(Canvas* control, int x, int y) {
  if (!MouseWithinControl(airplayMenuContainer1())) HideVolumeMenu();
  return true;
}

void PlayerBar::cnvAirPlayMenuBackClick_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void PlayerBar::airplayMenuContainer1_Resized(airplayMenuContainer* control) { AlignAirPlayMenu(); }

// The slider only records the player's volume (set disabled from each status); the volume
// itself changes through the drop-down's sliders and the volume keys.
void PlayerBar::cVolumeSlider_ValueChanged(cScalingSlider* control) {}
