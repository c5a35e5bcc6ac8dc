// The main window's single-key shortcuts against a fake player and a manual clock: the player
// keys with Shift, the repeat guard, the panes, the overlay, the screen digits and the file key.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "platform/KeyCodes.h"
#include "windows/winShortcuts.h"

namespace {

const QString kLeft = KeyCodes::Key(KeyCodes::kLeft), kRight = KeyCodes::Key(KeyCodes::kRight),
              kUp = KeyCodes::Key(KeyCodes::kUp), kDown = KeyCodes::Key(KeyCodes::kDown),
              kTab = KeyCodes::Key(KeyCodes::kTab);

class WindowKeysTest : public PlayerBarTest {
 protected:
  void SetUp() override {
    PlayerBarTest::SetUp();
    Reply(QStringLiteral("iTunesAction"), "<result>true</result><message>10</message>");
    Reply(QStringLiteral("DoGetVolume"), "50");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    savedScreen = Preferences::MainScreen;
  }
  void TearDown() override {
    Preferences::MainScreen = savedScreen;
    GlobalModule::RevealOverride = savedReveal;
    PlayerBarTest::TearDown();
  }
  // Presses a key every `gap` ticks, `count` times, through the window's handler.
  void Hold(const QString& key, int count, int gap) {
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(bar().HandleKeyDown(key));
      Clock::AdvanceTicks(gap);
    }
  }
  QStringList Actions() const { return CallsOf(QStringLiteral("iTunesAction")); }

  qint64 savedScreen = 0;
  FakeAppShell shell;
  std::function<void(const QString&)> savedReveal = GlobalModule::RevealOverride;
};

TEST_F(WindowKeysTest, PlayerKeysSendTheirActionsWithShiftReadAtTheMoment) {
  struct Case {
    QString key;
    bool shift;
    QString action;
  };
  const Case cases[] = {{QStringLiteral(" "), false, QStringLiteral("0")},
                        {kRight, false, QStringLiteral("3")},
                        {kRight, true, QStringLiteral("5")},
                        {kLeft, false, QStringLiteral("4")},
                        {kLeft, true, QStringLiteral("6")},
                        {kUp, true, QStringLiteral("7")},
                        {kDown, false, QStringLiteral("8")}};
  for (const Case& c : cases) {
    calls.clear();
    PointerKeys::SetHeldModifiersForTest(c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_TRUE(bar().HandleKeyDown(c.key));
    EXPECT_EQ(Actions(), QStringList{c.action}) << c.action.toStdString();
    Clock::AdvanceTicks(20);
  }
  // Escape and keys without a meaning are taken and do nothing.
  calls.clear();
  Hold(QString(QChar(27)), 1, 20);
  Hold(QStringLiteral("z"), 1, 20);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(WindowKeysTest, HeldKeysActOnceAndHeldVolumeAtMostFourTimesASecond) {
  Hold(kRight, 30, 5);  // repeats every 5 ticks for two and a half seconds
  EXPECT_EQ(Actions(), QStringList{QStringLiteral("3")});
  calls.clear();
  Clock::AdvanceTicks(60);
  Hold(kUp, 12, 5);  // one second
  const qsizetype steps = Actions().size();
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 4);
  EXPECT_EQ(Actions().value(0), QStringLiteral("7"));
}

TEST_F(WindowKeysTest, NothingIsTakenWhileTheWindowIsNotActive) {
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(window, &deactivate);
  EXPECT_FALSE(bar().HandleKeyDown(QStringLiteral(" ")));
  EXPECT_TRUE(calls.isEmpty());
}

// In kiosk mode the program holds the keyboard, so a key reaches the window while it is not (yet)
// the active one: the focus still on its way at start, or taken away by another program. The key
// is the visitor's all the same: it asks for the password, and acts once that is given.
TEST_F(WindowKeysTest, InKioskModeAKeyWhileTheWindowIsNotActiveStillAsksOrActs) {
  const auto restore = qScopeGuard([saved = Preferences::KioskAllowControl] {
    ShellState::KioskMode = false;
    Preferences::KioskAllowControl = saved;
  });
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(window, &deactivate);
  ASSERT_FALSE(window->Active());
  ShellState::KioskMode = true;
  Preferences::KioskAllowControl = false;
  shell.authorized = false;
  EXPECT_TRUE(bar().HandleKeyDown(QStringLiteral(" ")));
  EXPECT_EQ(shell.Count(QStringLiteral("ActionAuthorized")), 1);
  EXPECT_TRUE(Actions().isEmpty());
  Clock::AdvanceTicks(20);
  shell.authorized = true;
  EXPECT_TRUE(bar().HandleKeyDown(QStringLiteral(" ")));
  EXPECT_EQ(shell.Count(QStringLiteral("ActionAuthorized")), 2);
  EXPECT_EQ(Actions(), QStringList{QStringLiteral("0")});
}

TEST_F(WindowKeysTest, DigitsChooseTheScreenAndTabLeavesTheGuardAlone) {
  Hold(QStringLiteral("0"), 1, 20);
  EXPECT_EQ(Preferences::MainScreen, 9);
  Hold(QStringLiteral("1"), 1, 20);
  EXPECT_EQ(Preferences::MainScreen, 0);
  Hold(QStringLiteral("4"), 1, 20);
  EXPECT_EQ(Preferences::MainScreen, 3);
  const QString last = bar().state().sLastKeydown;
  EXPECT_TRUE(bar().HandleKeyDown(kTab));
  EXPECT_EQ(bar().state().sLastKeydown, last);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(WindowKeysTest, ShiftHShowsTheShortcutsOverlay) {
  window->show();
  EXPECT_TRUE(bar().HandleKeyDown(QStringLiteral("H")));
  ASSERT_TRUE(winShortcuts::HasInstance());
  EXPECT_TRUE(winShortcuts::Instance(window)->isVisible());
  winShortcuts::Instance(window)->close();
}

TEST_F(WindowKeysTest, CommaOpensThePreferencesOnlyWithCommand) {
  const auto opened = [this] { return shell.Count(QStringLiteral("OpenPreferences")); };
  window->show();
  QTest::keyClick(window, Qt::Key_Comma, Qt::NoModifier);
  EXPECT_EQ(opened(), 0);
  Clock::AdvanceTicks(20);
  QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_EQ(opened(), 1);
  QTest::keyClick(window, Qt::Key_Escape);  // the keyboard's modifiers are up again for later tests
}

TEST_F(WindowKeysTest, FileKeyRevealsOnlyAnExistingArtworkFile) {
  QStringList revealed;
  GlobalModule::RevealOverride = [&](const QString& path) { revealed << path; };
  Hold(QStringLiteral("l"), 1, 20);  // no artwork file
  EXPECT_EQ(Beeps(), 1);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("art $(touch x); 'q'.jpg"));
  track().que.file = file;
  Hold(QStringLiteral("l"), 1, 20);  // named but not there
  EXPECT_EQ(Beeps(), 2);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  Hold(QStringLiteral("l"), 1, 20);
  EXPECT_EQ(revealed, QStringList{file});
  EXPECT_EQ(Beeps(), 2);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

// The reload key puts the track on display back onto it from what its fields hold now.
TEST_F(WindowKeysTest, ReloadKeyShowsTheTrackFromItsFieldsAgain) {
  const auto restore =
      qScopeGuard([line = TrackDisplayModule::sTrackLine1] { TrackDisplayModule::sTrackLine1 = line; });
  TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");  // the title on the first line
  NowPlaying::State& track = PartTestAccess::State(window->nowPlaying());
  track.sCurrentTrackID = QStringLiteral("42");
  track.que.title = QStringLiteral("Renamed");
  EXPECT_TRUE(bar().HandleKeyDown(QStringLiteral("r")));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Renamed"));
  EXPECT_FALSE(track.bReadyToLoadFromQue);  // shown: nothing waits any more
}

TEST_F(WindowKeysTest, AddedKeyShowsItsBezel) {
  Hold(QStringLiteral("u"), 1, 20);
  EXPECT_EQ(bar().state().iBezelKind, 10);
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
