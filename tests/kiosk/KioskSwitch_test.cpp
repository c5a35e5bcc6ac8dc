/*
 * Drives the kiosk switch against a fake program that logs requests as strings, so the tests check
 * their order as well as their presence. Entering or leaving asks for the password unless told to
 * skip it, then sets the flag, refreshes the window and updates the menu check; an entry may
 * finish by starting the target playlist. The command itself only opens a dialog outside kiosk
 * mode, and goes straight to the password inside it. Settings are static and shared between tests,
 * so the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "kiosk/KioskKeyGuard.h"
#include "kiosk/KioskSwitch.h"
#include "kiosk/SuicideDialog.h"
#include "kiosk/winSuicideDialog.h"
#include "support/TestEnvironment.h"

namespace {

// A host that records what the switch asks of the program, in order.
class RecordingHost : public KioskSwitch::Host {
 public:
  // Both a scripted answer and real state: SetKioskFlag writes it, so a second call in the same
  // test sees the mode the first one left behind.
  bool kiosk = false;
  bool passwordGiven = true;
  bool resizing = false;
  bool browserOpened = false;
  bool playing = false;
  QString playlist;
  QString lyrics;
  // Plain queries such as IsResizing or CurrentPlaylistID are not logged, so the expected lists
  // hold effects only. AskPassword is the exception, because whether and when it is asked matters.
  QStringList calls;
  // Owned by the host and handed out by pointer, so it ends with the host; the key-hold test
  // relies on that.
  SuicideDialog dialog;

  bool KioskMode() override { return kiosk; }
  void SetKioskFlag(bool on) override {
    kiosk = on;
    calls << QStringLiteral("flag %1").arg(int(on));
  }
  bool AskPassword() override {
    calls << "password?";
    return passwordGiven;
  }
  void SetSystemUiMode(int mode, int options) override { calls << QStringLiteral("ui %1,%2").arg(mode).arg(options); }
  void SetMenuCheck(bool on) override { calls << QStringLiteral("check %1").arg(int(on)); }
  void ShowMainWindow() override { calls << "show"; }
  bool IsResizing() override { return resizing; }
  // Only the type is logged; the two flags are dropped, so no test here notices a change in them.
  void ToggleInfo(const QString& type, bool, bool) override { calls << "info " + type; }
  QString LyricsText() override { return lyrics; }
  void LoadExtendedInfoFromQue() override { calls << "load info"; }
  void UpdatePlayerPositionNow() override { calls << "position"; }
  void UpdatePlayer() override { calls << "player bar"; }
  void UpdateForFullscreen() override { calls << "full screen"; }
  void AlignControls() override { calls << "align"; }
  QString CurrentPlaylistID() override { return playlist; }
  bool IsPlaying() override { return playing; }
  // False makes KioskDialog return null, standing for a program whose main window does not exist.
  bool hasWindow = true;
  SuicideDialog* KioskDialog() override { return hasWindow ? &dialog : nullptr; }
  bool BrowserDidOpen() override { return browserOpened; }
  void BrowserReloadList() override { calls << "reload browser"; }
  void PlayPlaylist(const QString& arg) override { calls << "play " + arg; }
  void StartPlayback() override { calls << "action 1"; }
};

const QStringList kWindowSteps = {"position", "player bar", "full screen", "align"};

class KioskSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    // Without a browser no playlist switch is decided, which keeps "play" and "action 1" out of
    // the expected lists. The launch test turns it back on.
    Preferences::KioskHasBrowser = false;
  }
  void TearDown() override {
    // Dialog windows left open by a test are deleted here, while the fixture's host and its dialog
    // still exist. topLevelWidgets returns a list of its own, so deleting a window does not
    // disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<winSuicideDialog*>(w)) delete w;
    }
  }
  RecordingHost host;
};

// The target plays only if all three flags are on and the two IDs differ; playback is started as
// well only if the player is not playing. P2 against P1 while playing gives play without start.
// "[default]" is compared as plain text, so it equals itself but differs from the empty ID at
// launch, while an empty target equals that empty ID and nothing plays.
TEST(KioskPlaylistSwitch, DecidesFromTheSettingsAndThePlayer) {
  struct Case {
    const char* what;
    bool kiosk, hasBrowser, switchOnStart;
    QString current, target;
    bool playing, play, start;
  } cases[] = {
      {"same playlist", true, true, true, "P1", "P1", true, false, false},
      {"another playlist, playing", true, true, true, "P2", "P1", true, true, false},
      {"not playing", true, true, true, "P2", "P1", false, true, true},
      {"no browser", true, false, true, "P2", "P1", false, false, false},
      {"switch off", true, true, false, "P2", "P1", false, false, false},
      {"outside kiosk mode", false, true, true, "P2", "P1", false, false, false},
      {"[default] compared as stored", true, true, true, "[default]", "[default]", false, false, false},
      {"at launch, before any status", true, true, true, "", "[default]", false, true, true},
      {"at launch with an empty target", true, true, true, "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d =
        KioskSwitch::DecidePlaylistSwitch(c.kiosk, c.hasBrowser, c.switchOnStart, c.current, c.target, c.playing);
    EXPECT_EQ(d.playTarget, c.play);
    EXPECT_EQ(d.startPlayback, c.start);
  }
}

TEST_F(KioskSwitchTest, LaunchEntersWithoutPasswordAndStartsTheTarget) {
  Preferences::KioskHasBrowser = true;
  BrowserPreferences::KioskTargetPlaylistID = QStringLiteral("[default]");
  // The host's current playlist is empty and nothing plays, so "[default]" counts as another
  // playlist and both play and start follow, after the window steps and the menu check. The third
  // argument skips the password, hence no "password?" in the list.
  KioskSwitch::SetKioskMode(host, true, true);
  EXPECT_EQ(host.calls, QStringList({"flag 1", "position", "player bar", "full screen", "align", "check 1",
                                     "play :[default]", "action 1"}));
}

// A stop from the system (a signal at log-out) is never a visitor's: no password, the desktop's
// locks go, and the window is left alone for the quit that follows. Outside kiosk mode: nothing.
TEST_F(KioskSwitchTest, AStopRequestLeavesWithoutThePasswordAndLeavesTheWindowAlone) {
  host.kiosk = true;
  // Any password question would be refused, so reaching "flag 0" shows that leaving does not
  // depend on one.
  host.passwordGiven = false;
  KioskSwitch::LeaveForStop(host);
  EXPECT_EQ(host.calls, QStringList({"ui 0,0", "flag 0", "check 0"}));
  host.calls.clear();
  // The first call cleared the host's flag, so this one runs outside kiosk mode and must ask for
  // nothing.
  KioskSwitch::LeaveForStop(host);
  EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(KioskSwitchTest, ARefusedPasswordChangesNothing) {
  host.passwordGiven = false;
  Preferences::ShowInfo = true;
  KioskSwitch::SetKioskMode(host, true, false);
  EXPECT_EQ(host.calls, QStringList({"password?", "show"})) << "entering: only the window comes forward";
  EXPECT_TRUE(Preferences::ShowInfo);
  host.calls.clear();
  host.kiosk = true;
  KioskSwitch::SetKioskMode(host, false, false);
  EXPECT_EQ(host.calls, QStringList({"password?"})) << "leaving: kiosk mode stays";
  EXPECT_TRUE(host.kiosk);
}

TEST_F(KioskSwitchTest, LeavingSetsTheNormalModeFirst) {
  host.kiosk = true;
  // An opened browser is reloaded after "flag 0", so its list is rebuilt under the normal rules
  // and not the kiosk ones.
  host.browserOpened = true;
  KioskSwitch::SetKioskMode(host, false, false);
  EXPECT_EQ(host.calls, QStringList({"password?", "ui 0,0", "flag 0", "reload browser", "position", "player bar",
                                     "full screen", "align", "check 0"}));
}

TEST_F(KioskSwitchTest, EnteringClosesOrSwitchesTheInfoPaneForGood) {
  // The type ends as "lyr" in every row, even with the pane closed or hidden. ToggleInfo is called
  // only when a visible, allowed pane has to change from the description to the lyrics.
  struct Case {
    const char* what;
    bool showInfo, allowInfo;
    QString type;
    bool showAfter;
    QStringList infoCalls;
  } cases[] = {
      {"info not allowed: closed", true, false, "des", false, {}},
      {"info allowed, description: lyrics", true, true, "des", true, {"info lyr"}},
      {"info allowed, lyrics already", true, true, "lyr", true, {}},
      {"pane hidden", false, true, "des", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingHost h;
    // Lyrics are present, so the pane has no need to load any.
    h.lyrics = QStringLiteral("la la");
    Preferences::ShowInfo = c.showInfo;
    Preferences::KioskAllowInfo = c.allowInfo;
    Preferences::TrackInfoType = c.type;
    KioskSwitch::SetKioskMode(h, true, false);
    EXPECT_EQ(Preferences::ShowInfo, c.showAfter);
    EXPECT_EQ(Preferences::TrackInfoType, QStringLiteral("lyr"));
    // The trailing space matches "info lyr" but not "load info", which is a different request.
    EXPECT_EQ(h.calls.filter(QStringLiteral("info ")), c.infoCalls);
    KioskSwitch::SetKioskMode(h, false, false);
    EXPECT_EQ(Preferences::ShowInfo, c.showAfter) << "leaving restores nothing";
  }
  // An empty lyrics view is filled while the pane shows.
  RecordingHost empty;
  Preferences::ShowInfo = true;
  Preferences::KioskAllowInfo = true;
  KioskSwitch::SetKioskMode(empty, true, true);
  EXPECT_TRUE(empty.calls.contains(QStringLiteral("load info")));
}

TEST_F(KioskSwitchTest, TheCommandShowsTheDialogOrLeaves) {
  // Outside kiosk mode the command only opens the dialog. Entering is left to the handler of its
  // answer, so the host has logged nothing yet.
  KioskSwitch::ToggleKiosk(host);
  EXPECT_TRUE(host.calls.isEmpty());
  ASSERT_TRUE(host.dialog.IsShown());
  EXPECT_EQ(host.dialog.Message, KioskSwitch::kDialogMessage);
  EXPECT_EQ(host.dialog.Explanation, KioskSwitch::kDialogExplanation);
  EXPECT_TRUE(host.dialog.CancelButton.Visible);
  EXPECT_EQ(host.dialog.ActionButton.Caption, QStringLiteral("Authorize"));
  EXPECT_EQ(host.dialog.AlternateAction.Caption, QStringLiteral("Kiosk Settings..."));
  EXPECT_TRUE(host.dialog.AlternateAction.Visible);

  host.kiosk = true;
  host.passwordGiven = false;
  KioskSwitch::ToggleKiosk(host);
  EXPECT_EQ(host.calls, QStringList({"password?"})) << "in kiosk mode the password is asked at once";

  host.calls.clear();
  // The resize check has to come before the password question: kiosk mode is still on here, and no
  // "password?" may appear.
  host.resizing = true;
  KioskSwitch::ToggleKiosk(host);
  EXPECT_TRUE(host.calls.isEmpty()) << "ignored during a resize";
}

TEST_F(KioskSwitchTest, TheCommandWithoutAWindowShowsNothing) {
  // The null dialog has to be noticed before its texts are set; the command then ends quietly.
  host.hasWindow = false;
  KioskSwitch::ToggleKiosk(host);
  EXPECT_TRUE(host.calls.isEmpty());
  EXPECT_FALSE(host.dialog.IsShown());
}

// From the command until its answer has been acted on (kiosk mode entered, the password asked),
// keys are held from the window behind; an answer never given ends the hold with the dialog.
TEST_F(KioskSwitchTest, TheCommandHoldsTheKeysUntilItsAnswerHasBeenActedOn) {
  bool heldWhileActing = false;
  // The lambda runs inside CallAction, while the answer is being acted on. It must still see the
  // keys held; releasing them before the signal would let keys through to the window behind during
  // the switch.
  QObject::connect(&host.dialog, &SuicideDialog::Action,
                   [&] { heldWhileActing = KioskKeyGuard::Instance().Holding(); });
  KioskSwitch::ToggleKiosk(host);
  EXPECT_TRUE(KioskKeyGuard::Instance().Holding());
  host.dialog.CallAction(&host.dialog.ActionButton, nullptr);
  EXPECT_TRUE(heldWhileActing);
  EXPECT_FALSE(KioskKeyGuard::Instance().Holding());

  {
    // The inner scope destroys the host and its dialog with no answer given. The guard is a single
    // shared instance, so a hold that outlived its dialog would go on blocking keys in whatever
    // runs next.
    RecordingHost unanswered;
    KioskSwitch::ToggleKiosk(unanswered);
    EXPECT_TRUE(KioskKeyGuard::Instance().Holding());
  }
  EXPECT_FALSE(KioskKeyGuard::Instance().Holding());
}

}  // namespace
