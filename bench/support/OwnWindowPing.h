#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "journeys/PingThroughout.h"
#include "journeys/WindowPing.h"

// A small window of this program that a thread pings as a window manager does (the _NET_WM_PING
// question): the program answers from its window thread's event loop, so the longest unanswered
// ping is the longest that thread was held. Needs an X server: run the benchmark under
// `xvfb-run -a` with QT_QPA_PLATFORM=xcb; elsewhere Ready() is false.
class OwnWindowPing {
 public:
  OwnWindowPing();
  bool Ready() const { return ready_; }
  // Pings until Stop(); the longest round trip since Start().
  void Start();
  LongestPing Stop();

 private:
  QWidget window_;
  std::unique_ptr<WindowPing> ping_;
  std::unique_ptr<PingThroughout> pings_;
  bool ready_ = false;
};
