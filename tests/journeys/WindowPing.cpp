#include "journeys/WindowPing.h"

#include <poll.h>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <X11/Xlib.h>

WindowPing::WindowPing(const QString& display) {
  x_ = XOpenDisplay(display.toLatin1().constData());
  if (!x_) return;
  // A window that goes between two requests is not this helper's error to report.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  root_ = DefaultRootWindow(x_);
  protocols_ = XInternAtom(x_, "WM_PROTOCOLS", False);
  ping_ = XInternAtom(x_, "_NET_WM_PING", False);
  // The answer goes to the root window with the masks a window manager listens with; a client
  // that selects either notify mask there receives it too.
  XSelectInput(x_, root_, StructureNotifyMask | SubstructureNotifyMask);
  XSync(x_, False);
}

WindowPing::~WindowPing() {
  if (x_) XCloseDisplay(x_);
}

qint64 WindowPing::RoundTripMs(const QString& window, int timeoutMs) {
  bool ok = false;
  const unsigned long target = window.toULong(&ok);
  if (!x_ || !ok) return -1;
  // Each ping carries its own stamp, so a late answer to an earlier one is not taken for it.
  const unsigned long stamp = ++stamp_;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = protocols_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(ping_);
  event.xclient.data.l[1] = long(stamp);
  event.xclient.data.l[2] = long(target);
  QElapsedTimer clock;
  clock.start();
  XSendEvent(x_, target, False, NoEventMask, &event);
  XFlush(x_);
  return WaitForAnswer(stamp, timeoutMs) ? clock.elapsed() : -1;
}

bool WindowPing::WaitForAnswer(unsigned long stamp, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    while (XPending(x_) > 0) {
      XEvent event;
      XNextEvent(x_, &event);
      if (event.type == ClientMessage && event.xclient.message_type == protocols_ &&
          (unsigned long)(event.xclient.data.l[0]) == ping_ && (unsigned long)(event.xclient.data.l[1]) == stamp)
        return true;
    }
    const qint64 left = deadline.remainingTime();
    if (left <= 0) return false;
    pollfd connection{ConnectionNumber(x_), POLLIN, 0};
    ::poll(&connection, 1, int(left));
  }
}
