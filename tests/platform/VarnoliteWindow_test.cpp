#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "platform/VarnoliteWindow.h"

namespace {

void Send(QWidget& w, QEvent::Type type) {
  QEvent e(type);
  QCoreApplication::sendEvent(&w, &e);
}

TEST(VarnoliteWindow, ActiveFollowsActivationAndEventsSeeTheNewValue) {
  VarnoliteWindow main, about;
  EXPECT_FALSE(main.Active());
  QStringList log;
  QObject::connect(&main, &VarnoliteWindow::Activate, [&] { log << QStringLiteral("main+%1").arg(main.Active()); });
  QObject::connect(&main, &VarnoliteWindow::Deactivate, [&] { log << QStringLiteral("main-%1").arg(main.Active()); });

  Send(main, QEvent::WindowActivate);
  Send(main, QEvent::WindowActivate);  // repeated by the system: one event only
  // Another window coming forward: each window learns it through its own events.
  Send(main, QEvent::WindowDeactivate);
  Send(about, QEvent::WindowActivate);
  EXPECT_FALSE(main.Active());
  EXPECT_TRUE(about.Active());  // a window without handlers still keeps a correct flag
  EXPECT_EQ(log, QStringList({"main+1", "main-0"}));
}

}  // namespace
