// The overlay and the About window in the running program: the main window follows the stand-in
// player on its sample library, the Help menu's command drops the overlay over the playing track,
// and the About command shows the running version. Pictures of both go to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>

#include "app/App.h"
#include "app/AppSeams.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/TrackInfoDisplay.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Timer.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "windows/winAbout.h"
#include "windows/winShortcuts.h"

namespace {

class ShortcutsAndAbout : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The track reaches the display by the player's pushed events, with the lines a first start shows.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
  }
  void TearDown() override {
    if (winAbout::HasInstance()) winAbout::Instance()->close();
    MainWindowTest::TearDown();
  }
  PlayerProcess player;
};

TEST_F(ShortcutsAndAbout, TheOverlayOverThePlayingTrackAndTheAboutWindow) {
  ASSERT_TRUE(player.Start());
  window->resize(900, 600);
  window->show();
  App app;
  app.SetSeams(AppSeams::Live());
  app.ApplicationAddMenuHandlers();
  ASSERT_TRUE(app.ListenForPlayerEvents());
  _x_iTunesAction(ScriptArguments::Action(1));  // play
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window->trackView()->Text(0).isEmpty(); }, 10000));

  app.HandleMenuCommand(QStringLiteral("FileKeyboardShortcuts"), -1);
  ASSERT_TRUE(winShortcuts::HasInstance());
  winShortcuts* overlay = winShortcuts::Instance(window);
  EXPECT_EQ(overlay->parentWidget(), window);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->x(), (900 - 381) / 2);
  EXPECT_EQ(overlay->size(), QSize(381, 310));
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->isVisible()) {
      EXPECT_GT(overlay->y(), bar->geometry().bottom());  // below the window's menus
    }
  }
  Screenshot(window, "winShortcuts_over_main.png");

  // A second command keeps the one overlay; then 30 ticks of its timer (the clock, driven here) close it.
  app.HandleMenuCommand(QStringLiteral("FileKeyboardShortcuts"), -1);
  EXPECT_EQ(window->findChildren<winShortcuts*>().size(), 1);
  for (int second = 1; second <= 30; ++second) {
    ASSERT_TRUE(winShortcuts::HasInstance()) << second;
    Q_EMIT overlay->tmrAutoClose()->Action(overlay->tmrAutoClose());
  }
  EXPECT_FALSE(winShortcuts::HasInstance());

  app.HandleMenuCommand(QStringLiteral("EditAbout"), -1);
  ASSERT_TRUE(winAbout::HasInstance());
  EXPECT_EQ(winAbout::Instance()->stVersion()->text(), QStringLiteral("Version ") + App::ShortVersion());
  Screenshot(winAbout::Instance(), "winAbout.png");
}

}  // namespace
