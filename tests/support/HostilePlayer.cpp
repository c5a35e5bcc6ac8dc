/*
 * Answers whatever arrives on the player's socket with preset bytes, without decoding it, then may
 * go on feeding frames from a timer. Answer stores the bytes and the rate, and Respond uses them
 * at the next readyRead; a timer already running keeps the rate it started with.
 */
#include "support/HostilePlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"

namespace {
constexpr int kSendEveryMs = 20;
}  // namespace

HostilePlayer::HostilePlayer() {
  // Connections kept from an earlier player would not reach this one.
  ScriptRunner::DropConnections();
  QFile::remove(PlayerChannel::PlayerSocketPath());
  server_.listen(PlayerChannel::PlayerSocketPath());
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

HostilePlayer::~HostilePlayer() { ScriptRunner::DropConnections(); }

void HostilePlayer::Answer(QByteArray bytes, int thenBytesPerSecond) {
  bytes_ = std::move(bytes);
  thenBytesPerSecond_ = thenBytesPerSecond;
}

void HostilePlayer::AnswerWith(const QByteArray& text) {
  Answer(BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, text})));
}

int HostilePlayer::OpenConnections() const {
  return int(std::count_if(sockets_.begin(), sockets_.end(), [](const QPointer<QLocalSocket>& socket) {
    // The pointer turns null once deleteLater has destroyed the socket, so entries of ended
    // connections can stay in the list without being counted.
    return socket && socket->state() == QLocalSocket::ConnectedState;
  }));
}

void HostilePlayer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    sockets_.emplace_back(socket);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Respond(socket); });
  }
}

void HostilePlayer::Respond(QLocalSocket* socket) {
  // The input is drained unread: one answer goes out for each readyRead, whatever was asked.
  socket->readAll();
  socket->write(bytes_);
  if (thenBytesPerSecond_ <= 0) return;
  // What is owed by the time elapsed goes out at each tick, so a late timer does not lower the rate.
  auto* ticks = new QTimer(socket);
  // Shared pointers keep the clock and the count alive between ticks; the timer is the socket's
  // child and ends with it.
  auto clock = std::make_shared<QElapsedTimer>();
  auto sent = std::make_shared<qint64>(0);
  clock->start();
  QObject::connect(ticks, &QTimer::timeout, socket, [socket, clock, sent, rate = thenBytesPerSecond_] {
    // At 1000 bytes a second, 20 ms owe 20 bytes: a 4-byte header and 16 of data. At 50 a second
    // the first tick owes 1 and sends nothing; at 100 ms 5 are owed and one data byte goes out.
    const qint64 owed = clock->elapsed() * rate / 1000 - *sent;
    if (owed <= 4) return;  // a frame's header, and at least a byte
    socket->write(BridgeProtocol::FramePiece(QByteArray(owed - 4, 'd'), true));
    *sent += owed;
  });
  ticks->start(kSendEveryMs);
}
