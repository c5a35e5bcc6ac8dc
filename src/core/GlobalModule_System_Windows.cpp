// The share of GlobalModule's system functions that works with the program's windows. Kept apart
// from the rest so that code without windows (the stand-in player uses the cache folder) links no
// widget library.
#include "core/GlobalModule_System.h"

#include <QApplication>
#include <QWidget>

namespace GlobalModule {

int GetScreenForWindow(const QWidget* window) {
  if (!window) return -1;
  const QRect g = window->isWindow() ? window->geometry() : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
  return GetScreenForBounds(g.left(), g.top(), g.width(), g.height(), ScreenAvailableAreas());
}

void BringCurrentProcessForward() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // A modal window (the kiosk password, a message) is the one waiting for the user: bringing the
  // window under it forward would hide it and take its keyboard.
  QWidget* target = QApplication::activeModalWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend() && !target; ++it) {
      if ((*it)->isVisible() && !((*it)->windowFlags() & Qt::Popup)) target = *it;
    }
  }
  if (!target) return;
  target->raise();
  target->activateWindow();
}

}  // namespace GlobalModule
