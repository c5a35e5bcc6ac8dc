#pragma once
#include <QString>

struct _XDisplay;

// Asks a window the question a window manager asks to find out whether a program still answers
// (the _NET_WM_PING client message) and times the answer. A Qt program answers it from its window
// thread's event loop, so the round trip is how long that loop takes to come round: a window that
// waits on something (a stopped player, a slow server) answers late or not at all.
//
// Xlib stays out of this header: its macros clash with Qt's names.
class WindowPing {
 public:
  // Opens its own connection to `display` (":N").
  explicit WindowPing(const QString& display);
  ~WindowPing();
  WindowPing(const WindowPing&) = delete;
  WindowPing& operator=(const WindowPing&) = delete;

  bool Ready() const { return x_ != nullptr; }
  // Pings `window` (an X window id as xdotool prints it) and waits for its answer: the milliseconds
  // it took, or -1 when none came within `timeoutMs`.
  qint64 RoundTripMs(const QString& window, int timeoutMs);

 private:
  bool WaitForAnswer(unsigned long stamp, int timeoutMs);

  _XDisplay* x_ = nullptr;
  unsigned long root_ = 0;
  unsigned long protocols_ = 0, ping_ = 0;
  unsigned long stamp_ = 1;
};
