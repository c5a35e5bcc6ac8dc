// The browser pane on a fake window: its own controls, timers and thread are the test's, and what
// it asks of the window's other parts (the frame, the transitions, the artwork, the player) is
// answered and recorded by FakeBrowserWindow. No main window is built.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "FakeBrowserWindow.h"
#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserControls.h"
#include "browser/BrowserPane.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "controls/VirtualKeyboard.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "platform/Canvas.h"
#include "platform/CooperativeThread.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

namespace {

class PaneOnFakeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Browser::ResetForTest();
    auto window = std::make_unique<FakeBrowserWindow>(content);
    fake = window.get();
    pane = std::make_unique<BrowserPane>(std::move(window));
    controls = {new Canvas(&content),
                new LargeList(&content),
                new PathNavigator(&content),
                new TextField(&content),
                new VirtualKeyboard(&content),
                new CooperativeThread(&content),
                new Timer(&content),
                new Timer(&content),
                new Timer(&content),
                new Timer(&content),
                new Timer(&content)};
    pane->TakeControls(controls);
  }
  void TearDown() override {
    pane.reset();
    Browser::ResetForTest();
    BrowserPreferences::IdleTimeout = 0;
    Preferences::Fullscreen = false;
    GlobalModule::BrowserOpen = false;
  }

  QWidget content;  // the window's content area, where the pane's controls lie
  FakeBrowserWindow* fake = nullptr;
  std::unique_ptr<BrowserPane> pane;
  BrowserControls controls;
};

TEST_F(PaneOnFakeWindow, TheIdleTimeOutCountsOnlyForAnOpenPanelInFullScreenAndClosesThePanel) {
  const struct {
    qint64 timeout;
    bool open, fullscreen;
    bool counting;
  } cases[] = {
      {30, true, true, true},   {0, true, true, false},  {30, false, true, false},
      {30, true, false, false}, {600, true, true, true},
  };
  Timer* timer = controls.tmrBrowserTimeout;
  for (const auto& c : cases) {
    BrowserPreferences::IdleTimeout = c.timeout;
    GlobalModule::BrowserOpen = c.open;
    Preferences::Fullscreen = c.fullscreen;
    pane->ResetBrowserIdleTimer();
    EXPECT_EQ(timer->Mode(), c.counting ? Timer::ModeSingle : Timer::ModeOff) << c.timeout << c.open << c.fullscreen;
    if (c.counting) {
      EXPECT_EQ(timer->Period(), c.timeout * 1000);
    }
  }
  // Run out, it closes an open panel through the window's frame, animated; a shut one stays.
  GlobalModule::BrowserOpen = true;
  pane->tmrBrowserTimeout_Action(timer);
  GlobalModule::BrowserOpen = false;
  pane->tmrBrowserTimeout_Action(timer);
  EXPECT_EQ(fake->calls, QStringList{"toggle(1)"});
}

TEST_F(PaneOnFakeWindow, TheDelayedReloadWaitsWhileTheWindowShowsArrivedArtwork) {
  Timer* timer = controls.tmrDelayBrowserReload;
  pane->ArmDelayedReload();
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(timer->Period(), 350);
  fake->artworkWaiting = true;
  pane->tmrDelayBrowserReload_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);  // again 350 ms later
  fake->artworkWaiting = false;
  pane->tmrDelayBrowserReload_Action(timer);
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);  // never opened: off without a reload
}

TEST_F(PaneOnFakeWindow, TheFirstOpeningWaitsForTheFirstTransitionToEnd) {
  Timer* opening = new Timer(&content);
  opening->SetMode(Timer::ModeMultiple);
  pane->tmrBrowserOpenDelay_Action(opening);
  EXPECT_EQ(opening->Mode(), Timer::ModeMultiple) << "no transition yet";
  pane->NoteFirstAnimation();
  fake->flipInProgress = true;
  pane->tmrBrowserOpenDelay_Action(opening);
  EXPECT_EQ(opening->Mode(), Timer::ModeMultiple) << "not inside the transition's frames";
  EXPECT_FALSE(Browser::DidOpen());
}

// The panel's own controls are the pane's: the search delay runs on its timer, the panel's
// visibility is its canvas's, and what belongs to the frame (closing, the splitter's drag) is
// asked of the window.
TEST_F(PaneOnFakeWindow, ThePaneActsOnItsOwnControlsAndAsksTheWindowForTheFrame) {
  EXPECT_FALSE(pane->SearchDelayPending());
  pane->StartSearchDelay();
  EXPECT_TRUE(pane->SearchDelayPending());
  EXPECT_EQ(controls.tmrSearchDelay->Mode(), Timer::ModeSingle);
  pane->StopSearchDelay();
  EXPECT_FALSE(pane->SearchDelayPending());

  content.show();
  controls.cBrowser->hide();
  EXPECT_FALSE(pane->PanelVisible());
  controls.cBrowser->show();
  EXPECT_TRUE(pane->PanelVisible());

  pane->nav_ActionClose(controls.nav);
  pane->CloseBrowser();
  Canvas splitter(&content);
  EXPECT_TRUE(pane->cBrowserResize_MouseDown(&splitter, 1, 1));
  EXPECT_EQ(fake->calls, (QStringList{"toggle(1)", "toggle(1)", "drag"}));
}

}  // namespace
