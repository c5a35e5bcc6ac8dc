// The status poll against a player that answers it with a broken message or dribbles: the poll
// ends as it does with a player that does not answer (the stalled state, from which the notice
// comes), and the next sound status is followed again.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/BridgeProtocol.h"
#include "platform/ScriptRunner.h"
#include "player/PlayerLock.h"
#include "support/BrokenFrames.h"
#include "support/HostilePlayer.h"

namespace {

class PollWithHostilePlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    // The process holding the player's lock is the running player: this one, answering on its socket.
    ASSERT_TRUE(lock.Take());
    limit = ScriptRunner::TimeoutMs();
    ScriptRunner::SetTimeoutMs(500);
  }
  void TearDown() override {
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    ScriptRunner::SetTimeoutMs(limit);
    ScriptRunner::SetPlayerStalled(false);
    GlobalModule::iTunesResponsive = false;
    MainWindowTest::TearDown();
  }

  player::PlayerLock lock;
  int limit = 0;
};

// Before, a player that dribbled its answer to the first status request held the poll for ever:
// both panes said "Loading…" and nothing told the user.
TEST_F(PollWithHostilePlayer, ABrokenOrDribblingStatusIsNoAnswerAndASoundOneIsFollowedAgain) {
  const QByteArray stopped = "<state>stop</state>";
  const QByteArray status = stopped + QByteArray(BridgeProtocol::kMaxMessageFrames, ' ');
  const QByteArray reply = BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, status});
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  for (const BrokenFrames::Answer& c : BrokenFrames::HostileAnswers(reply)) {
    SCOPED_TRACE(c.name);
    player.AnswerWith(stopped);
    ASSERT_TRUE(PollStatus());
    ASSERT_TRUE(GlobalModule::iTunesResponsive);
    ASSERT_FALSE(ScriptRunner::PlayerStalled());

    player.Answer(c.bytes, c.dribbles);
    ASSERT_TRUE(PollStatus());
    EXPECT_FALSE(GlobalModule::iTunesResponsive);
    EXPECT_TRUE(ScriptRunner::PlayerStalled());
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return player.OpenConnections() == 0; }, 5000));
  }
  player.AnswerWith(stopped);
  ASSERT_TRUE(PollStatus());
  EXPECT_TRUE(GlobalModule::iTunesResponsive);
  EXPECT_FALSE(ScriptRunner::PlayerStalled());
}

}  // namespace
