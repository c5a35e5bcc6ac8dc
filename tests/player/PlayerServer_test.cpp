/*
 * Runs a real player server inside the test process and speaks to it over its local socket. The
 * fixture starts the server before a test; requests then go out as hand-built frames through a raw
 * client, or through the script operations' coroutine form. Results are checked in the replies or
 * on the player object itself, which the tests can read directly. Waiting goes through WaitUntil,
 * since both ends share the process and a blocking wait would keep the server from answering.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QLocalSocket>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/PXMLmodule.h"
#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "player/Player.h"
#include "player/PlayerServer.h"
#include "player/SampleLibrary.h"
#include "support/TestEnvironment.h"

using player::MakeSampleLibrary;
using player::Player;
using player::PlayerServer;
using TestEnvironment::WaitUntil;

namespace {

// A raw client that speaks frames, for feeding the server what a proper runner never sends.
struct RawClient {
  QLocalSocket socket;
  // Lives as long as the connection: when one read brings two frames, the second stays here for
  // the next call of NextReply.
  BridgeProtocol::FrameReader reader;

  bool Connect() {
    socket.connectToServer(PlayerChannel::PlayerSocketPath());
    return WaitUntil([this] { return socket.state() == QLocalSocket::ConnectedState; });
  }
  void Send(const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
  }
  // The next reply, or none when the server closed the connection first.
  std::optional<BridgeProtocol::Reply> NextReply() {
    QByteArray payload;
    bool got = false;
    WaitUntil([&] {
      reader.Append(socket.readAll());
      // The frame is tried before the socket's state is looked at, so a reply that arrives
      // together with the hang-up still counts.
      if (reader.Next(&payload) == BridgeProtocol::FrameReader::Result::Payload) got = true;
      return got || socket.state() == QLocalSocket::UnconnectedState;
    });
    if (!got) return std::nullopt;
    return BridgeProtocol::DecodeReply(payload);
  }
  bool Closed() {
    return WaitUntil([this] { return socket.state() == QLocalSocket::UnconnectedState; });
  }
};

QByteArray ServerRequestFrame(const QString& operation, const QVariantList& args = {}) {
  return BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({operation, args}));
}

class PlayerServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(server.Start(&error)) << error;
  }
  void TearDown() override {
    // The expected user is a process-wide setting; left changed by one test, it would turn away
    // the clients of the next.
    PlayerChannel::SetExpectedPeerUserIdForTest(-1);
    ScriptRunner::DropConnections();
  }
  // Declared before the server, which is built on it, so that it is also destroyed after it.
  Player player{MakeSampleLibrary()};
  PlayerServer server{player};
};

TEST_F(PlayerServerTest, HoldsTheLockWhileRunningAndASecondPlayerIsRefused) {
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());
  EXPECT_EQ(ProcessServices::PlayerProcessId(), QCoreApplication::applicationPid());
  Player other(MakeSampleLibrary());
  PlayerServer second(other);
  QString error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_TRUE(error.contains(QStringLiteral("already running"))) << error;
  // Stopping is enough to give up the lock, without destroying the server, and a server once
  // refused can still be started.
  server.Stop();
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
  EXPECT_TRUE(second.Start(&error)) << error;
}

TEST_F(PlayerServerTest, AnswersRequestsInOrderOnOneConnection) {
  RawClient client;
  ASSERT_TRUE(client.Connect());
  // Two requests in one write: each gets its own reply, in order.
  client.Send(ServerRequestFrame(QStringLiteral("DoSetVolume"), {QStringLiteral("33")}) +
              ServerRequestFrame(QStringLiteral("DoGetVolume")));
  const auto first = client.NextReply();
  const auto second = client.NextReply();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->text, QByteArrayLiteral("true"));
  EXPECT_EQ(second->text, QByteArrayLiteral("33"));

  // A well-formed request for an unknown name is answered with a status, and the connection is not
  // simply closed as it is for a malformed one.
  client.Send(ServerRequestFrame(QStringLiteral("NoSuchOperation")));
  const auto unknown = client.NextReply();
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, BridgeProtocol::ReplyStatus::UnknownOperation);
}

TEST_F(PlayerServerTest, BadFramesCloseOnlyTheirOwnConnection) {
  RawClient good;
  ASSERT_TRUE(good.Connect());
  const QByteArray oversized = QByteArray::fromHex("7fffffff") + "x";
  const QByteArray garbage = BridgeProtocol::Frame("not a request at all");
  // The name's length is 0x0b, the 11 letters of DoGetVolume; the one argument then claims 9 bytes
  // but the data ends first. The size is given because the bytes hold NULs, and the literals are
  // split because a following D or a would be read as part of the hex escape.
  const QByteArray truncatedArgument =
      BridgeProtocol::Frame(QByteArray("Q\x0b"
                                       "DoGetVolume\x01T\x00\x00\x00\x09"
                                       "ab",
                                       20));
  for (const QByteArray& bad : {oversized, garbage, truncatedArgument}) {
    RawClient evil;
    ASSERT_TRUE(evil.Connect());
    evil.Send(bad);
    EXPECT_TRUE(evil.Closed()) << bad.toHex().left(40).constData();
  }
  // Connected before the bad peers came and went, this client must still be served; 70 is the
  // volume of a player nobody has adjusted.
  good.Send(ServerRequestFrame(QStringLiteral("DoGetVolume")));
  const auto reply = good.NextReply();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->text, QByteArrayLiteral("70"));
}

TEST_F(PlayerServerTest, ArgumentsTravelTypedAndBinarySafe) {
  // Text that looks like a frame or holds NUL bytes and separators stays one argument.
  RawClient client;
  ASSERT_TRUE(client.Connect());
  const QString nasty = QStringLiteral("a\0b</lyr><lyr>c").replace(QLatin1Char('\0'), QChar(0)) +
                        QString::fromLatin1(ServerRequestFrame(QStringLiteral("PlayerQuit")).toHex());
  client.Send(ServerRequestFrame(QStringLiteral("iTunesAction"), ScriptArguments::Action(0)));
  // Waiting for the reply ensures the action has been carried out before the status is read for
  // the current track's id.
  ASSERT_TRUE(client.NextReply());
  const QString trackId = PXMLmodule::GetPXML(QString::fromUtf8(player.StatusText()), QStringLiteral("trackid"));
  client.Send(ServerRequestFrame(QStringLiteral("DoSetLongField"),
                                 ScriptArguments::SetLongField(trackId, QStringLiteral("cmt"), nasty)));
  ASSERT_TRUE(client.NextReply());
  EXPECT_EQ(player.GetLibrary().FindTrack(trackId)->comment, nasty);
}

TEST_F(PlayerServerTest, PeersOfAnotherUserAreTurnedAway) {
  using namespace player;
  PlayerChannel::SetExpectedPeerUserIdForTest(qint64(::getuid()) + 1);
  RawClient client;
  // Connect() would wait for the connected state, which may be over before it is seen when the
  // server hangs up at once.
  client.socket.connectToServer(PlayerChannel::PlayerSocketPath());
  EXPECT_TRUE(client.Closed());
  EXPECT_EQ(player.Engine().PlayState(), PlaybackEngine::State::Stopped);
}

// The cooperative threads' form of the runner waits without blocking the event loop, so it can talk
// to a server in this very process.
TEST_F(PlayerServerTest, AsyncRunsReachThePlayerAndReuseTheirConnection) {
  std::optional<QByteArray> status, volume;
  // The lambda needs a name: its captures live in the closure object, not in the coroutine, and
  // must outlast the suspensions.
  auto body = [&]() -> QCoro::Task<> {
    co_await _x_iTunesAction.Async(ScriptArguments::Action(0));
    status = co_await _x_DoGetStatus.Async(ScriptArguments::Status());
    volume = co_await _x_DoGetVolume.Async();
  };
  auto task = body();
  // The volume is assigned last, so once it is there the status is too.
  ASSERT_TRUE(WaitUntil([&] { return volume.has_value(); }));
  EXPECT_EQ(PXMLmodule::GetPXML(QString::fromUtf8(*status), QStringLiteral("state")), QStringLiteral("play"));
  EXPECT_EQ(*volume, QByteArrayLiteral("70"));
}

TEST_F(PlayerServerTest, AsyncRunAgainstAStoppedPlayerGivesNoAnswer) {
  std::optional<ScriptReply> before, after;
  auto body = [&]() -> QCoro::Task<> {
    before = co_await _x_DoGetVolume.CallAsync();
    // Stopped between the calls, when the first has already been answered; the second must come
    // back unanswered instead of waiting forever.
    server.Stop();
    after = co_await _x_DoGetVolume.CallAsync();
  };
  auto task = body();
  ASSERT_TRUE(WaitUntil([&] { return after.has_value(); }));
  EXPECT_TRUE(before->answered);
  EXPECT_FALSE(after->answered);
  EXPECT_TRUE(after->text.isEmpty());
}

}  // namespace
