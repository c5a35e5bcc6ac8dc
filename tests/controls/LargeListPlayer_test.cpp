// The empty list offers to start the player only while the player is not running.
#include <gtest/gtest.h>

#include "FakeListDelegate.h"
#include "controls/LargeList.h"

namespace {

TEST(LargeListPlayer, TheLaunchButtonFollowsTheRunningPlayerAtEachSet) {
  LargeList list;
  bool running = true;
  FakeListDelegate owner;
  owner.playerRunning = [&] { return running; };
  list.SetDelegate(&owner);
  list.OpenControl();
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_FALSE(list.ShowLaunchButton);

  running = false;
  EXPECT_FALSE(list.ShowLaunchButton);  // only a set decides
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_TRUE(list.ShowLaunchButton);
}

// The owner told nothing: no player is known to run, so the empty list offers to start one.
TEST(LargeListPlayer, WithoutAnOwnerTheListOffersTheLaunchButton) {
  LargeList list;
  list.OpenControl();
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_TRUE(list.ShowLaunchButton);
}

}  // namespace
