/*
 * Resumes the waiting coroutines, taking the list out first so that one that waits again joins a
 * fresh list.
 */
#include "platform/IdleGate.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

void IdleGate::WakeWaiters() {
  for (const std::coroutine_handle<> waiting : std::exchange(waiting_, {})) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(
          app, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    } else {
      waiting.resume();
    }
  }
}
