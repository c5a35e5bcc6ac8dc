#include "support/OwnWindowPing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <atomic>
#include <thread>

OwnWindowPing::OwnWindowPing() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  window_.setWindowTitle(QStringLiteral("ping"));
  window_.resize(64, 64);
  window_.show();
  ping_ = std::make_unique<WindowPing>(qEnvironmentVariable("DISPLAY"));
  if (!ping_->Ready()) return;
  // The window is on the server once a first ping comes back.
  const QString id = QString::number(window_.winId());
  const QDeadlineTimer shown(5000);
  while (!shown.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (ping_->RoundTripMs(id, 0) >= 0) break;
  }
  ready_ = true;
}

void OwnWindowPing::Start() {
  if (ready_) pings_ = std::make_unique<PingThroughout>(*ping_, QString::number(window_.winId()));
}

LongestPing OwnWindowPing::Stop() {
  if (!pings_) return {};
  // The ping under way is answered by this thread's event loop: it turns until the pinging ends.
  LongestPing longest;
  std::atomic<bool> stopped{false};
  std::thread stopping([&] {
    longest = pings_->Stop();
    stopped = true;
  });
  while (!stopped) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  stopping.join();
  pings_.reset();
  return longest;
}
