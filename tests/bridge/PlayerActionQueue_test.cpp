#include <gtest/gtest.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptOperations.h"
#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

namespace {

// One argument. (A braced list inside a co_await expression does not compile with g++ 12.)
QVariantList Args(const QString& text) { return QVariantList{text}; }

// A stand-in player that was busy: the requests that reach it together are run in an order of its
// own (the latest first), as a player waking up serves its waiting connections. A request alone
// is run after a short while. Each reply is the request's first argument, so the caller can tell
// whose answer came.
class BusyPlayer {
 public:
  BusyPlayer() {
    ScriptRunner::DropConnections();
    QFile::remove(PlayerChannel::PlayerSocketPath());
    listening = server_.listen(PlayerChannel::PlayerSocketPath());
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
    alone_.setSingleShot(true);
    alone_.setInterval(300);
    QObject::connect(&alone_, &QTimer::timeout, &server_, [this] { RunPending(); });
  }
  ~BusyPlayer() { ScriptRunner::DropConnections(); }

  bool listening = false;
  QStringList received, ran;

 private:
  struct Waiting {
    QLocalSocket* socket;
    QString tag;
  };
  void Accept() {
    QLocalSocket* socket = server_.nextPendingConnection();
    auto reader = std::make_shared<BridgeProtocol::FrameReader>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
      reader->Append(socket->readAll());
      QByteArray payload;
      while (reader->Next(&payload) == BridgeProtocol::FrameReader::Result::Payload) {
        const auto request = BridgeProtocol::DecodeRequest(payload);
        const QString tag =
            request && !request->arguments.isEmpty() ? request->arguments.front().toString() : QString();
        received << tag;
        pending_.push_back({socket, tag});
        if (pending_.size() >= 2) {
          RunPending();
        } else {
          alone_.start();
        }
      }
    });
  }
  void RunPending() {
    alone_.stop();
    while (!pending_.empty()) {
      const Waiting next = pending_.back();
      pending_.pop_back();
      ran << next.tag;
      next.socket->write(BridgeProtocol::Frame(
          BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, next.tag.toUtf8()})));
    }
  }

  QLocalServer server_;
  QTimer alone_;
  std::vector<Waiting> pending_;
};

// Two quick presses reach a busy player in the order they were made, and their answers come back
// in that order, whether each press is one request or a turn of several.
TEST(PlayerActionQueue, ActionsReachABusyPlayerInTheOrderTheyWereMade) {
  BusyPlayer player;
  ASSERT_TRUE(player.listening);
  QStringList answered;
  auto press = [&](QString tag) -> QCoro::Task<> {
    const ScriptReply reply = co_await PlayerActionQueue::Call(_x_iTunesAction, Args(tag));
    answered << QString::fromUtf8(reply.text);
  };
  auto pressInTurn = [&](QString first, QString second) -> QCoro::Task<> {
    const PlayerActionQueue::Turn turn = co_await PlayerActionQueue::WaitTurn();
    const ScriptReply volume = co_await PlayerActionQueue::Send(_x_DoGetVolume, Args(first));
    answered << QString::fromUtf8(volume.text);
    const ScriptReply action = co_await PlayerActionQueue::Send(_x_iTunesAction, Args(second));
    answered << QString::fromUtf8(action.text);
  };
  press(QStringLiteral("next 1"));
  pressInTurn(QStringLiteral("volume"), QStringLiteral("louder"));
  press(QStringLiteral("next 2"));
  const QStringList order{QStringLiteral("next 1"), QStringLiteral("volume"), QStringLiteral("louder"),
                          QStringLiteral("next 2")};
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return answered.size() == order.size(); }, 20000))
      << answered.join(u',').toStdString();
  EXPECT_EQ(player.ran, order);
  EXPECT_EQ(answered, order);
  EXPECT_FALSE(PlayerActionQueue::Busy());
}

// A player known to have stopped answering is sent nothing: an action, also one that waited behind
// a request the player never answered, gets "no answer" at once. A stand-in set for tests is still
// asked, and with nothing ahead it answers before the call returns, as the blocking form did.
TEST(PlayerActionQueue, AStalledPlayerIsSentNothingAndAStandInAnswersAtOnce) {
  BusyPlayer player;
  ASSERT_TRUE(player.listening);
  std::optional<ScriptReply> first, waited;
  auto ahead = [&]() -> QCoro::Task<> {
    const PlayerActionQueue::Turn turn = co_await PlayerActionQueue::WaitTurn();
    first = co_await PlayerActionQueue::Send(_x_DoGetStatus, Args(QStringLiteral("poll")));
    ScriptRunner::SetPlayerStalled(true);  // as the poll does when it got no answer
  };
  auto behind = [&]() -> QCoro::Task<> {
    waited = co_await PlayerActionQueue::Call(_x_iTunesAction, Args(QStringLiteral("play")));
  };
  ahead();
  behind();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return waited.has_value(); }, 20000));
  EXPECT_FALSE(waited->answered);
  EXPECT_EQ(player.received, QStringList{QStringLiteral("poll")});

  QStringList asked;
  const ScriptRunner::Fake previous = ScriptRunner::SetFake([&](const QString& operation, const QVariantList&) {
    asked << operation;
    return ScriptReply{QByteArrayLiteral("true"), true};
  });
  std::optional<ScriptReply> faked;
  auto press = [&]() -> QCoro::Task<> {
    faked = co_await PlayerActionQueue::Call(_x_iTunesAction, Args(QStringLiteral("3")));
  };
  press();
  EXPECT_TRUE(faked.has_value() && faked->answered);
  EXPECT_EQ(asked, QStringList{QStringLiteral("iTunesAction")});
  ScriptRunner::SetFake(previous);
  ScriptRunner::SetPlayerStalled(false);
}

}  // namespace
