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

std::optional<ScriptReply> Ask(const ScriptOperation& operation) {
  std::optional<ScriptReply> reply;
  auto call = [&]() -> QCoro::Task<> { reply = co_await operation.CallAsync(); };
  auto task = call();
  // Far past the runs' own limit: only a run that never gives up is still waiting here.
  WaitUntil([&] { return reply.has_value(); }, 20000);
  return reply;
}

std::optional<ScriptReply> RunGetVolume() { return Ask(_x_DoGetVolume); }

// Before, frames that carried nothing or a byte each were never stopped (a reply of empty "more
// follows" frames grew the program by gigabytes), and a reply that dribbled held its run for ever,
// the status poll among them: the window said "Loading…" for good. Later a reply that trickled just
// above the least rate a sound reply keeps did the same. The run says what the player did instead
// (silence, a reply too slow, a broken one), which the "not answering" notice tells the log.
TEST(ScriptRunner, ABrokenDribblingOrTricklingReplyIsNoAnswerAndEndsItsConnection) {
  const QByteArray text(BridgeProtocol::kMaxMessageFrames, 't');
  const QByteArray reply = BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, text});
  const int limit = ScriptRunner::TimeoutMs();
  ScriptRunner::SetTimeoutMs(500);
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  for (const BrokenFrames::Answer& c : BrokenFrames::HostileAnswers(reply)) {
    SCOPED_TRACE(c.name);
    player.Answer(c.bytes, c.thenBytesPerSecond);
    const std::optional<ScriptReply> broken = RunGetVolume();
    ASSERT_TRUE(broken.has_value());
    EXPECT_FALSE(broken->answered);
    EXPECT_TRUE(broken->text.isEmpty());
    EXPECT_EQ(broken->failure, c.thenBytesPerSecond > 0 ? ReplyFailure::TooSlow : ReplyFailure::Broken);
    // The connection is ended from the program's side, as with a player that does not answer.
    EXPECT_TRUE(WaitUntil([&] { return player.OpenConnections() == 0; }, 5000));

    player.AnswerWith(text);
    const std::optional<ScriptReply> sound = RunGetVolume();
    ASSERT_TRUE(sound.has_value());
    EXPECT_TRUE(sound->answered);
    EXPECT_TRUE(sound->text == text);
    EXPECT_EQ(sound->failure, ReplyFailure::None);
  }
  player.Answer(QByteArray());
  const std::optional<ScriptReply> silent = RunGetVolume();
  ASSERT_TRUE(silent.has_value());
  EXPECT_FALSE(silent->answered);
  EXPECT_EQ(silent->failure, ReplyFailure::Silent);
  ScriptRunner::SetTimeoutMs(limit);
}

// Each operation's reply is held to what it can be: a reply of a few fields (a volume, a status) to
// some megabytes, a list to what a library of millions of songs makes. Past its bound a reply is no
// answer, told apart as too long, and the connection goes; within it, it is read as ever.
TEST(ScriptRunner, AReplyIsHeldToWhatItsOperationCanAnswer) {
  const qint64 fields = ReplyBoundsFor::kFields.maxBytes;
  struct Case {
    const char* name;
    const ScriptOperation& operation;
    qint64 textBytes;
    bool answered;
  } cases[] = {
      {"a volume of a few bytes", _x_DoGetVolume, 3, true},
      {"a volume just within the fields' bound", _x_DoGetVolume, fields - 64, true},
      {"a volume as long as the fields' bound", _x_DoGetVolume, fields, false},
      {"a playlist's songs, longer than fields may be", _x_BrowserGetListPlaylist, fields + 1024 * 1024, true},
  };
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray text(c.textBytes, 'v');
    player.AnswerWith(text);
    const std::optional<ScriptReply> reply = Ask(c.operation);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->answered, c.answered);
    EXPECT_EQ(reply->tooLong, !c.answered);
    EXPECT_EQ(reply->text.size(), c.answered ? c.textBytes : 0);
    if (!c.answered) {
      EXPECT_TRUE(WaitUntil([&] { return player.OpenConnections() == 0; }, 5000));
    }
  }
}

// A player may say itself that its reply is longer than the program takes, in a reply of its own
// kind: that is told apart as well, from a pieced run too, where a list is read.
TEST(ScriptRunner, APlayerThatSaysItsReplyIsTooLongIsToldApartFromOneThatDoesNotAnswer) {
  HostilePlayer player;
  ASSERT_TRUE(player.Listening());
  player.Answer(BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::TooLong, {}})));
  const std::optional<ScriptReply> whole = Ask(_x_BrowserGetListPlaylist);
  ASSERT_TRUE(whole.has_value());
  EXPECT_FALSE(whole->answered);
  EXPECT_TRUE(whole->tooLong);
  std::optional<PiecedScriptReply> pieced;
  auto call = [&]() -> QCoro::Task<> { pieced = co_await _x_BrowserGetListPlaylist.CallAsyncPieces(); };
  auto task = call();
  ASSERT_TRUE(WaitUntil([&] { return pieced.has_value(); }, 20000));
  EXPECT_FALSE(pieced->answered);
  EXPECT_TRUE(pieced->tooLong);

  player.Answer(
      BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::UnknownOperation, {}})));
  const std::optional<ScriptReply> unknown = Ask(_x_BrowserGetListPlaylist);
  ASSERT_TRUE(unknown.has_value());
  EXPECT_FALSE(unknown->answered);
  EXPECT_FALSE(unknown->tooLong);
}

}  // namespace
