// Kiosk mode in the running program, beside the stand-in player on its sample library, with a
// kiosk password stored: started in kiosk mode the main window covers the screen in front of one
// backdrop per screen, the desktop lock-down is taken and the kiosk playlist plays; a wrong
// password, a close and a quit all leave it on; the visitor's Space and the web remote do nothing
// unless control is allowed; the right password leaves it, framed again with the backdrops gone and
// the lock-down released. The desktop's side of the lock-down is recorded, not taken. Pictures go
// to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/App.h"
#include "app/AppSeams.h"
#include "app/winBack.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/KeyList.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "kiosk/KioskBlackList.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/PasswordDialog.h"
#include "kiosk/winPassword.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/DesktopHints.h"
#include "platform/KioskLockDown.h"
#include "platform/Label.h"
#include "platform/Listbox.h"
#include "platform/PushButton.h"
#include "platform/SystemAuthorization.h"
#include "platform/SystemUiMode.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "prefs/winPreferences.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemotePane.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "support/XProperties.h"

namespace {

// The desktop's side of the lock-down, recorded.
struct LockRecorder : KioskLockDown::Backend {
  QStringList* log;
  bool TakeInhibitor() override {
    *log << "inhibit";
    return true;
  }
  void ReleaseInhibitor() override { *log << "release inhibit"; }
  bool TakeSessionInhibit() override {
    *log << "session";
    return true;
  }
  void ReleaseSessionInhibit() override { *log << "release session"; }
  bool GrabKeyboard(QWidget*) override {
    *log << "grab";
    return true;
  }
  void ReleaseKeyboard(QWidget*) override { *log << "ungrab"; }
};

const QString kPassword = QStringLiteral("open sesame");

class KioskModeEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    QFile::remove(Preferences::GetPrefFile(false));
    TestEnvironment::ResetSettingsToDefaults();
    TestEnvironment::ClearRecordedDialogs();
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    auto recorder = std::make_unique<LockRecorder>();
    recorder->log = &lockLog;
    previousBackend = KioskLockDown::Instance().SetBackend(std::move(recorder));
    KioskLockDown::Instance().Follow();
    DesktopHints::Follow();  // as the application follows its windows

    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    Preferences::Load();
    Preferences::KioskPasswordSalt = QStringLiteral("C29B40D");
    Preferences::KioskPassword = KioskPasswordRules::StoredForm(kPassword, Preferences::KioskPasswordSalt);
    PlaylistManager::ResetForTest();
    QCoro::waitFor(PlaylistManager::LoadListAsync());  // read in the background: waited for here
    const int roadTrip = FindPlaylist(QStringLiteral("Road Trip"));
    ASSERT_GE(roadTrip, 0);
    target = PlaylistManager::PlaylistID(roadTrip);
    Preferences::KioskHasBrowser = true;
    Preferences::KioskSwitchPlaylistOnStart = true;
    BrowserPreferences::KioskTargetPlaylistID = target;
    app = std::make_unique<App>();
    app->SetSeams(AppSeams::Live());
    ASSERT_TRUE(app->ListenForPlayerEvents());  // what plays reaches the window as the player pushes it
  }
  void TearDown() override {
    PasswordDialog::RunWindow = nullptr;
    if (app && app->KioskMode) {
      SystemUiMode::Set(0, 0);
      app->KioskMode = false;
    }
    if (app) app->UpdateKioskBacks(true);
    app.reset();
    KioskLockDown::Instance().SetBackend(std::move(previousBackend));
    player.Stop();
    iTunesAccessManager::LaunchOverride = nullptr;
    PlaylistManager::ResetForTest();
    MainWindowTest::TearDown();
    QFile::remove(Preferences::GetPrefFile(false));
    Preferences::KioskPassword.clear();
  }

  static int FindPlaylist(const QString& name) {
    for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
      if (PlaylistManager::PlaylistName(i) == name) return i;
    }
    return -1;
  }
  static QString Status(const char* tag) {
    return PXMLmodule::GetPXML(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())), QString::fromUtf8(tag));
  }
  // The visitor at the password window: types `password` and presses OK, or with none presses Cancel.
  void AnswerWith(const QString& password, const char* shot = nullptr) {
    PasswordDialog::RunWindow = [this, password, shot](winPassword& w) {
      ++prompts;
      QTimer::singleShot(0, &w, [&w, password, shot] {
        if (shot) Screenshot(&w, shot);
        if (password.isEmpty()) {
          w.btnCancel()->click();
          return;
        }
        w.editPass()->setText(password);
        w.btnOK()->click();
        if (w.isVisible()) w.btnCancel()->click();  // refused: the visitor gives up
      });
      w.exec();
    };
  }
  bool CoversTheScreen() const {
    return window->isVisible() && window->isFullScreen() && window->screen() &&
           window->geometry() == window->screen()->geometry();
  }
  int ShownBackdrops() const {
    int shown = 0;
    for (const auto& b : app->winKioskBack) shown += b && b->isVisible() ? 1 : 0;
    return shown;
  }

  PlayerProcess player;
  std::unique_ptr<App> app;
  std::unique_ptr<KioskLockDown::Backend> previousBackend;
  QStringList lockLog;
  QString target;
  int prompts = 0;
};

TEST_F(KioskModeEndToEnd, OnlyTheRightPasswordEndsKioskModeAndVisitorsControlOnlyWhatIsAllowed) {
  // Started in kiosk mode: no password asked.
  AnswerWith(QString());
  app->SetKioskMode(true, true);
  EXPECT_EQ(prompts, 0);
  ASSERT_TRUE(app->KioskMode);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(); }, 5000)) << "window not covering its screen";
  EXPECT_EQ(ShownBackdrops(), int(QGuiApplication::screens().size()));
  EXPECT_TRUE(KioskLockDown::Instance().Locked());
  EXPECT_EQ(KioskLockDown::Instance().KeyboardHolder(), window);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Status("pid") == target; }, 10000))
      << Status("pid").toStdString();
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Status("state") == QLatin1String("play"); }, 5000));
  Screenshot(window, "kiosk-mode.png");
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->nowPlaying().state().isPlaying; }, 5000));
  // The kiosk command is ignored while the window is still settling from its resize to the screen
  // (as a click in that moment would be); the player may already be playing by then.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->frame().state().bIsResizing; }, 5000));

  // A wrong password, a close and a quit all leave it on, the program running.
  AnswerWith(QStringLiteral("open says me"), "kiosk-password-prompt.png");
  app->ToggleKiosk();
  EXPECT_TRUE(app->KioskMode);
  EXPECT_EQ(prompts, 1);
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(prompts, 2);
  app->Quit();
  EXPECT_TRUE(app->KioskMode);
  EXPECT_FALSE(app->isQuiting);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(prompts, 3);

  // Without control, the visitor's Space asks for the password and, cancelled, changes nothing; the
  // web remote's play key changes nothing and opens no window.
  Preferences::KioskAllowControl = false;
  AnswerWith(QString());
  prompts = 0;
  // The keys of the display, not of the browser's list (which takes its own).
  // The browser's first opening waits for the first track's transition to end; it is let happen
  // before the panel closes, so it cannot take the keyboard focus after the focus is cleared below.
  if (!window->cBrowser()->isHidden()) {
    EXPECT_TRUE(TestEnvironment::WaitUntil([] { return Browser::DidOpen(); }, 10000));
    window->frame().ToggleBrowser(false);
  }
  ASSERT_TRUE(window->cBrowser()->isHidden());
  // The visitor's keys reach the window that is active again once the password window has gone.
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window, &activate);
  ASSERT_TRUE(window->Active());
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // the hidden list keeps none
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_EQ(prompts, 1);
  RemoteKeyRouter::HandleAction(QStringLiteral("play_start"), window->remotePane());
  EXPECT_EQ(prompts, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Status("state"), QStringLiteral("play"));

  // With control allowed, both play and pause the player, no password asked. (The window takes keys
  // only while active: a failure here with it inactive is an activation change, not the player.)
  // The password window's own activation changes come through the event queue, late on a loaded
  // machine: they are let pass, and the visitor's next keys go to the window active again after it.
  Preferences::KioskAllowControl = true;
  TestEnvironment::WaitUntil([&] { return window->Active(); }, 1000);
  if (!window->Active()) QCoreApplication::sendEvent(window, &activate);
  ASSERT_TRUE(window->Active());
  QTest::keyClick(window, Qt::Key_Z);  // a key that does nothing, so the next Space is no repeat
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Status("state") != QLatin1String("play"); }, 15000))
      << "window active: " << window->Active();
  QTest::keyClick(window, Qt::Key_Z);
  // The remote's play key is the same Space.
  RemoteKeyRouter::HandleAction(QStringLiteral("play_start"), window->remotePane());
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Status("state") == QLatin1String("play"); }, 15000));
  EXPECT_EQ(prompts, 1);

  // The right password leaves it: framed again, backdrops gone, the lock-down released.
  lockLog.clear();
  AnswerWith(kPassword);
  app->ToggleKiosk();
  EXPECT_FALSE(app->KioskMode);
  // Framed again (without a window manager its normal frame may still be as large as the screen).
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->isVisible() && !window->isFullScreen(); }, 5000));
  EXPECT_EQ(ShownBackdrops(), 0);
  EXPECT_FALSE(KioskLockDown::Instance().Locked());
  EXPECT_EQ(KioskLockDown::Instance().KeyboardHolder(), nullptr);
  EXPECT_TRUE(lockLog.contains("ungrab") && lockLog.contains("release inhibit") && lockLog.contains("release session"))
      << lockLog.join(u',').toStdString();
  Screenshot(window, "kiosk-left.png");
}

// Entering and leaving again and again, without a window manager as under one: every entry covers
// the screen, every leave gives back the frame the window had; the backdrops behind the display are
// listed in no panel's list of windows nor in the pager.
TEST_F(KioskModeEndToEnd, EveryEntryCoversTheScreenAndEveryLeaveGivesBackTheFrame) {
  Preferences::KioskSwitchPlaylistOnStart = false;
  window->show();
  const QRect frame(120, 90, 700, 480);
  window->setGeometry(frame);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->geometry() == frame; }, 5000));
  const auto text = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4 ").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    // Left as it was: the window's state read back from the screen does not make it full screen again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isFullScreen()) << "back in full screen at " << text(window->geometry());
    AnswerWith(kPassword);
    app->SetKioskMode(true, false);
    ASSERT_TRUE(app->KioskMode);
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(); }, 5000))
        << "entered at " << text(window->geometry()) << (window->isFullScreen() ? "full screen" : "");
    EXPECT_EQ(ShownBackdrops(), int(QGuiApplication::screens().size()));
    if (XProperties::Connection()) {
      for (const auto& backdrop : app->winKioskBack) {
        const QStringList states = XProperties::AtomNames(*backdrop, "_NET_WM_STATE");
        EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.join(u' ').toStdString();
        EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"))) << states.join(u' ').toStdString();
      }
    }
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->frame().state().bIsResizing; }, 5000));

    AnswerWith(kPassword);
    app->ToggleKiosk();
    ASSERT_FALSE(app->KioskMode);
    EXPECT_TRUE(TestEnvironment::WaitUntil(
        [&] { return window->isVisible() && !window->isFullScreen() && window->geometry() == frame; }, 5000))
        << "left at " << text(window->geometry()) << (window->isFullScreen() ? "full screen" : "");
    EXPECT_EQ(ShownBackdrops(), 0);
  }
}

// A playlist unticked in the Kiosk pane is written to the settings file, left out of the browser in
// kiosk mode, and still unticked when the pane opens after a restart.
TEST_F(KioskModeEndToEnd, APlaylistUntickedInTheKioskPaneIsHiddenInKioskMode) {
  const QString banned = QStringLiteral("Late Night Jazz");
  const QString bannedID = PlaylistManager::PlaylistID(FindPlaylist(banned));
  ASSERT_FALSE(bannedID.isEmpty());
  const auto rowOf = [](Listbox* list, const QString& name) {
    for (int row = 0; row < list->rowCount(); ++row) {
      if (list->item(row, 0) && list->item(row, 0)->text() == name) return row;
    }
    return -1;
  };

  Preferences::PrefPane = 3;
  winPreferences* prefs = winPreferences::Show();
  Listbox* playlists = prefs->listKioskPlaylists();
  const int row = rowOf(playlists, banned);
  ASSERT_GE(row, 0);
  EXPECT_EQ(playlists->item(row, 0)->checkState(), Qt::Checked);
  playlists->item(row, 0)->setCheckState(Qt::Unchecked);
  prefs->listKioskPlaylists_CellAction(playlists, row, 0);
  Screenshot(prefs, "kiosk-pane.png");
  prefs->btnOK()->click();
  QFile file(Preferences::GetPrefFile(false));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  KeyList stored;
  stored.BinaryFormat = true;
  stored.AddData(file.readAll());
  EXPECT_TRUE(stored.GetItem("KioskBlackList").contains(bannedID.toUtf8()));

  // In kiosk mode the browser's home rows leave it out; outside they list it.
  window->browserPane().HandControlsToBrowser();
  Browser::Open();
  const auto homeTitles = [&] {
    Browser::LoadBaseList();
    return QStringList(window->list()->rows.Title.begin(), window->list()->rows.Title.end());
  };
  EXPECT_TRUE(homeTitles().contains(banned));
  Preferences::KioskBrowserShowPlaylists = true;  // visitors see the playlists, those allowed
  app->SetKioskMode(true, true);
  ASSERT_TRUE(app->KioskMode);
  const QStringList kioskRows = homeTitles();
  EXPECT_FALSE(kioskRows.contains(banned)) << kioskRows.join(u'|').toStdString();
  EXPECT_TRUE(kioskRows.contains(QStringLiteral("Road Trip"))) << kioskRows.join(u'|').toStdString();
  Screenshot(window, "kiosk-browser.png");
  SystemUiMode::Set(0, 0);
  app->KioskMode = false;
  app->UpdateKioskBacks(true);

  // A restart: the pane reads the list from the file.
  winPreferences::DestroyInstance();
  TestEnvironment::ResetSettingsToDefaults();
  KioskBlackList::ClearList();
  Preferences::Load();
  prefs = winPreferences::Show();
  const int again = rowOf(prefs->listKioskPlaylists(), banned);
  ASSERT_GE(again, 0);
  EXPECT_EQ(prefs->listKioskPlaylists()->item(again, 0)->checkState(), Qt::Unchecked);
  winPreferences::DestroyInstance();
}

}  // namespace
