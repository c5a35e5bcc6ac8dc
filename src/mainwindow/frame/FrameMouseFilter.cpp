/*
 * Listens for mouse moves on the content area's descendants, converts them to content coordinates
 * and passes them to a callback without consuming them.
 */
#include "mainwindow/frame/FrameMouseFilter.h"

#include <QMouseEvent>
#include <utility>

#include "mainwindow/shared/WindowServices.h"
#include "platform/VarnoliteWindow.h"

FrameMouseFilter::FrameMouseFilter(WindowServices& window, std::function<void(int x, int y)> moved)
    : QObject(&window.Window()), w(window), moved_(std::move(moved)) {}

// Controls created after this call are not followed until it runs again.
void FrameMouseFilter::Watch() {
  for (QWidget* control : w.Content()->findChildren<QWidget*>()) {
    // Without tracking, Qt sends moves only while a button is down, and eventFilter skips those.
    control->setMouseTracking(true);
    control->removeEventFilter(this);
    control->installEventFilter(this);
  }
}

bool FrameMouseFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  auto* move = static_cast<QMouseEvent*>(event);
  auto* control = qobject_cast<QWidget*>(watched);
  // A move with a button held belongs to the control's own drag.
  if (!control || move->buttons() != Qt::NoButton || !w.Content()->isAncestorOf(control)) return false;
  const QPoint at = control->mapTo(w.Content(), move->position().toPoint());
  moved_(at.x(), at.y());
  return false;
}
