/*
 * Tests the listener end to end over a real local socket, then the folder that socket lives in.
 * Events enter through the pusher or a raw QLocalSocket, cross as framed payloads and come out as
 * the listener's HandleAppleEvent signal, which the fixture collects in a vector. Delivery is
 * asynchronous, so tests wait on a condition before reading that vector. The expected peer user
 * and the environment are shared by the whole process, so a test that alters them affects those
 * after it.
 */
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <unistd.h>

#include "platform/AppleEventListener.h"
#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "player/EventPusher.h"
#include "support/TestEnvironment.h"

using TestEnvironment::WaitUntil;

namespace {

struct Heard {
  QString eventClass, eventID;
  QByteArray parameter;
};

class AppleEventListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so each test can rely on a listening
    // socket.
    ASSERT_TRUE(listener.Start());
    QObject::connect(&listener, &AppleEventListener::HandleAppleEvent,
                     [this](const QString& c, const QString& id, const QByteArray& p) { heard.push_back({c, id, p}); });
  }
  // Runs even when a test stops at a failed ASSERT, so the other user's id set by one test doesn't
  // carry over to the next.
  void TearDown() override { PlayerChannel::SetExpectedPeerUserIdForTest(-1); }

  AppleEventListener listener;
  std::vector<Heard> heard;
};

TEST_F(AppleEventListenerTest, HandsOnTheTrackEventsThePlayerPushes) {
  EXPECT_TRUE(listener.SocketPath().endsWith(QStringLiteral("com.zavri.varnolite.sock")));
  player::EventPusher pusher;
  pusher.Push(QByteArrayLiteral("<state>play</state>"));
  ASSERT_TRUE(WaitUntil([this] { return heard.size() == 1; }));
  pusher.Push(QByteArray());  // an empty status still arrives
  pusher.Push(QByteArrayLiteral("<state>pause</state>"));
  // Two events or three satisfy this, provided the last one carries "pause".
  ASSERT_TRUE(WaitUntil([this] { return heard.size() >= 2 && heard.back().parameter.contains("pause"); }));
  EXPECT_EQ(heard[0].eventClass, QStringLiteral("updt"));
  EXPECT_EQ(heard[0].eventID, QStringLiteral("TRAK"));
  EXPECT_EQ(heard[0].parameter, QByteArrayLiteral("<state>play</state>"));
}

TEST_F(AppleEventListenerTest, ASecondListenerDoesNotTakeOverTheSocket) {
  AppleEventListener second;
  EXPECT_FALSE(second.Start());
  EXPECT_TRUE(listener.IsListening());
}

TEST_F(AppleEventListenerTest, UnreadableSendersAreDroppedAndOthersStillHeard) {
  QLocalSocket evil;
  evil.connectToServer(listener.SocketPath());
  ASSERT_TRUE(WaitUntil([&] { return evil.state() == QLocalSocket::ConnectedState; }));
  // The frame itself is well formed, so it is the payload that gets refused as an event.
  evil.write(BridgeProtocol::Frame("garbage"));
  evil.flush();
  EXPECT_TRUE(WaitUntil([&] { return evil.state() == QLocalSocket::UnconnectedState; }));

  QLocalSocket good;
  good.connectToServer(listener.SocketPath());
  ASSERT_TRUE(WaitUntil([&] { return good.state() == QLocalSocket::ConnectedState; }));
  good.write(BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"abcd", "efgh", "x"})));
  good.flush();
  // A count of exactly one also shows that the garbage raised no event.
  ASSERT_TRUE(WaitUntil([this] { return heard.size() == 1; }));
  EXPECT_EQ(heard[0].eventClass, QStringLiteral("abcd"));  // the handler decides what it claims
}

TEST_F(AppleEventListenerTest, EventsFromAnotherUserAreNotHeard) {
  // Set after SetUp has started the listener, so the new value must take effect for connections
  // made later. Widening to qint64 first keeps the addition from wrapping.
  PlayerChannel::SetExpectedPeerUserIdForTest(qint64(::getuid()) + 1);
  QLocalSocket stranger;
  stranger.connectToServer(listener.SocketPath());
  EXPECT_TRUE(WaitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
  stranger.write(BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"updt", "TRAK", "<state>play</state>"})));
  QCoreApplication::processEvents();
  EXPECT_TRUE(heard.empty());
}

TEST(PlayerChannel, SocketFolderIsPrivate) {
  const QString folder = PlayerChannel::SocketFolder();
  ASSERT_FALSE(folder.isEmpty());
  // Owner bits are masked out: 0700 passes, while 0750 leaves two group bits and fails.
  EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  // A folder left open to others is closed again.
  QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
  // This call also does the closing, so the permission check must come after it.
  EXPECT_EQ(PlayerChannel::SocketFolder(), folder);
  EXPECT_FALSE(QFile::permissions(folder) & QFileDevice::ReadOther);
}

TEST(PlayerChannel, ALinkInPlaceOfTheFolderIsNotUsed) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir other, target;
  // The link leads to a real directory, so a check that followed it would find a usable folder.
  ASSERT_TRUE(QFile::link(target.path(), QDir(other.path()).filePath(QStringLiteral("varnolite"))));
  qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
  EXPECT_TRUE(PlayerChannel::SocketFolder().isEmpty());
  EXPECT_TRUE(PlayerChannel::PlayerSocketPath().isEmpty());
  qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
