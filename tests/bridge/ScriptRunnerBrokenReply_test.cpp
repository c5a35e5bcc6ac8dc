// The program's runs against a player that answers with a broken message or dribbles: the run is
// "no answer", the connection it came on is ended, and the next sound answer is read as ever.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bridge/ScriptOperations.h"
#include "platform/BridgeProtocol.h"
#include "platform/ScriptRunner.h"
#include "support/BrokenFrames.h"
#include "support/HostilePlayer.h"
#include "support/TestEnvironment.h"

namespace {

using TestEnvironment::WaitUntil;

std::optional<ScriptReply> RunGetVolume() {
  std::optional<ScriptReply> reply;
  auto call = [&]() -> QCoro::Task<> { reply = co_await _x_DoGetVolume.CallAsync(); };
  auto task = call();
  // Far past the runs' own limit: only a run that never gives up is still waiting here.
  WaitUntil([&] { return reply.has_value(); }, 20000);
  return reply;
}

// Before, frames that carried nothing or a byte each were never stopped (a reply of empty "more
// follows" frames grew the program by gigabytes), and a reply that dribbled held its run for ever,
// the status poll among them: the window said "Loading…" for good.
TEST(ScriptRunner, ABrokenOrDribblingReplyIsNoAnswerAndEndsItsConnection) {
  const QByteArray text(BridgeProtocol::kMaxMessageFrames, 't');
  const QByteArray reply = BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, text});
  const int limit = ScriptRunner::TimeoutMs();
  ScriptRunner::SetTimeoutMs(500);
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  for (const BrokenFrames::Answer& c : BrokenFrames::HostileAnswers(reply)) {
    SCOPED_TRACE(c.name);
    player.Answer(c.bytes, c.dribbles);
    const std::optional<ScriptReply> broken = RunGetVolume();
    ASSERT_TRUE(broken.has_value());
    EXPECT_FALSE(broken->answered);
    EXPECT_TRUE(broken->text.isEmpty());
    // The connection is ended from the program's side, as with a player that does not answer.
    EXPECT_TRUE(WaitUntil([&] { return player.OpenConnections() == 0; }, 5000));

    player.AnswerWith(text);
    const std::optional<ScriptReply> sound = RunGetVolume();
    ASSERT_TRUE(sound.has_value());
    EXPECT_TRUE(sound->answered);
    EXPECT_TRUE(sound->text == text);
  }
  ScriptRunner::SetTimeoutMs(limit);
}

}  // namespace
