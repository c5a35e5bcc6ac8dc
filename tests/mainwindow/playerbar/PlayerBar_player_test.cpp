// The player bar against the stand-in player, with real key presses and a real click on the
// window: Space pauses and plays, Right skips, Up and Down change the volume, and a click on the
// third star rates the track 60.
#include <gtest/gtest.h>

#include <QTest>

#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"
#include "windows/winShortcuts.h"

namespace {

class PlayerBarWithPlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    // The keys go to the window, not to a browser list that an earlier test's settings open.
    BrowserPreferences::OpenOnStartup = false;
    GlobalModule::BrowserOpen = false;
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    savedAutoHide = Preferences::AutoHideRating;
    Preferences::AutoHideRating = false;
  }
  void TearDown() override {
    Preferences::AutoHideRating = savedAutoHide;
    GlobalModule::iTunesResponsive = false;
    MainWindowTest::TearDown();
  }
  QString Status(const char* tag) {
    return StatusReply::Field(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())), QString::fromLatin1(tag));
  }
  int PlayerVolume() { return QString::fromUtf8(_x_DoGetVolume()).toInt(); }
  // A key as the user types it, once the window has had time to take it as a new press.
  void Press(Qt::Key key) { QTest::keyClick(window, key); }
  bool PlayerState(const char* state) {
    return TestEnvironment::WaitUntil([&] { return Status("state") == QLatin1String(state); }, 3000);
  }

  PlayerProcess player;
  bool savedAutoHide = false;
};

TEST_F(PlayerBarWithPlayer, KeysDriveThePlayerAndAClickOnTheStarsRatesTheTrack) {
  ASSERT_TRUE(
      player.Start({QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_small.xml"))}));
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  window->resize(900, 600);
  window->show();
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window, &activate);
  ASSERT_TRUE(window->Active());
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->nowPlaying().state().isPlaying; }, 5000));

  // Different keys in turn, so none is taken for a held key's repeat. Their actions reach the
  // player without holding the window: what they change comes a moment later.
  Press(Qt::Key_Space);
  EXPECT_TRUE(PlayerState("pause"));
  const int volume = PlayerVolume();
  Press(Qt::Key_Up);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerVolume() > volume; }, 3000));
  Press(Qt::Key_Space);
  EXPECT_TRUE(PlayerState("play"));
  const QString first = Status("trackid");
  Press(Qt::Key_Right);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") != first; }, 3000));
  const int raised = PlayerVolume();
  Press(Qt::Key_Down);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerVolume() < raised; }, 3000));

  // The new track reaches the display with its stars; a click on the third one rates it 60.
  const QString track = Status("trackid");
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        window->nowPlaying().CheckID(false);
        return window->nowPlaying().state().sCurrentTrackID == track && window->cRating()->isVisible() &&
               window->cRating()->DrawWidth > 0;
      },
      5000));
  RateControl* stars = window->cRating();
  const int x = int(stars->DrawWidth * 0.6 - stars->DrawHeight * 0.25);
  QTest::mouseClick(stars, Qt::LeftButton, Qt::NoModifier, QPoint(x, stars->height() / 2));
  EXPECT_EQ(stars->Rating, 60);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Status("rate") == QLatin1String("60"); }, 3000));

  // Shift+H, as typed, shows the keyboard-shortcuts overlay.
  QTest::keyClick(window, Qt::Key_H, Qt::ShiftModifier);
  ASSERT_TRUE(winShortcuts::HasInstance());
  EXPECT_TRUE(winShortcuts::Instance(window)->isVisible());
  winShortcuts::Instance(window)->close();
  QTest::keyClick(window, Qt::Key_Escape);  // the keyboard's modifiers are up again for later tests
  // The track change's animation ends before the window goes.
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !window->transitions().isDoingAnimation(); }, 5000));
}

}  // namespace
