// The empty list offers to start the player only while the player is not running.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "controls/LargeList.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

TEST(LargeListPlayer, TheLaunchButtonFollowsTheRunningPlayerAtEachSet) {
  LargeList list;  // with the services the application installs
  list.OpenControl();
  PlayerProcess player;
  ASSERT_TRUE(player.Start());
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_FALSE(list.ShowLaunchButton);

  player.Stop();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !GlobalModule::iTunesIsOpen(); }, 5000));
  EXPECT_FALSE(list.ShowLaunchButton);  // only a set decides
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_TRUE(list.ShowLaunchButton);
}

}  // namespace
