// The browser pane's idle time-out, its first opening after the first transition, and the delayed
// rebuild of a marked level.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserPane.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/transitions/Transitions.h"
#include "platform/Timer.h"
#include "support/TestEnvironment.h"

namespace {

// Calls the pane's timer handlers directly and reads each timer's mode afterwards, so no test
// waits for real time to pass. A handler shows its decision by what it leaves behind: a timer
// still in its mode means the work is put off to a later tick, ModeOff means it is finished or not
// wanted. The preferences and flags set here are static and outlive the window, so the teardown
// puts them back for the tests that follow.
class BrowserPaneIdle : public MainWindowTest {
 protected:
  void TearDown() override {
    BrowserPreferences::IdleTimeout = 0;
    Preferences::Fullscreen = false;
    GlobalModule::BrowserOpen = false;
    MainWindowTest::TearDown();
  }
};

TEST_F(BrowserPaneIdle, TheTimeOutCountsOnlyForAnOpenPanelInFullScreen) {
  // The three middle rows each break one condition: no time-out, a closed panel, no full screen.
  const struct {
    qint64 timeout;
    bool open, fullscreen;
    bool counting;
  } cases[] = {
      {30, true, true, true},   {0, true, true, false},  {30, false, true, false},
      {30, true, false, false}, {600, true, true, true},
  };
  Timer* timer = window->tmrBrowserTimeout();
  // The timer carries over between rows: the first leaves it running, so the second passes only if
  // a reset also stops a running timer.
  for (const auto& c : cases) {
    BrowserPreferences::IdleTimeout = c.timeout;
    GlobalModule::BrowserOpen = c.open;
    Preferences::Fullscreen = c.fullscreen;
    window->browserPane().ResetBrowserIdleTimer();
    EXPECT_EQ(timer->Mode(), c.counting ? Timer::ModeSingle : Timer::ModeOff) << c.timeout << c.open << c.fullscreen;
    if (c.counting) {
      // The preference is in seconds, the period in milliseconds: 30 gives 30000.
      EXPECT_EQ(timer->Period(), c.timeout * 1000);
    }
  }
  // The general idle reset restarts the browser's too.
  BrowserPreferences::IdleTimeout = 0;
  // The last row left the timer counting 600 seconds, so it can be off now only if this call
  // reached the browser's reset.
  window->ResetIdleTimer();
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
}

TEST_F(BrowserPaneIdle, TheFirstOpeningWaitsForTheFirstTransition) {
  Browser::ResetForTest();
  Timer* timer = window->tmrBrowserOpenDelay();
  timer->SetMode(Timer::ModeMultiple);
  // No transition has been noted yet, so the tick must leave the timer repeating, or nothing would
  // try the opening again.
  window->browserPane().tmrBrowserOpenDelay_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  EXPECT_FALSE(Browser::DidOpen());
  window->browserPane().NoteFirstAnimation();
  // Not inside the transition's own frames: the next tick after it ends.
  PartTestAccess::State(window->transitions()).IsFlipAnimationInProgress = true;
  window->browserPane().tmrBrowserOpenDelay_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  EXPECT_FALSE(Browser::DidOpen());
  PartTestAccess::State(window->transitions()).IsFlipAnimationInProgress = false;
  window->browserPane().tmrBrowserOpenDelay_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
  EXPECT_TRUE(Browser::DidOpen());
  Browser::ResetForTest();
}

TEST_F(BrowserPaneIdle, TheDelayedReloadWaitsForArrivedArtworkAndStopsBeforeAnyOpening) {
  Browser::ResetForTest();
  Timer* timer = window->tmrDelayBrowserReload();
  window->browserPane().ArmDelayedReload();
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(timer->Period(), 350);
  // The mode of this timer alone stands for waiting artwork; the test queues none.
  window->tmrPullArtworkFromQue()->SetMode(Timer::ModeSingle);
  window->browserPane().tmrDelayBrowserReload_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);  // artwork waits: again 350 ms later
  window->tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
  window->browserPane().tmrDelayBrowserReload_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);  // never opened: off without a reload
}

}  // namespace
