#include "platform/ModalKeyboardWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ModalKeyboardWait {

namespace {

bool HasTheKeyboard(const QWidget& window) {
  return window.windowHandle() && QGuiApplication::focusWindow() == window.windowHandle();
}

}  // namespace

bool ShowAndWait(QWidget& window, int longestWaitMs) {
  // Input already read was addressed while nothing blocked its window: it goes there now (where a
  // key guard can keep it), not to a blocked window after the showing.
  QCoreApplication::processEvents();
  window.show();
  if (HasTheKeyboard(window)) return true;
  QEventLoop loop;
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [&] {
    if (HasTheKeyboard(window)) loop.quit();
  });
  QTimer::singleShot(longestWaitMs, &loop, &QEventLoop::quit);
  // Closed meanwhile (a quit dismisses every modal window): nothing to wait for.
  QObject::connect(window.windowHandle(), &QWindow::visibleChanged, &loop, [&](bool visible) {
    if (!visible) loop.quit();
  });
  // The window system's own events (the window mapped, the keyboard given to it) go on; the user's
  // input is left unread, in order, until the loop ends.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return HasTheKeyboard(window);
}

}  // namespace ModalKeyboardWait
