#include "platform/VarnoliteWindow.h"

#include <QEvent>

VarnoliteWindow::VarnoliteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

bool VarnoliteWindow::event(QEvent* e) {
  // Qt may repeat an activation event for a window that is already active; the program's
  // handlers expect one Activate per activation, so only changes are passed on.
  if (e->type() == QEvent::WindowActivate && !active_) {
    active_ = true;
    Q_EMIT Activate();
  } else if (e->type() == QEvent::WindowDeactivate && active_) {
    active_ = false;
    Q_EMIT Deactivate();
  }
  return QWidget::event(e);
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_VarnoliteWindow.cpp"
