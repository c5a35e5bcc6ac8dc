// The main window's answer to the web remote: its actions reach the window, and the on-screen
// keyboard's focus ends a held key.
#include <gtest/gtest.h>

#include "RemoteKeyFakes.h"
#include "bridge/GlobalModule_iTunes.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemotePane.h"

namespace {

class RemoteWindowTest : public MainWindowTest {};

TEST_F(RemoteWindowTest, TheWindowIsTheRepeatsTargetWhileItLives) {
  EXPECT_EQ(RemoteSupport::Target, &window->remotePane());
  RemoteKeyRouter::HandleAction(QStringLiteral("menu_start"), window->remotePane());  // the browser opens
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  EXPECT_TRUE(window->remotePane().BrowserVisible());
  winMain::DestroyInstance();
  window = nullptr;
  EXPECT_EQ(RemoteSupport::Target, nullptr);
  GlobalModule::BrowserOpen = false;
  window = winMain::Make();
}

TEST_F(RemoteWindowTest, TheKeyboardTakingTheFocusStopsAHeldKey) {
  RemoteTest::RepeatFixture keys;
  RemoteKeyRouter::HandleAction(QStringLiteral("right_start"), window->remotePane());
  ASSERT_TRUE(keys.Repeating());
  Q_EMIT window->vKeyboard()->GotFocus();
  EXPECT_FALSE(keys.Repeating());
}

// A phone drives the player whatever has the keyboard here: the window is not the active one.
class RemotePlayerKeysTest : public PlayerBarTest {};

TEST_F(RemotePlayerKeysTest, ThePlayAndArrowKeysReachThePlayerWhileTheWindowIsInactive) {
  Reply(QStringLiteral("iTunesAction"), "<result>true</result><message>10</message>");
  Reply(QStringLiteral("DoGetVolume"), "50");
  ASSERT_FALSE(window->Active());
  struct Case {
    QString action;
    QString sent;
  };
  for (const Case& c : {Case{QStringLiteral("play_start"), QStringLiteral("0")},
                        Case{QStringLiteral("right_start"), QStringLiteral("3")},
                        Case{QStringLiteral("left_start"), QStringLiteral("4")}}) {
    calls.clear();
    RemoteKeyRouter::HandleAction(c.action, window->remotePane());
    RemoteKeyRouter::HandleAction(c.action.section(u'_', 0, 0) + QStringLiteral("_end"), window->remotePane());
    EXPECT_EQ(CallsOf(QStringLiteral("iTunesAction")), QStringList{c.sent}) << c.action.toStdString();
    Clock::AdvanceTicks(60);
  }
}

}  // namespace
