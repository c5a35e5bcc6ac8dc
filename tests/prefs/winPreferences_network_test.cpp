// The Network pane: the shop country rows, the web remote started and stopped by its box with the
// address label following, clicks on the label, and the server brought back in line with the
// stored setting by any close but OK.
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "prefs/PrefsPaneFixture.h"
#include "support/QtPrinters.h"

namespace {

using NetworkPane = PrefsPaneTest;

// The suffix "cn" has no row, so the popup shows an empty text. OK must then leave the stored
// value alone instead of saving the empty selection.
TEST_F(NetworkPane, CountryRowsSelectTheStoredSuffixAndAnUnlistedOneIsKept) {
  const struct {
    QString stored;
    QString shown;  // "" for no row
    QString saved;
  } cases[] = {{"co.jp", "Japan", "co.jp"}, {"com", "United States", "com"}, {"ca", "Canada", "ca"}, {"cn", "", "cn"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    Preferences::AmazonLocation = c.stored;
    Open(6);
    EXPECT_EQ(window->popAmazonCountry()->count(), 6);
    EXPECT_EQ(window->popAmazonCountry()->currentText(), c.shown);
    PressOK();
    EXPECT_EQ(Preferences::AmazonLocation, c.saved);
  }
}

TEST_F(NetworkPane, TheBoxStartsAndStopsTheServerAndTheLabelFollows) {
  Open(6);
  EXPECT_EQ(window->lblWebRemoteAddress()->Text(), "<Not Running>");
  EXPECT_FALSE(window->Label9()->isHidden()) << "\"Accessible at:\" shows with the pane";
  // Ticking starts the server at once, without waiting for OK, and the label changes in the same
  // step.
  window->chkWebRemote()->SetValue(true);
  EXPECT_TRUE(host.calls.contains("WebRemoteStart"));
  Label* label = window->lblWebRemoteAddress();
  EXPECT_EQ(label->Text(), host.remoteURL);
  EXPECT_TRUE(label->Underline());
  EXPECT_EQ(label->TextColor(), Color::FromHex(0x0000FE));
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);

  window->chkWebRemote()->SetValue(false);
  EXPECT_TRUE(host.calls.contains("WebRemoteStop"));
  EXPECT_EQ(label->Text(), "<Not Running>");
  EXPECT_FALSE(label->Underline());
  EXPECT_EQ(label->TextColor(), Color::FromHex(0x999999));
  EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);

  // The start is still requested but the server does not come up, so the label gives a third text,
  // different from both the address and "<Not Running>".
  host.remoteListens = false;  // another program holds the port
  window->chkWebRemote()->SetValue(true);
  EXPECT_EQ(label->Text(), "<Restart Varnolite>");
  EXPECT_FALSE(label->Underline());
}

TEST_F(NetworkPane, ARunningServerIsLeftAloneByTicking) {
  host.remoteRunning = true;  // ticked earlier and cancelled
  Open(6);
  EXPECT_FALSE(window->chkWebRemote()->Value());
  // Clears what opening the pane recorded, so the empty list below speaks for the tick alone.
  host.calls.clear();
  window->chkWebRemote()->SetValue(true);
  EXPECT_EQ(host.calls, QStringList{});
  // The label must switch to the address even though no start was sent.
  EXPECT_EQ(window->lblWebRemoteAddress()->Text(), host.remoteURL);
}

TEST_F(NetworkPane, ClicksOpenOnlyTheAddressAndRefuseInKioskMode) {
  struct Case {
    const char* what;
    bool running, kiosk;
    QStringList calls;
    int beeps;
  } cases[] = {
      {"placeholder", false, false, {}, 0},
      {"address", true, false, {"OpenURL(http://host.local:24523/)"}, 0},
      {"kiosk", true, true, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEnvironment::ClearRecordedDialogs();
    // Set before Open, because the label takes its text from the server's state while the pane
    // loads.
    host.remoteRunning = c.running;
    host.kioskMode = c.kiosk;
    Open(6);
    Label* label = window->lblWebRemoteAddress();
    host.calls.clear();
    // The press must return true in all three cases, even over the placeholder. Calls, beeps and
    // messages are compared after the release.
    EXPECT_TRUE(window->lblWebRemoteAddress_MouseDown(label, 1, 1));
    window->lblWebRemoteAddress_MouseUp(label, 1, 1);
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), c.beeps);
    EXPECT_EQ(TestEnvironment::RecordedMessages(),
              c.kiosk ? QStringList{"Can't launch URLs while in Kiosk Mode."} : QStringList{});
    winPreferences::DestroyInstance();
  }
}

TEST_F(NetworkPane, AnyCloseButOkPutsTheServerBackInLineWithTheSetting) {
  struct Case {
    const char* what;
    bool stored;
    // Takes the window as an argument, since each case opens it only after the table has been
    // built.
    std::function<void(winPreferences*)> close;
    bool runningAfter, storedAfter;
  } cases[] = {
      {"tick then Cancel", false, [](winPreferences* w) { w->btnCancel()->click(); }, false, false},
      {"tick then close box", false, [](winPreferences* w) { w->close(); }, false, false},
      {"tick then OK", false, [](winPreferences* w) { w->btnOK()->click(); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preferences::WebRemote = c.stored;
    // The case ending with OK leaves the server running, so each case begins by setting it to
    // stopped.
    host.remoteRunning = false;
    Open(6);
    window->chkWebRemote()->SetValue(true);
    // Confirms that the server now differs from the stored setting. Without this, the two cases
    // that cancel would pass even if ticking had started nothing.
    ASSERT_TRUE(host.remoteRunning);
    c.close(window);
    EXPECT_EQ(host.remoteRunning, c.runningAfter);
    EXPECT_EQ(Preferences::WebRemote, c.storedAfter);
  }
  // Unticked and cancelled: the stored setting starts it again.
  Preferences::WebRemote = true;
  // The opposite direction: setting and server both start on, unticking stops the server, and
  // Cancel has to start it again.
  host.remoteRunning = true;
  Open(6);
  window->chkWebRemote()->SetValue(false);
  window->btnCancel()->click();
  EXPECT_TRUE(host.remoteRunning);
}

TEST_F(NetworkPane, LoadingStartsNothingAndOkBringsTheServerInLine) {
  Preferences::WebRemote = true;  // stored on, server stopped
  Open(6);
  EXPECT_TRUE(window->chkWebRemote()->Value());
  EXPECT_EQ(window->lblWebRemoteAddress()->Text(), "<Not Running>");
  EXPECT_FALSE(host.calls.contains("WebRemoteStart"));
  // The box was not touched, yet OK must check the server because it is out of line with the
  // setting. The check comes before SaveSettings.
  EXPECT_EQ(PressOK(), (QStringList{"WebRemoteCheckRunState", "SaveSettings"}));
  EXPECT_TRUE(host.remoteRunning);

  Preferences::WebRemote = false;  // in line: OK neither starts nor stops
  // The first half left the server running, so it is set to stopped to agree with the setting.
  host.remoteRunning = false;
  Open(6);
  EXPECT_EQ(PressOK(), QStringList{"SaveSettings"});
}

}  // namespace
