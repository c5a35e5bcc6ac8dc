// The player cannot be wedged or made to grow without bound by its clients: it keeps listening when
// it runs out of descriptors, and idle, crowding or non-reading clients are closed.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "bridge/ScriptArguments.h"
#include "core/PXMLmodule.h"
#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "player/Player.h"
#include "player/PlayerServer.h"
#include "player/SampleLibrary.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

using player::MakeSampleLibrary;
using player::Player;
using player::PlayerServer;
using TestEnvironment::WaitUntil;

namespace {

QByteArray RequestFrame(const QString& operation, const QVariantList& args = {}) {
  return BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({operation, args}));
}

// A client on a bare descriptor, made before it is needed: it connects without taking another
// descriptor, sends only what the socket takes, and reads only when asked.
class BareClient {
 public:
  BareClient() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
  ~BareClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  BareClient(const BareClient&) = delete;
  BareClient& operator=(const BareClient&) = delete;

  bool Connect(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                size_t(std::min<qsizetype>(native.size(), sizeof(address.sun_path) - 1)));
    return fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }

  void Queue(const QByteArray& bytes) { out_.append(bytes); }

  enum class Flow { AllSent, Blocked, Closed };
  // Sends as much of what is queued as the socket takes now.
  Flow Send() {
    while (!out_.isEmpty()) {
      const ssize_t n = ::send(fd_, out_.constData(), size_t(out_.size()), MSG_NOSIGNAL);
      if (n > 0) {
        out_.remove(0, n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return Flow::Blocked;
      } else {
        return Flow::Closed;
      }
    }
    return Flow::AllSent;
  }
  Flow Send(const QByteArray& bytes) {
    Queue(bytes);
    return Send();
  }

  // The next reply; none when the server closes the connection first.
  std::optional<BridgeProtocol::Reply> NextReply() {
    QByteArray payload;
    bool closed = false;
    WaitUntil([&] {
      char buffer[65536];
      const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
      if (n > 0) reader_.Append(QByteArray(buffer, int(n)));
      if (reader_.Next(&payload) == BridgeProtocol::FrameReader::Result::Payload) return true;
      closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
      return closed;
    });
    if (closed || payload.isNull()) return std::nullopt;
    return BridgeProtocol::DecodeReply(payload);
  }

 private:
  int fd_;
  QByteArray out_;
  BridgeProtocol::FrameReader reader_;
};

// One request on a new connection; the reply's text, or none when it was not answered. (The
// runner's blocking form cannot be used here: it would wait on a server in this very process.)
std::optional<QByteArray> Ask(const QString& operation, const QVariantList& args = {}) {
  BareClient client;
  if (!client.Connect(PlayerChannel::PlayerSocketPath()) ||
      client.Send(RequestFrame(operation, args)) != BareClient::Flow::AllSent) {
    return std::nullopt;
  }
  const auto reply = client.NextReply();
  if (!reply) return std::nullopt;
  return reply->text;
}

// Takes every descriptor this process has left (after lowering its limit to a little above those in
// use, so that few are needed), and gives them all back, and the limit, when released.
class DescriptorHog {
 public:
  DescriptorHog() { ::getrlimit(RLIMIT_NOFILE, &saved_); }
  ~DescriptorHog() { Release(); }

  void Fill() {
    int highest = 0;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
      highest = std::max(highest, name.toInt());
    }
    rlimit lower = saved_;
    lower.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, rlim_t(highest) + 32);
    ::setrlimit(RLIMIT_NOFILE, &lower);
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0) break;
      held_.push_back(fd);
    }
  }
  void Release() {
    for (int fd : held_) ::close(fd);
    held_.clear();
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

// Raises this process's descriptor limit to at least `wanted` (as far as the hard limit allows)
// for as long as it lives.
class DescriptorRoom {
 public:
  explicit DescriptorRoom(rlim_t wanted) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit raised = saved_;
    raised.rlim_cur = std::max(saved_.rlim_cur, std::min(wanted, saved_.rlim_max));
    ::setrlimit(RLIMIT_NOFILE, &raised);
  }
  ~DescriptorRoom() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  static rlim_t Current() {
    rlimit now{};
    ::getrlimit(RLIMIT_NOFILE, &now);
    return now.rlim_cur;
  }

 private:
  rlimit saved_{};
};

class PlayerServerLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(server.Start(&error)) << error;
  }
  void TearDown() override { ScriptRunner::DropConnections(); }

  LocalFrameServer& connections() { return server.Connections(); }

  Player player{MakeSampleLibrary()};
  PlayerServer server{player};
};

TEST_F(PlayerServerLimits, KeepsListeningWhenOutOfDescriptorsAndAnswersOnceTheyAreFree) {
  connections().Listener().SetRetryIntervalMs(10);
  BareClient queued;  // its descriptor is taken before the table is full
  DescriptorHog hog;
  hog.Fill();
  ASSERT_TRUE(queued.Connect(PlayerChannel::PlayerSocketPath()));  // waits in the listen queue
  ASSERT_TRUE(WaitUntil([&] { return connections().Listener().AcceptPaused(); }));
  // A server that gave up here would have removed its socket file and stopped listening.
  EXPECT_TRUE(server.IsListening());
  EXPECT_TRUE(QFileInfo::exists(PlayerChannel::PlayerSocketPath()));

  hog.Release();
  ASSERT_EQ(queued.Send(RequestFrame(QStringLiteral("DoGetVolume"))), BareClient::Flow::AllSent);
  const auto reply = queued.NextReply();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->text, QByteArrayLiteral("70"));
  EXPECT_FALSE(connections().Listener().AcceptPaused());
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());
  const auto status = Ask(QStringLiteral("DoGetStatus"), ScriptArguments::Status());
  ASSERT_TRUE(status);
  EXPECT_EQ(PXMLmodule::GetPXML(QString::fromUtf8(*status), QStringLiteral("state")), QStringLiteral("stop"));
}

TEST_F(PlayerServerLimits, AThousandIdleConnectionsAreHeldToTheLimitAndThenClosed) {
  constexpr int kCrowd = 1000;
  constexpr int kMaxConnections = 16;
  connections().Limits().maxConnections = kMaxConnections;
  connections().Limits().idleTimeoutMs = 300;
  const DescriptorRoom room(2 * kCrowd + 256);  // the crowd's ends here, and the player's
  if (DescriptorRoom::Current() < rlim_t(kCrowd + 128)) GTEST_SKIP() << "too few descriptors allowed for the crowd";
  std::vector<std::unique_ptr<QLocalSocket>> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    crowd.push_back(std::make_unique<QLocalSocket>());
    crowd.back()->connectToServer(PlayerChannel::PlayerSocketPath());
  }
  auto dropped = [&crowd] {
    return std::count_if(crowd.begin(), crowd.end(),
                         [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
  };
  // Every peer beyond the limit has pushed out a quieter one.
  ASSERT_TRUE(WaitUntil([&] { return dropped() >= kCrowd - kMaxConnections; }, 20000));
  EXPECT_LE(connections().ConnectionCount(), kMaxConnections);

  // A client with something to ask still gets in and is answered.
  EXPECT_EQ(Ask(QStringLiteral("DoGetVolume")), QByteArrayLiteral("70"));

  // Left idle, all of them are closed.
  ASSERT_TRUE(WaitUntil([&] { return connections().ConnectionCount() == 0; }));
  EXPECT_TRUE(WaitUntil([&] { return dropped() == kCrowd; }));
  EXPECT_LT(connections().PeakBufferedBytes(), 64 * 1024);
}

TEST_F(PlayerServerLimits, AClientThatNeverReadsHoldsLittleAndIsClosed) {
  connections().Limits().stalledWriteTimeoutMs = 300;
  // The issue this guards against: 100,000 requests whose replies are never read were all queued.
  constexpr int kRequests = 100000;
  const QByteArray request = RequestFrame(QStringLiteral("DoGetStatus"), ScriptArguments::Status());
  BareClient greedy;
  ASSERT_TRUE(greedy.Connect(PlayerChannel::PlayerSocketPath()));
  int sent = 0;
  bool closed = false;
  // True once the player has closed the connection or every request has gone out.
  auto pushRequests = [&] {
    for (;;) {
      const BareClient::Flow flow = greedy.Send();
      if (flow == BareClient::Flow::Closed) return closed = true;
      if (flow == BareClient::Flow::Blocked) return false;
      if (sent == kRequests) return true;
      greedy.Queue(request);
      ++sent;
    }
  };
  ASSERT_TRUE(WaitUntil(pushRequests, 20000));
  EXPECT_TRUE(closed) << sent << " requests went out without the player closing the connection";
  EXPECT_LT(sent, kRequests);
  // Unread input, one reply waiting and the socket's read-ahead at most.
  EXPECT_LT(connections().PeakBufferedBytes(), 1024 * 1024);
  EXPECT_EQ(connections().ConnectionCount(), 0);

  // Meanwhile the player still serves everyone else.
  EXPECT_EQ(Ask(QStringLiteral("DoGetVolume")), QByteArrayLiteral("70"));
}

TEST_F(PlayerServerLimits, TheConnectionHoldingTheMostIsClosedWhenAllTogetherHoldTooMuch) {
  constexpr qint64 kTotal = 256 * 1024;
  connections().Limits().maxTotalBufferedBytes = kTotal;
  connections().Limits().stalledWriteTimeoutMs = 0;  // only the overall bound can close it
  // A reply far larger than the socket takes at once, so most of it waits in the player.
  player.Handle({QStringLiteral("iTunesAction"), ScriptArguments::Action(0)});
  const QString track = PXMLmodule::GetPXML(QString::fromUtf8(player.StatusText()), QStringLiteral("trackid"));
  const QString lyrics(2 * 1024 * 1024, QLatin1Char('l'));
  player.Handle(
      {QStringLiteral("DoSetLongField"), ScriptArguments::SetLongField(track, QStringLiteral("lyr"), lyrics)});

  BareClient greedy;
  ASSERT_TRUE(greedy.Connect(PlayerChannel::PlayerSocketPath()));
  ASSERT_EQ(greedy.Send(RequestFrame(QStringLiteral("DoGetLongField"),
                                     ScriptArguments::GetLongField(track, QStringLiteral("lyr")))),
            BareClient::Flow::AllSent);
  EXPECT_TRUE(WaitUntil([&] { return connections().ConnectionCount() == 0; }));
  EXPECT_LE(connections().BufferedBytes(), kTotal);
  EXPECT_EQ(Ask(QStringLiteral("DoGetVolume")), QByteArrayLiteral("70"));
}

TEST_F(PlayerServerLimits, AnOversizedRequestClosesItsConnection) {
  connections().Limits().maxMessageBytes = 1024;
  BareClient client;
  ASSERT_TRUE(client.Connect(PlayerChannel::PlayerSocketPath()));
  const QString big(2000, QLatin1Char('x'));
  client.Send(RequestFrame(QStringLiteral("DoSetLongField"),
                           ScriptArguments::SetLongField(QStringLiteral("1"), QStringLiteral("lyr"), big)));
  EXPECT_FALSE(client.NextReply());
  EXPECT_TRUE(WaitUntil([&] { return connections().ConnectionCount() == 0; }));
}

// A reply longer than the client takes is not sent: the client would drop it and close the
// connection. A reply made whole is answered "too long" in a few bytes, and the connection goes on.
TEST_F(PlayerServerLimits, AReplyLongerThanTheClientTakesIsAnsweredTooLong) {
  connections().Limits().maxReplyBytes = 64;
  const QByteArray status = player.Handle({QStringLiteral("DoGetStatus"), {}}).text;
  ASSERT_GT(status.size(), 64);
  BareClient client;
  ASSERT_TRUE(client.Connect(PlayerChannel::PlayerSocketPath()));
  ASSERT_EQ(client.Send(RequestFrame(QStringLiteral("DoGetStatus"))), BareClient::Flow::AllSent);
  const std::optional<BridgeProtocol::Reply> tooLong = client.NextReply();
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->status, BridgeProtocol::ReplyStatus::TooLong);
  EXPECT_TRUE(tooLong->text.isEmpty());
  ASSERT_EQ(client.Send(RequestFrame(QStringLiteral("DoGetVolume"))), BareClient::Flow::AllSent);
  const std::optional<BridgeProtocol::Reply> volume = client.NextReply();
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->status, BridgeProtocol::ReplyStatus::Answered);
  EXPECT_EQ(volume->text, QByteArrayLiteral("70"));
}

// End to end: the real player, short of descriptors because its limit is low, keeps its socket and
// answers `varnolite-player status` once its clients have gone.
TEST(PlayerProcessLimits, APlayerOutOfDescriptorsAnswersStatusOnceTheyAreFree) {
  constexpr int kDescriptorLimit = 24;
  PlayerProcess player;
  player.SetDescriptorLimit(kDescriptorLimit);
  ASSERT_TRUE(player.Start({}, /*captureErrors=*/true));
  std::vector<std::unique_ptr<BareClient>> crowd;
  for (int i = 0; i < kDescriptorLimit; ++i) {
    crowd.push_back(std::make_unique<BareClient>());
    ASSERT_TRUE(crowd.back()->Connect(PlayerChannel::PlayerSocketPath()));
  }
  QByteArray errors;
  ASSERT_TRUE(WaitUntil(
      [&] {
        errors += player.readAllStandardError();
        return errors.contains("Cannot take new connections");
      },
      10000))
      << errors.constData();
  EXPECT_TRUE(QFileInfo::exists(PlayerChannel::PlayerSocketPath()));
  crowd.clear();

  QProcess status;
  status.start(PlayerProcess::Executable(), {QStringLiteral("status")});
  ASSERT_TRUE(status.waitForFinished(15000));
  EXPECT_EQ(status.exitCode(), 0) << status.readAllStandardError().constData();
  EXPECT_TRUE(status.readAllStandardOutput().contains("state: stop"));
  EXPECT_EQ(player.state(), QProcess::Running);
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());
}

}  // namespace
