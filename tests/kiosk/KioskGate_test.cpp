/*
 * Drives the kiosk password gate, GlobalModule::ActionAuthorized, and direct password requests
 * through PasswordDialog::Show. A scripted reply stands for the administrator check and a hook on
 * PasswordDialog::RunWindow plays the user. Each test sets the stored password, the alert's
 * answer, the reply and the typed text, then looks at what was asked: recorded alerts, number of
 * checks, and which password windows opened. Settings, fake and hook are global state, so the
 * fixture sets them up before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

#include "app/App.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/Preferences.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/PasswordDialog.h"
#include "kiosk/winPassword.h"
#include "platform/PushButton.h"
#include "platform/ScriptRunner.h"
#include "platform/SystemAuthorization.h"
#include "platform/TextField.h"
#include "support/TestEnvironment.h"

namespace {

// Written out instead of computed with KioskPasswordRules::StoredForm, so comparing it after a
// set-up also pins the stored format itself.
const QString kSecretStored = QStringLiteral("h8iqY3HTwjKrkH1vTb5ifP==");  // "secret"

// The password gate and its requests, with the real application object in kiosk mode, scripted
// answers to the alert and the administrator check, and a stand-in user at the password window.
class KioskGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(0);  // "Authorize"
    Preferences::SettingsLoaded = true;
    app = std::make_unique<App>();
    // The reply is read through `this` at call time, so a test can change authorizationReply
    // between requests. The fake that was installed before is kept for TearDown.
    previousFake = ScriptRunner::SetFake([this](const QString& operation, const QVariantList&) {
      if (operation == QLatin1String("CheckAuthorization")) {
        ++authorizationRuns;
        return ScriptReply{authorizationReply, true};
      }
      return ScriptReply{};
    });
    PasswordDialog::RunWindow = [this](winPassword& window) {
      windows.append(window.IsNewPassword() ? QStringLiteral("new") : QStringLiteral("entry"));
      if (typed.isEmpty()) return window.btnCancel()->click();
      window.editPass()->setText(typed);
      // isHidden asks about the field itself; isVisible would also be false whenever the window
      // around it is not on screen.
      if (!window.editPassConfirm()->isHidden()) window.editPassConfirm()->setText(typed);
      window.btnOK()->click();
    };
  }
  // The hook and the fake both capture this fixture, so neither may outlive it.
  void TearDown() override {
    PasswordDialog::RunWindow = nullptr;
    ScriptRunner::SetFake(previousFake);
    app.reset();
    Preferences::KioskPassword.clear();
    TestEnvironment::SetQuestionAnswer(0);
    QFile::remove(Preferences::GetPrefFile(false));
  }

  std::unique_ptr<App> app;
  ScriptRunner::Fake previousFake;
  QByteArray authorizationReply = "true";
  int authorizationRuns = 0;
  QString typed;        // what the user types into every window; empty: Cancel
  QStringList windows;  // the password windows opened, by mode
};

// The three checks after the loop cover both passes, since nothing resets the records in between.
TEST_F(KioskGateTest, OutsideKioskModeEverythingPassesUnasked) {
  for (const QString& stored : {QString(), kSecretStored}) {
    Preferences::KioskPassword = stored;
    EXPECT_TRUE(GlobalModule::ActionAuthorized());
  }
  EXPECT_TRUE(windows.isEmpty());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  EXPECT_EQ(authorizationRuns, 0);
}

// The second "entry" shows that one right password does not unlock the actions that follow.
TEST_F(KioskGateTest, AStoredPasswordIsAskedAtOnceForEveryAction) {
  app->KioskMode = true;
  Preferences::KioskPassword = kSecretStored;
  typed = QStringLiteral("secret");
  EXPECT_TRUE(GlobalModule::ActionAuthorized());
  EXPECT_TRUE(GlobalModule::ActionAuthorized());
  EXPECT_EQ(windows, QStringList({"entry", "entry"}));
  typed = QStringLiteral("wrong-then-cancel");
  // The fixture's hook presses OK and stops there. A refused password leaves the window open, so
  // this user has to cancel as well.
  PasswordDialog::RunWindow = [this](winPassword& window) {
    windows.append(QStringLiteral("entry"));
    window.editPass()->setText(typed);
    window.btnOK()->click();  // refused, the window stays
    window.btnCancel()->click();
  };
  EXPECT_FALSE(GlobalModule::ActionAuthorized());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty()) << "no alert before an entry";
  EXPECT_EQ(authorizationRuns, 0);
}

// A single call runs the whole chain: alert, administrator check, "new" window. Setting the
// password also grants the action, with no "entry" window after it.
TEST_F(KioskGateTest, WithoutAPasswordTheAlertLeadsToSettingOneUp) {
  app->KioskMode = true;
  typed = QStringLiteral("secret");
  EXPECT_TRUE(GlobalModule::ActionAuthorized());
  ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_TRUE(
      TestEnvironment::RecordedMessages()[0].startsWith(QStringLiteral("You haven't set up a Kiosk Password yet. ")));
  EXPECT_EQ(authorizationRuns, 1);
  EXPECT_EQ(windows, QStringList({"new"}));
  EXPECT_EQ(Preferences::KioskPassword, kSecretStored);
}

// The typed text is a usable password, so a window opened by mistake would store it and fail the
// last check. Only the reply "true" grants: "yes" runs the check once and is still refused.
TEST_F(KioskGateTest, CancelOrARefusedAuthorizationOpensNoWindow) {
  app->KioskMode = true;
  typed = QStringLiteral("secret");
  struct Case {
    const char* what;
    int alertAnswer;
    QByteArray reply;
    int runs;
  } cases[] = {
      {"alert cancelled", -1, "true", 0},
      {"refused", 0, "", 1},
      {"an error text is no grant", 0, "execution error: not allowed", 1},
      {"another word", 0, "yes", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    authorizationRuns = 0;
    TestEnvironment::SetQuestionAnswer(c.alertAnswer);
    authorizationReply = c.reply;
    EXPECT_FALSE(GlobalModule::ActionAuthorized());
    EXPECT_EQ(authorizationRuns, c.runs);
  }
  EXPECT_TRUE(windows.isEmpty());
  EXPECT_TRUE(Preferences::KioskPassword.isEmpty());
}

TEST_F(KioskGateTest, ANewPasswordAlwaysAsksAnAdministratorNeverTheOldPassword) {
  typed = QStringLiteral("fresh");
  for (const QString& stored : {QString(), kSecretStored}) {
    SCOPED_TRACE(stored.isEmpty() ? "set up" : "change");
    TestEnvironment::ClearRecordedDialogs();
    Preferences::KioskPassword = stored;
    PasswordDialog request;
    request.NewPassword = true;
    EXPECT_TRUE(request.Show());
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
    // Compares against `stored`, because Show has already replaced Preferences::KioskPassword with
    // the new password.
    EXPECT_EQ(TestEnvironment::RecordedMessages()[0], KioskPasswordRules::AuthorizeAlert(true, !stored.isEmpty()));
    EXPECT_EQ(windows.last(), QStringLiteral("new"));
    EXPECT_EQ(Preferences::KioskPassword, KioskPasswordRules::StoredForm("fresh", Preferences::KioskPasswordSalt));
  }
  EXPECT_EQ(authorizationRuns, 2);
}

// The administrator check itself: the system's command, here a stand-in program, decides.
TEST_F(KioskGateTest, TheSystemCheckDecidesWithoutAFakePlayer) {
  // With no fake installed, the request reaches the command set below.
  ScriptRunner::SetFake(nullptr);
  const QString yes = QStandardPaths::findExecutable(QStringLiteral("true"));
  const QString no = QStandardPaths::findExecutable(QStringLiteral("false"));
  ASSERT_FALSE(yes.isEmpty());
  ASSERT_FALSE(no.isEmpty());
  typed = QStringLiteral("secret");
  struct Case {
    QString program;
    bool granted;
  } cases[] = {{no, false}, {QStringLiteral("/nonexistent/pkexec"), false}, {yes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    SystemAuthorization::SetCheckCommandForTest(c.program, {});
    PasswordDialog request;
    request.NewPassword = true;
    EXPECT_EQ(request.Show(), c.granted);
  }
  // The loop uses EXPECT, which does not leave the test, so this reset is reached even after a
  // failed case.
  SystemAuthorization::SetCheckCommandForTest(QString(), {});
  // Three requests but one window: the failing command and the one that cannot be started end
  // before it opens.
  EXPECT_EQ(windows, QStringList({"new"}));
}

}  // namespace
