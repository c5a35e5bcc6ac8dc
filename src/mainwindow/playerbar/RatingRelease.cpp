/*
 * Reports mouse releases on the watched object to a callback and lets the event travel on.
 */
#include "mainwindow/playerbar/RatingRelease.h"

#include <QMouseEvent>

// The watched object is also the parent, so it deletes this filter.
RatingRelease::RatingRelease(QObject* watched, Released released) : QObject(watched), released_(std::move(released)) {
  watched->installEventFilter(this);
}

bool RatingRelease::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && released_) {
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    released_(p.x(), p.y());
  }
  return false;
}
