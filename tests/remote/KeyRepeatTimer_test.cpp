// The timing of a held key on a hand-driven clock: at once, then 340, 620, 840, 1,000 and 1,100 ms
// after the press and every 40 ms from there, until a release, the on-screen keyboard's focus, the
// remote's stop, or the hold limit.
#include <gtest/gtest.h>

#include <QList>

#include "RemoteKeyFakes.h"
#include "core/Preferences.h"

namespace {

using RemoteTest::RepeatFixture;

TEST(KeyRepeatTimer, AHeldArrowSpeedsUpToEvery40Ms) {
  RepeatFixture f;
  f.Action(QStringLiteral("left_start"));
  f.ticker->Advance(1260);
  EXPECT_EQ(f.target.times, QList<qint64>({0, 340, 620, 840, 1000, 1100, 1140, 1180, 1220, 1260}));
  EXPECT_EQ(RemoteSupport::tmr->Period(), KeyRepeatTimer::kFloorMs);
  f.Action(QStringLiteral("left_end"));
  f.ticker->Advance(1000);
  EXPECT_EQ(f.target.times.size(), 10);
}

TEST(KeyRepeatTimer, ANewKeyReplacesTheHeldOneAndStartsTheTimingAfresh) {
  RepeatFixture f;
  f.Action(QStringLiteral("left_start"));
  f.ticker->Advance(700);  // left at 0, 340, 620
  KeyRepeatTimer* timer = RemoteSupport::tmr.get();
  f.Action(QStringLiteral("right_start"));
  f.ticker->Advance(340);
  EXPECT_EQ(f.target.calls.filter(QStringLiteral("player")),
            QStringList({"player(left)", "player(left)", "player(left)", "player(right)", "player(right)"}));
  EXPECT_EQ(f.target.times, QList<qint64>({0, 340, 620, 700, 1040}));
  EXPECT_EQ(RemoteSupport::tmr.get(), timer);  // one timer serves every hold
}

TEST(KeyRepeatTimer, EachPerformanceFollowsTheWindowAsItChanges) {
  RepeatFixture f;
  f.target.browserVisible = true;
  f.Action(QStringLiteral("up_start"));
  f.target.focusOnKeyboard = true;
  f.ticker->Advance(340);
  // The browser closes while the key is held: the next steps go to the player.
  f.target.browserVisible = false;
  f.ticker->Advance(280);
  EXPECT_EQ(f.target.calls, QStringList({"browser(up,1)", "activity", "move(up)", "player(up)"}));
}

// A release that never arrives (a phone that lost its connection) must not skip tracks or turn the
// volume down for ever: the hold ends at its limit.
TEST(KeyRepeatTimer, AHoldWithoutReleaseEndsAtItsLimit) {
  RepeatFixture f;
  const qint64 saved = Preferences::WebRemoteMaxHoldMs;
  Preferences::WebRemoteMaxHoldMs = 10000;
  f.Action(QStringLiteral("down_start"));
  f.ticker->Advance(60000);
  EXPECT_FALSE(RemoteSupport::tmr->IsOn());
  ASSERT_FALSE(f.target.times.isEmpty());
  EXPECT_LT(f.target.times.last(), 10000);
  EXPECT_GE(f.target.times.last(), 10000 - KeyRepeatTimer::kFloorMs);
  // 6 steps in the first 1,100 ms, then one every 40 ms up to the limit.
  EXPECT_EQ(f.target.times.size(), 6 + (10000 - 1100 - 1) / 40);

  // A new press starts a new hold.
  f.Action(QStringLiteral("down_start"));
  EXPECT_TRUE(RemoteSupport::tmr->IsOn());
  f.ticker->Advance(340);
  EXPECT_EQ(f.target.times.last(), 60340);
  Preferences::WebRemoteMaxHoldMs = saved;
}

}  // namespace
