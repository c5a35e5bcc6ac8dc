// The Advanced pane: the status poll rows, the settings written back, the buttons that act at
// once, and the hidden infrared-remote links.
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "prefs/PrefsPaneFixture.h"
#include "support/QtPrinters.h"

namespace {

using AdvancedPane = PrefsPaneTest;

TEST_F(AdvancedPane, StatusDelayShowsItsRowAndAnyOtherValueIsStoredAsThree) {
  // The last case has no row of its own: 2 is shown as "3-6 seconds", and OK writes 3 although
  // nobody touched the menu.
  const struct {
    qint64 stored;
    QString shown;
    qint64 saved;
  } cases[] = {{1, "1-2 seconds", 1}, {3, "3-6 seconds", 3}, {5, "5-10 seconds", 5}, {2, "3-6 seconds", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Preferences::StatusUpdateDelay = c.stored;
    Open(5);
    EXPECT_EQ(window->popStatusDelay()->currentText(), c.shown);
    // The whole list is compared, so a changed delay may cause no call besides the saving itself.
    // PressOK empties the list first, which keeps the calls made while opening out of it.
    EXPECT_EQ(PressOK(), QStringList{"SaveSettings"});
    EXPECT_EQ(Preferences::StatusUpdateDelay, c.saved);
  }
}

TEST_F(AdvancedPane, BoxesAndParkedBoxesRoundTrip) {
  // These values are set before Open because the load step copies them into the boxes; OK then
  // writes the boxes back over the settings.
  Preferences::PreventSleep = true;
  Preferences::LocateTrackOnStartup = false;
  Preferences::HideiTunes = true;
  Preferences::QuitWithiTunes = true;
  Preferences::AllSpaces = true;
  Preferences::NoHide = true;
  Open(5);
  EXPECT_TRUE(window->chkAllSpaces()->isEnabled());
  EXPECT_TRUE(window->chkAllSpaces()->Value());
  // One box goes from true to false and the other from false to true, so both directions of the
  // write are seen. The settings not edited here must come back as they were.
  window->chkQuitWithiTunes()->SetValue(false);
  window->chkRevealOnStart()->SetValue(true);
  PressOK();
  EXPECT_TRUE(Preferences::PreventSleep);
  EXPECT_TRUE(Preferences::LocateTrackOnStartup);
  EXPECT_TRUE(Preferences::HideiTunes);
  EXPECT_FALSE(Preferences::QuitWithiTunes);
  EXPECT_TRUE(Preferences::AllSpaces);
  EXPECT_TRUE(Preferences::NoHide);
}

TEST_F(AdvancedPane, ResetBrowserViews) {
  struct Case {
    const char* what;
    int answer;  // the alert's button: 0 "Clear", -1 cancelled
    bool didOpen;
    QStringList calls;
  } cases[] = {
      {"cancelled: nothing", -1, true, {}},
      {"browser never opened: no reload", 0, false, {"AlignControls", "ClearBrowserPathSettings"}},
      {"browser opened", 0, true, {"AlignControls", "ClearBrowserPathSettings", "ReloadBrowserList"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(c.answer);
    // Two different values, neither of them 0.5, show whether each orientation was really reset or
    // left alone.
    Preferences::BrowserOrientationHorizontal = 0.3;
    Preferences::BrowserOrientationVertical = 0.7;
    host.browserDidOpen = c.didOpen;
    Open(5);
    host.calls.clear();
    window->btnViewReset()->click();
    EXPECT_EQ(TestEnvironment::RecordedMessages(),
              QStringList{"Are you sure you want to clear all Browser view settings?"});
    // The order counts as well as the names: the controls are aligned, then the stored paths are
    // cleared, and the list is reloaded last, if the browser was ever opened.
    EXPECT_EQ(host.calls, c.calls);
    // Read straight after the click, with no OK pressed: the reset writes the settings itself.
    EXPECT_EQ(Preferences::BrowserOrientationHorizontal, c.answer == 0 ? 0.5 : 0.3);
    EXPECT_EQ(Preferences::BrowserOrientationVertical, c.answer == 0 ? 0.5 : 0.7);
    // The window is a single instance, so it is dropped here to make the next case load its own
    // settings.
    winPreferences::DestroyInstance();
  }
}

TEST_F(AdvancedPane, ResetWarningsHoldsThroughCancelAndClearCachesOpensItsWindow) {
  // Both warnings start switched off, so finding them on after Cancel proves that the button wrote
  // them at once and that Cancel doesn't take this back.
  Preferences::DoiTunesLocationCheck = false;
  Preferences::AskBeforeOverwriteLongField = false;
  Open(5);
  window->btnWarnReset()->click();
  window->btnClearCaches()->click();
  EXPECT_TRUE(host.calls.contains("ShowClearCaches"));
  window->btnCancel()->click();
  EXPECT_TRUE(Preferences::DoiTunesLocationCheck);
  EXPECT_TRUE(Preferences::AskBeforeOverwriteLongField);
}

TEST_F(AdvancedPane, RemoteLinksAreInertAndRefuseInKioskMode) {
  for (const bool kiosk : {false, true}) {
    SCOPED_TRACE(kiosk);
    TestEnvironment::ClearRecordedDialogs();
    // The host's mode is set before the window opens, so that loading and the mouse handlers see
    // the same answer.
    host.kioskMode = kiosk;
    Open(5);
    host.calls.clear();
    // The handlers are called directly because the label is hidden and can't be clicked. One press
    // and three releases follow; the kiosk counts of 3 below match the three releases.
    EXPECT_TRUE(window->StaticText57_MouseDown(window->StaticText57(), 1, 1));
    window->StaticText57_MouseUp(window->StaticText57(), 1, 1);
    window->cRemoteImage_MouseUp(window->cRemoteImage(), 1, 1);
    window->cRemoteImage1_MouseUp(window->cRemoteImage1(), 1, 1);
    EXPECT_EQ(host.calls, QStringList{}) << "no address opened";
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), kiosk ? 3 : 0);
    EXPECT_EQ(TestEnvironment::RecordedMessages().count("Can't launch URLs while in Kiosk Mode."), kiosk ? 3 : 0);
    EXPECT_TRUE(window->StaticText57()->isHidden());
    EXPECT_FALSE(window->chkAppleRemotecapture()->isEnabled());
    winPreferences::DestroyInstance();
  }
}

}  // namespace
