#include "platform/QuietMoment.h"

#include <QAbstractEventDispatcher>
#include <QThread>

QuietMoment::QuietMoment(std::function<void()> task) : task_(std::move(task)) {
  stretch_.setSingleShot(true);
  stretch_.setInterval(kStretchMs);
  QObject::connect(&stretch_, &QTimer::timeout, &context_, [this] { StretchEnded(); });
  // Each pass of the loop says it is awake once; a loop that sleeps through the stretch says so
  // only when the stretch's own timer wakes it.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread())) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &context_, [this] { ++turns_; });
  }
}

void QuietMoment::Request() {
  if (!stretch_.isActive()) StartStretch();
}

void QuietMoment::StartStretch() {
  turns_ = 0;
  stretch_.start();
}

void QuietMoment::StretchEnded() {
  if (turns_ > kMostTurns) return StartStretch();
  task_();
}
