// The status poll against a player that answers it with a broken message, dribbles or trickles: the
// poll ends as it does with a player that does not answer (the stalled state, and the notice), and
// the next sound status is followed again.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "platform/BridgeProtocol.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/RepeatedFaultLog.h"
#include "platform/ScriptRunner.h"
#include "player/PlayerLock.h"
#include "support/BrokenFrames.h"
#include "support/CapturedLog.h"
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
// both panes said "Loading…" and nothing told the user; later, one that trickled just above the
// least rate a sound reply keeps did the same.
TEST_F(PollWithHostilePlayer, ABrokenDribblingOrTricklingStatusIsNoAnswerAndASoundOneIsFollowedAgain) {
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

    player.Answer(c.bytes, c.thenBytesPerSecond);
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

// A player whose every reply breaks at once fails each poll at once, at the quick pace of a player
// coming up (five polls a second): it brings the "not answering" notice two seconds in, as a
// silent player's failures do. Before, each quick failure moved the notice's reference on, so it
// never came.
TEST_F(PollWithHostilePlayer, RepliesThatBreakAtOnceBringTheNoticeAsSilenceDoes) {
  Clock::UseManualClock(true);
  const CarbonDeclares::Hooks saved =
      CarbonDeclares::SetHooksForTest({[] { return CarbonDeclares::GetCurrentProcess(); }, {}});
  const bool alert = Preferences::AlertiTunesUnresponsive;
  Preferences::AlertiTunesUnresponsive = true;
  const QByteArray status = QByteArray("<state>stop</state>") + QByteArray(BridgeProtocol::kMaxMessageFrames, ' ');
  const QByteArray reply = BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, status});
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  for (const BrokenFrames::Case& c : BrokenFrames::Of(reply)) {
    SCOPED_TRACE(c.name);
    GlobalModule::iLastiTunesUnresponsive = 0;
    player.Answer(c.bytes);
    bool shown = false;
    for (int poll = 0; poll < 6 && !shown; ++poll) {  // 12 ticks apart: 60 ticks at the sixth
      ASSERT_TRUE(PollStatus());
      EXPECT_TRUE(ScriptRunner::PlayerStalled());
      shown = window->frame().MessageOverlayShown();
      Clock::AdvanceTicks(12);
    }
    EXPECT_FALSE(shown) << "within a second";
    for (int poll = 0; poll < 8 && !shown; ++poll) {
      ASSERT_TRUE(PollStatus());
      shown = window->frame().MessageOverlayShown();
      Clock::AdvanceTicks(12);
    }
    EXPECT_TRUE(shown) << "past two seconds";
    // The next sound status takes the notice away.
    player.AnswerWith("<state>stop</state>");
    ASSERT_TRUE(PollStatus());
    EXPECT_FALSE(ScriptRunner::PlayerStalled());
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !window->frame().MessageOverlayShown(); }, 5000));
  }
  Preferences::AlertiTunesUnresponsive = alert;
  CarbonDeclares::SetHooksForTest(saved);
  Clock::UseManualClock(false);
}

// The notice looks the same whatever the player did; its showing tells the log which: nothing at
// all, replies too slow to wait for, or broken ones. Before, the log said nothing of it.
TEST_F(PollWithHostilePlayer, TheNoticeTellsTheLogWhatThePlayerDid) {
  Clock::UseManualClock(true);
  const CarbonDeclares::Hooks saved =
      CarbonDeclares::SetHooksForTest({[] { return CarbonDeclares::GetCurrentProcess(); }, {}});
  const bool alert = Preferences::AlertiTunesUnresponsive;
  Preferences::AlertiTunesUnresponsive = true;
  const QByteArray status = QByteArray("<state>stop</state>") + QByteArray(BridgeProtocol::kMaxMessageFrames, ' ');
  const QByteArray reply = BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, status});
  const QByteArray head =
      BridgeProtocol::FramePiece(BridgeProtocol::EncodeOpenReplyHead(BridgeProtocol::ReplyStatus::Answered), true);
  const struct Case {
    const char* name;
    QByteArray bytes;
    int thenBytesPerSecond;
    const char* told;
  } cases[] = {
      {"silence", QByteArray(), 0, "got no reply at all (5)"},
      {"replies broken at once", BrokenFrames::WithEmptyFrames(reply, 1), 0, "got broken replies (5)"},
      {"a trickle", head, BrokenFrames::kTrickleBytesPerSecond, "got replies too slow to wait for (5)"},
  };
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player has answered for a while; the polls fall on ticks' starts, 160 ticks apart in all.
    Clock::AdvanceTicks(RepeatedFaultLog::kPeriodMs * 60 / 1000);
    GlobalModule::iLastiTunesUnresponsive = 0;
    player.Answer(c.bytes, c.thenBytesPerSecond);
    QStringList lines;
    bool shown = false;
    {
      const CapturedLog log;
      for (int poll = 0; poll < 8 && !shown; ++poll) {  // 40 ticks apart: the notice shows at the fifth
        ASSERT_TRUE(PollStatus());
        shown = window->frame().MessageOverlayShown();
        Clock::AdvanceTicks(40);
      }
      lines = log.Containing(QStringLiteral("not answering"));
    }
    EXPECT_TRUE(shown);
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("The player is not answering, and the notice says so: the last 5 status "
                                       "requests in 2.7 s %1")
                            .arg(QLatin1String(c.told)));
    player.AnswerWith("<state>stop</state>");
    ASSERT_TRUE(PollStatus());
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !window->frame().MessageOverlayShown(); }, 5000));
  }
  Preferences::AlertiTunesUnresponsive = alert;
  CarbonDeclares::SetHooksForTest(saved);
  Clock::UseManualClock(false);
}

}  // namespace
