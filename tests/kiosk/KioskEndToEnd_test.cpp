// The kiosk password in the running program, beside the stand-in player on its sample library: a
// password set up through the administrator check (a stand-in command in place of pkexec) lands in
// the settings file; after a restart in kiosk mode the preferences open only for the right
// password. The real windows are driven from zero-time timers; pictures of them go to
// VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include "app/App.h"
#include "app/AppSeams.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "kiosk/KioskPane.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/KioskSwitch.h"
#include "kiosk/PasswordDialog.h"
#include "kiosk/winPassword.h"
#include "kiosk/winSuicideDialog.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/SystemAuthorization.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "prefs/winPreferences.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

QByteArray StoredInSettingsFile(const char* key) {
  QFile file(Preferences::GetPrefFile(false));
  if (!file.open(QIODevice::ReadOnly)) return "<no file>";
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(file.readAll());
  return list.GetItem(key);
}

class KioskEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    QFile::remove(Preferences::GetPrefFile(false));
    TestEnvironment::ResetSettingsToDefaults();
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(0);
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    const QString yes = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(yes.isEmpty());
    SystemAuthorization::SetCheckCommandForTest(yes, {});
  }
  void TearDown() override {
    PasswordDialog::RunWindow = nullptr;
    SystemAuthorization::SetCheckCommandForTest(QString(), {});
    if (winPreferences::HasInstance()) winPreferences::DestroyInstance();
    MainWindowTest::TearDown();
    QFile::remove(Preferences::GetPrefFile(false));
    Preferences::KioskPassword.clear();
  }
  // The user at the password window: types `password` (into both fields for a new one), presses
  // OK; a window still open after that is photographed and cancelled.
  void AnswerWith(const QString& password, const char* shot) {
    PasswordDialog::RunWindow = [this, password, shot](winPassword& w) {
      QTimer::singleShot(0, &w, [this, &w, password, shot] {
        w.editPass()->setText(password);
        if (!w.editPassConfirm()->isHidden()) w.editPassConfirm()->setText(password);
        Screenshot(&w, shot);
        w.btnOK()->click();
        lastMessage = w.stDesc()->Text();
        if (w.isVisible()) {
          Screenshot(&w, "kiosk-password-refused.png");
          w.btnCancel()->click();
        }
      });
      w.exec();
    };
  }
  PlayerProcess player;
  QString lastMessage;
};

TEST_F(KioskEndToEnd, APasswordSetUpGuardsThePreferencesAfterARestart) {
  ASSERT_TRUE(player.Start());
  Preferences::Load();

  AnswerWith(QStringLiteral("open sesame"), "kiosk-password-new.png");
  PasswordDialog setUp;
  setUp.NewPassword = true;
  ASSERT_TRUE(setUp.Show());
  const QString stored = KioskPasswordRules::StoredForm(QStringLiteral("open sesame"), QStringLiteral("C29B40D"));
  EXPECT_EQ(StoredInSettingsFile("KioskPassword2"), stored.toLatin1());

  // A restart: the settings come from the file; the kiosk flag is set here.
  TestEnvironment::ResetSettingsToDefaults();
  Preferences::Load();
  ASSERT_EQ(Preferences::KioskPassword, stored);
  App app;
  app.SetSeams(AppSeams::Live());
  app.KioskMode = true;

  AnswerWith(QStringLiteral("open says me"), "kiosk-password-entry.png");
  app.OpenPreferences();
  EXPECT_EQ(lastMessage, QStringLiteral("Password was incorrect."));
  EXPECT_FALSE(winPreferences::HasInstance() && winPreferences::Instance()->isVisible());

  AnswerWith(QStringLiteral("open sesame"), "kiosk-password-entry-right.png");
  app.OpenPreferences();
  ASSERT_TRUE(winPreferences::HasInstance());
  EXPECT_TRUE(winPreferences::Instance()->isVisible());
}

TEST_F(KioskEndToEnd, TheKioskCommandAsksInTheSelfCancellingDialog) {
  App app;
  app.SetSeams(AppSeams::Live());
  app.ToggleKiosk();
  ASSERT_TRUE(window->dKioskDialog()->IsShown());
  winSuicideDialog* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<winSuicideDialog*>(w); d && d->isVisible()) shown = d;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->btnOK()->Caption(), QStringLiteral("Authorize"));
  EXPECT_FALSE(shown->btnCancel()->isHidden());
  EXPECT_FALSE(shown->btnAlternate()->isHidden());
  Screenshot(shown, "kiosk-confirmation.png");
  shown->btnCancel()->click();
  EXPECT_FALSE(window->dKioskDialog()->IsShown());
  EXPECT_FALSE(app.KioskMode);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window's kiosk pane asks the application, through the window's shell, for kiosk mode behind
// the password, and for the preferences window (the application opens it, as its menu item does).
TEST_F(KioskEndToEnd, TheDialogsActionAsksTheShellForKioskMode) {
  FakeAppShell shell;
  SuicideDialog* dialog = window->dKioskDialog();
  window->kioskPane().dKioskDialog_Action(dialog, &dialog->ActionButton);
  EXPECT_EQ(shell.calls.filter(QStringLiteral("SetKioskMode")), QStringList({"SetKioskMode(1,0)"}));
  EXPECT_FALSE(shell.calls.contains(QStringLiteral("OpenPreferences")));
}

TEST_F(KioskEndToEnd, TheDialogsAlternateAsksTheShellForTheKioskPreferences) {
  FakeAppShell shell;
  const qint64 savedPane = Preferences::PrefPane;
  Preferences::PrefPane = 0;
  SuicideDialog* dialog = window->dKioskDialog();
  window->kioskPane().dKioskDialog_Action(dialog, &dialog->AlternateAction);
  EXPECT_EQ(shell.calls, QStringList{QStringLiteral("OpenPreferences")});
  EXPECT_EQ(Preferences::PrefPane, KioskSwitch::kKioskPrefPane);
  Preferences::PrefPane = savedPane;
}

}  // namespace
