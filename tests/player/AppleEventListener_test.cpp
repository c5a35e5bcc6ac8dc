// The listener of the player's track events against the stand-in player's own pusher, run in this
// process: it stands beside the player's tests, which link the player.
#include <gtest/gtest.h>

#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/AppleEventListener.h"
#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "player/EventPusher.h"
#include "player/Player.h"
#include "player/PlayerServer.h"
#include "support/BrokenFrames.h"
#include "support/CapturedLog.h"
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
    // This process holds the player's lock, so what it pushes comes from the running player.
    ASSERT_TRUE(playerServer.Start());
    ASSERT_TRUE(listener.Start());
    QObject::connect(&listener, &AppleEventListener::HandleAppleEvent,
                     [this](const QString& c, const QString& id, const QByteArray& p) {
                       heard.push_back({c, id, p});
                     });
  }
  void TearDown() override { PlayerChannel::SetExpectedPeerUserIdForTest(-1); }

  // The player's own push is heard, and it is the only event heard.
  void ExpectOnlyThePlayersEventHeard() {
    player::EventPusher pusher;
    pusher.Push(QByteArrayLiteral("<state>pause</state>"));
    ASSERT_TRUE(WaitUntil([this] { return !heard.empty(); }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].parameter, QByteArrayLiteral("<state>pause</state>"));
  }

  player::Player player{player::Library()};
  player::PlayerServer playerServer{player};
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
  evil.write(BridgeProtocol::Frame("garbage"));
  evil.flush();
  EXPECT_TRUE(WaitUntil([&] { return evil.state() == QLocalSocket::UnconnectedState; }));

  QLocalSocket good;
  good.connectToServer(listener.SocketPath());
  ASSERT_TRUE(WaitUntil([&] { return good.state() == QLocalSocket::ConnectedState; }));
  good.write(BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"abcd", "efgh", "x"})));
  good.flush();
  ASSERT_TRUE(WaitUntil([this] { return heard.size() == 1; }));
  EXPECT_EQ(heard[0].eventClass, QStringLiteral("abcd"));  // the handler decides what it claims
}

// The lock holder itself may send a broken message: an event whose frames carry nothing or a byte
// each. Counted by their bytes alone they were never stopped (the program grew by hundreds of
// megabytes); now the message is refused where it breaks, its connection is ended, and the player
// is heard again once it sends soundly.
TEST_F(AppleEventListenerTest, ABrokenMessageEndsItsConnectionAndThePlayerIsHeardAgain) {
  const QByteArray event =
      BridgeProtocol::EncodeEvent({"updt", "TRAK", QByteArray(BridgeProtocol::kMaxMessageFrames, 's')});
  for (const BrokenFrames::Case& c : BrokenFrames::Of(event)) {
    SCOPED_TRACE(c.name);
    heard.clear();
    QLocalSocket broken;
    broken.connectToServer(listener.SocketPath());
    ASSERT_TRUE(WaitUntil([&] { return broken.state() == QLocalSocket::ConnectedState; }));
    broken.write(c.bytes);
    EXPECT_TRUE(WaitUntil([&] { return broken.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(heard.empty());
    ExpectOnlyThePlayersEventHeard();
  }
}

// What the listener writes to the log while a test runs.
QStringList* loggedLines = nullptr;
void CaptureLine(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (loggedLines) *loggedLines << text;
}

// Connects to `path` as many times as `count`, sending `bytes` on each connection and hanging up at
// once, without turning the event loop: the connections queue for the listener as a peer
// reconnecting in a loop leaves them. Answers how many were made.
int ConnectInALoop(const QString& path, const QByteArray& bytes, int count) {
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) break;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
      ++made;
      // Whatever part of the message the socket takes is enough for the listener to refuse it.
      [[maybe_unused]] const ssize_t sent = ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }
    ::close(fd);
  }
  return made;
}

// The lock holder reconnecting in a loop with a broken message each time was served as fast as it
// connected, half a core, and the log had a line per connection. Now each drop holds the next
// connections back for a wait that grows, the log has one line for the lot, and the player is
// still heard once it sends soundly.
TEST_F(AppleEventListenerTest, APeerReconnectingInALoopIsHeldBackAndLoggedOnce) {
  const QByteArray event =
      BridgeProtocol::EncodeEvent({"updt", "TRAK", QByteArray(BridgeProtocol::kMaxMessageFrames, 's')});
  const std::vector<BrokenFrames::Case> broken = BrokenFrames::Of(event);
  QStringList lines;
  loggedLines = &lines;
  const QtMessageHandler before = qInstallMessageHandler(CaptureLine);
  // More than the listener takes in one go, and fewer than the socket's queue holds.
  constexpr int kLoops = 150;
  int made = 0;
  for (int round = 0; round < kLoops / 3; ++round) {
    for (const BrokenFrames::Case& c : broken)
      made += ConnectInALoop(listener.SocketPath(), c.bytes.left(64 * 1024), 1);
  }
  ASSERT_EQ(made, kLoops);
  LocalFrameServer& server = listener.Connections();
  ASSERT_TRUE(WaitUntil([&] { return server.DroppedCount() > 0; }));
  // The first connections taken are dropped, and the rest wait in the queue.
  EXPECT_TRUE(server.Listener().Held());
  EXPECT_LT(server.DroppedCount(), made);

  ExpectOnlyThePlayersEventHeard();
  qInstallMessageHandler(before);
  loggedLines = nullptr;
  ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("Closing a event sender that sent an unreadable")))
      << lines[0].toStdString();
}

TEST_F(AppleEventListenerTest, EventsFromAnotherUserAreNotHeard) {
  PlayerChannel::SetExpectedPeerUserIdForTest(qint64(::getuid()) + 1);
  QLocalSocket stranger;
  stranger.connectToServer(listener.SocketPath());
  // A local connection is made at once, so the event is in the socket before the listener has
  // even looked at the peer.
  ASSERT_EQ(stranger.state(), QLocalSocket::ConnectedState);
  stranger.write(BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"updt", "TRAK", "<state>stranger</state>"})));
  ASSERT_TRUE(stranger.flush());
  EXPECT_TRUE(WaitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
  PlayerChannel::SetExpectedPeerUserIdForTest(-1);
  // A sender that is heard, after the stranger: by the time its event arrives, the stranger's would have.
  ExpectOnlyThePlayersEventHeard();
}

// The track event is taken only from the process that holds the player's lock, not from any other
// process of the user.
TEST_F(AppleEventListenerTest, AnotherProcessOfOursIsNotHeard) {
  const QByteArray forged =
      BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"updt", "TRAK", "<state>forged</state>"}));
  const QByteArray path = QFile::encodeName(listener.SocketPath());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe in a forked child: send the event, wait for the hang-up, go.
    ::alarm(10);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) ::_exit(2);
    // The listener may hang up before the event is even written: that refusal is what is wanted,
    // so a write into a closed connection is no failure (and must not kill the child by SIGPIPE).
    const ssize_t sent = ::send(fd, forged.constData(), size_t(forged.size()), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) ::_exit(0);
    if (sent != forged.size()) ::_exit(3);
    char byte;
    while (::read(fd, &byte, 1) > 0) {
    }
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = -1;
  const bool ended = WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000);
  if (!ended) ::kill(child, SIGKILL);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;  // hung up on, not left waiting
  ExpectOnlyThePlayersEventHeard();

  // With no player running, no process is heard at all, this one included.
  playerServer.Stop();
  QLocalSocket sender;
  sender.connectToServer(listener.SocketPath());
  ASSERT_EQ(sender.state(), QLocalSocket::ConnectedState);
  sender.write(BridgeProtocol::Frame(BridgeProtocol::EncodeEvent({"updt", "TRAK", "<state>late</state>"})));
  ASSERT_TRUE(sender.flush());
  EXPECT_TRUE(WaitUntil([&] { return sender.state() == QLocalSocket::UnconnectedState; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(heard.size(), 1u);
}

TEST(PlayerChannel, SocketFolderIsPrivate) {
  const QString folder = PlayerChannel::SocketFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  // A folder left open to others is closed again.
  QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
  EXPECT_EQ(PlayerChannel::SocketFolder(), folder);
  EXPECT_FALSE(QFile::permissions(folder) & QFileDevice::ReadOther);
}

TEST(PlayerChannel, ALinkInPlaceOfTheFolderIsNotUsed) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir other, target;
  ASSERT_TRUE(QFile::link(target.path(), QDir(other.path()).filePath(QStringLiteral("varnolite"))));
  qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
  EXPECT_TRUE(PlayerChannel::SocketFolder().isEmpty());
  EXPECT_TRUE(PlayerChannel::PlayerSocketPath().isEmpty());
  qputenv("XDG_RUNTIME_DIR", runtime);
}

// What keeps the folder from being used is told in words naming it, so the window can say it.
TEST(PlayerChannel, AnUnusableFolderIsDescribedWithItsPath) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct Case {
    const char* name;
    std::function<bool(const QString& folder)> arrange;  // false: cannot be arranged here
    const char* reason;
  } cases[] = {
      {"a file",
       [](const QString& f) {
         QFile file(f);
         return file.open(QIODevice::WriteOnly);
       },
       "it is not a folder"},
      {"a link", [](const QString& f) { return QFile::link(QDir::tempPath(), f); }, "it is a link"},
      {"another user's",
       [](const QString& f) {
         // Only root can give a folder away; elsewhere this case is left out.
         return QDir().mkdir(f) && ::chown(QFile::encodeName(f).constData(), 65534, 65534) == 0;
       },
       "it belongs to another user"},
  };
  for (const Case& c : cases) {
    QTemporaryDir other;
    const QString folder = QDir(other.path()).filePath(QStringLiteral("varnolite"));
    if (!c.arrange(folder)) continue;
    qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
    const QString problem = PlayerChannel::SocketFolderProblem();
    EXPECT_EQ(problem, QStringLiteral("the folder \"%1\" cannot be used: %2").arg(folder, QLatin1String(c.reason)))
        << c.name;
    EXPECT_TRUE(PlayerChannel::SocketFolder().isEmpty()) << c.name;
  }
  qputenv("XDG_RUNTIME_DIR", runtime);
  EXPECT_EQ(PlayerChannel::SocketFolderProblem(), "");
}

// The folder is looked at by every run, probe and listener, several times a second: one that
// cannot be used is told once, with its count when it can be used again, and told afresh when it
// breaks again. Before, each look wrote a line (84 in 10 s).
TEST(PlayerChannel, AnUnusableFolderIsToldOnceHoweverOftenItIsLookedAt) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  ASSERT_FALSE(PlayerChannel::SocketFolder().isEmpty());  // ends whatever an earlier test left unusable
  QTemporaryDir other;
  const QString folder = QDir(other.path()).filePath(QStringLiteral("varnolite"));
  const auto block = [&folder] {
    QFile file(folder);
    return file.open(QIODevice::WriteOnly);
  };
  ASSERT_TRUE(block());
  qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
  QStringList lines;
  {
    const CapturedLog log;
    for (int look = 0; look < 100; ++look) {
      EXPECT_TRUE(PlayerChannel::PlayerSocketPath().isEmpty());
      PlayerChannel::PlayerLockPath();
      PlayerChannel::ApplicationSocketPath();
      PlayerChannel::SocketFolderProblem();
    }
    EXPECT_EQ(log.Lines().size(), 1);
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_FALSE(PlayerChannel::SocketFolder().isEmpty());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(block());
    EXPECT_TRUE(PlayerChannel::PlayerSocketPath().isEmpty());
    lines = log.Lines();
  }
  qputenv("XDG_RUNTIME_DIR", runtime);
  const QString told = QStringLiteral("Not using %1 for the player's sockets: it is not a folder").arg(folder);
  ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[0], told);
  EXPECT_TRUE(lines[1].startsWith(QLatin1String("Again 399 times in "))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(told)) << lines[1].toStdString();
  EXPECT_EQ(lines[2], told);
}

}  // namespace
