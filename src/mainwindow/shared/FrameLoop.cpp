#include "mainwindow/shared/FrameLoop.h"

#include <QCoreApplication>

#include "mainwindow/shared/WindowServices.h"
#include "platform/Clock.h"

namespace FrameLoop {

qint64 Start() { return Now ? Now() : Ticks(); }

qint64 TicksNow(qint64 t0, int frame) {
  if (Now) return Now();
  if (Clock::IsManual()) return t0 + frame;
  return Ticks();
}

bool Run(const QPointer<QWidget>& window, bool processEvents, qint64 t0, const std::function<bool(qint64 now)>& frame) {
  for (int n = 0;; ++n) {
    const bool last = frame(n == 0 ? t0 : TicksNow(t0, n));
    // Timers and clicks run here, the cooperative threads among them; any of them may close the
    // window or quit.
    if (processEvents) QCoreApplication::processEvents();
    if (AfterFrame) AfterFrame();
    if (!window || WindowServices::ApplicationQuitting()) return false;
    if (last) return true;
  }
}

}  // namespace FrameLoop
