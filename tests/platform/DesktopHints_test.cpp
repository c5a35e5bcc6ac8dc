// What a window asks of the desktop: on a real X server (a virtual display of its own), the states
// and type its native window carries each time it is shown, beside those the toolkit writes there
// itself; elsewhere only what was asked.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "platform/DesktopHints.h"
#include "platform/WindowManagerCheck.h"
#include "support/TestEnvironment.h"
#include "support/XProperties.h"

namespace {

TEST(DesktopHints, AWindowIsListedAndMinimizableUntilToldOtherwise) {
  QWidget window;
  EXPECT_TRUE(DesktopHints::Listed(&window, DesktopHints::Taskbar));
  EXPECT_TRUE(DesktopHints::Listed(&window, DesktopHints::Pager));
  EXPECT_TRUE(DesktopHints::Minimizable(&window));
  DesktopHints::SetListed(&window, DesktopHints::Pager, false);
  DesktopHints::SetMinimizable(&window, false);
  EXPECT_TRUE(DesktopHints::Listed(&window, DesktopHints::Taskbar));
  EXPECT_FALSE(DesktopHints::Listed(&window, DesktopHints::Pager));
  EXPECT_FALSE(DesktopHints::Minimizable(&window));
  DesktopHints::SetListed(nullptr, DesktopHints::Pager, false);  // no window: nothing
}

// Every show writes what is asked, and only that: the toolkit's own states and types stay.
TEST(DesktopHints, EachShowWritesTheAskedStatesAndTypeBesideTheToolkitsOwn) {
  if (!XProperties::Connection()) GTEST_SKIP() << "not on an X server";
  QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  window.resize(200, 100);
  struct Step {
    const char* name;
    bool taskbar, pager, minimizable;
  };
  const Step steps[] = {
      {"off the taskbar and the pager, not minimizable", false, false, false},
      {"back on the pager, minimizable", false, true, true},
      {"listed everywhere", true, true, true},
  };
  for (const Step& step : steps) {
    window.hide();
    DesktopHints::SetListed(&window, DesktopHints::Taskbar, step.taskbar);
    DesktopHints::SetListed(&window, DesktopHints::Pager, step.pager);
    DesktopHints::SetMinimizable(&window, step.minimizable);
    window.show();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window.windowHandle()->isExposed(); }, 5000)) << step.name;
    const QStringList states = XProperties::AtomNames(window, "_NET_WM_STATE");
    EXPECT_EQ(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), !step.taskbar) << step.name;
    EXPECT_EQ(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")), !step.pager) << step.name;
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << step.name << ": the toolkit's own state";
    const QStringList types = XProperties::AtomNames(window, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(types.isEmpty()) << step.name;
    EXPECT_EQ(types.first() == QLatin1String("_NET_WM_WINDOW_TYPE_TOOLBAR"), !step.minimizable) << step.name;
    EXPECT_EQ(types.count(QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR")), step.minimizable ? 0 : 1) << step.name;
    EXPECT_TRUE(types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")))
        << step.name << ": the toolkit's own type";
  }
}

// Without a window manager nobody takes the states off a hidden window; followed, a window shown
// again carries only its present states, so the toolkit, reading them back, does not make a window
// that was full screen full screen again.
TEST(DesktopHints, FollowedWithoutAWindowManagerAWindowShownAgainCarriesOnlyItsPresentStates) {
  if (!XProperties::Connection()) GTEST_SKIP() << "not on an X server";
  if (WindowManagerCheck::Running()) GTEST_SKIP() << "a window manager keeps the states";
  DesktopHints::Follow();
  QWidget window;
  window.resize(300, 200);
  const auto shown = [&] {
    return TestEnvironment::WaitUntil([&] { return window.windowHandle()->isExposed(); }, 5000);
  };
  window.showFullScreen();
  ASSERT_TRUE(shown());
  ASSERT_TRUE(XProperties::AtomNames(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
  window.hide();
  window.showNormal();
  ASSERT_TRUE(shown());
  EXPECT_FALSE(XProperties::AtomNames(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
}

}  // namespace
