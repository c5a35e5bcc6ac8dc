#include "platform/KeyboardHandBack.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/WindowManagerCheck.h"

namespace {

// Menus, tooltips and the like never take the keyboard from a window, so their closing returns
// nothing.
bool HoldsTheKeyboardWhenShown(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return !widget->testAttribute(Qt::WA_ShowWithoutActivating);
  }
}

QWidget* Shown(QWidget* widget) { return widget && widget->isVisible() ? widget : nullptr; }

}  // namespace

KeyboardHandBack& KeyboardHandBack::Instance() {
  static KeyboardHandBack* instance = new KeyboardHandBack;
  return *instance;
}

void KeyboardHandBack::Follow(std::function<QWidget*()> mainWindow) {
  mainWindow_ = std::move(mainWindow);
  if (following_ || !qApp) return;
  following_ = true;
  qApp->installEventFilter(this);
}

QWidget* KeyboardHandBack::Heir(QWidget* closed) const {
  QWidget* main = mainWindow_ ? mainWindow_() : nullptr;
  if (closed == main) return nullptr;
  if (QWidget* modal = Shown(QApplication::activeModalWidget()); modal && modal != closed) return modal;
  if (QWidget* parent = closed && closed->parentWidget() ? Shown(closed->parentWidget()->window()) : nullptr) {
    return parent;
  }
  return Shown(main);
}

bool KeyboardHandBack::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!HoldsTheKeyboardWhenShown(widget)) return false;
  // Once the window is off the screen and the toolkit has seen where the keyboard went.
  QTimer::singleShot(0, this, [this, closed = QPointer<QWidget>(widget)] { HandOn(closed); });
  return false;
}

void KeyboardHandBack::HandOn(const QPointer<QWidget>& closed) {
  // A window that holds the keyboard keeps it: the closed one had not, or the keyboard has moved on.
  if (QWidget* active = Shown(QApplication::activeWindow()); active && active != closed) return;
  if (WindowManagerCheck::Running()) return;
  QWidget* heir = Heir(closed);
  if (!heir) return;
  heir->raise();
  heir->activateWindow();
}
