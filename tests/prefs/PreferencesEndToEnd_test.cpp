// The preferences window in the running program, beside the stand-in player: the Preferences
// command opens it on the pane stored last, a toolbar press moves to Kiosk, OK writes the settings
// file with that pane, and the next start (the settings read again from that file) opens the window
// on the Kiosk pane. Pictures of both openings go to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <QToolBar>

#include "app/App.h"
#include "app/AppSeams.h"
#include "bridge/GlobalModule_iTunes.h"
#include "controls/ToolButton.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Timer.h"
#include "prefs/winPreferences.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

void Screenshot(QWidget* w, const char* name) {
  if (const char* out = getenv("VARNOLITE_SCREENSHOT_DIR")) {
    w->grab().save(QString::fromLocal8Bit(out) + u'/' + QString::fromLatin1(name));
  }
}

class PreferencesEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    QFile::remove(Preferences::GetPrefFile(false));
    Preferences::Load();
  }
  void TearDown() override {
    winPreferences::DestroyInstance();
    MainWindowTest::TearDown();
  }

  // Clicks the toolbar button of `caption` with the mouse.
  static void ClickToolbarItem(winPreferences* prefs, const QString& caption) {
    for (int i = 0; i < prefs->ToolbarPrefs1()->Count(); ++i) {
      ToolButton* item = prefs->ToolbarPrefs1()->Item(i);
      if (item->Caption() != caption) continue;
      QWidget* button = prefs->ToolbarPrefs1()->widgetForAction(item);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    ADD_FAILURE() << "no toolbar item " << caption.toStdString();
  }

  PlayerProcess player;
};

TEST_F(PreferencesEndToEnd, OpensOnTheStoredPaneAndOkKeepsThePaneForTheNextStart) {
  ASSERT_TRUE(player.Start());
  window->resize(900, 600);
  window->show();
  App app;
  app.SetSeams(AppSeams::Live());
  app.ApplicationAddMenuHandlers();

  Preferences::PrefPane = 4;
  app.HandleMenuCommand(QStringLiteral("EditPreferences"), -1);
  ASSERT_TRUE(winPreferences::HasInstance());
  winPreferences* prefs = winPreferences::Instance();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  EXPECT_TRUE(GlobalModule::bWinPrefsOpen);
  EXPECT_EQ(prefs->view()->Value(), 4);
  EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Browser"));

  ClickToolbarItem(prefs, QStringLiteral("Kiosk"));
  EXPECT_EQ(prefs->view()->Value(), 3);
  EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Kiosk"));
  EXPECT_TRUE(prefs->btnOK()->isVisible());
  QTest::mouseClick(prefs->btnOK(), Qt::LeftButton);
  EXPECT_FALSE(winPreferences::HasInstance());
  EXPECT_FALSE(GlobalModule::bWinPrefsOpen);
  ASSERT_TRUE(QFileInfo::exists(Preferences::GetPrefFile(false)));

  // The next start reads its settings from that file alone.
  TestEnvironment::ResetSettingsToDefaults();
  ASSERT_EQ(Preferences::PrefPane, 0);
  Preferences::Load();
  EXPECT_EQ(Preferences::PrefPane, 3);
  app.HandleMenuCommand(QStringLiteral("EditPreferences"), -1);
  ASSERT_TRUE(winPreferences::HasInstance());
  prefs = winPreferences::Instance();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  EXPECT_EQ(prefs->view()->Value(), 3);
  EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Kiosk"));
  EXPECT_EQ(prefs->iLoadedList, QList<int>{3});
  Screenshot(prefs, "winPreferences_kiosk_after_restart.png");
  prefs->btnCancel()->click();
}

TEST_F(PreferencesEndToEnd, DarkModeTurnsTheWindowLightAtOnceAndCancelTurnsItBack) {
  window->resize(900, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  Preferences::Theme = 0;
  ColorScheme::LoadCurrentScheme();
  ASSERT_TRUE(ColorScheme::ThemeIsDark);
  const QRgb dark = window->Content()->palette().color(QPalette::Window).rgb();

  Preferences::PrefPane = 1;
  winPreferences* prefs = winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  ASSERT_TRUE(prefs->chkDarkMode()->Value());
  QTest::mouseClick(prefs->chkDarkMode(), Qt::LeftButton);
  EXPECT_EQ(Preferences::Theme, 1);
  EXPECT_FALSE(ColorScheme::ThemeIsDark);
  EXPECT_NE(window->Content()->palette().color(QPalette::Window).rgb(), dark);
  Screenshot(window, "winMain_light_preview.png");

  QTest::mouseClick(prefs->btnCancel(), Qt::LeftButton);
  EXPECT_FALSE(winPreferences::HasInstance());
  EXPECT_EQ(Preferences::Theme, 0);
  EXPECT_TRUE(ColorScheme::ThemeIsDark);
  EXPECT_EQ(window->Content()->palette().color(QPalette::Window).rgb(), dark);
}

}  // namespace
