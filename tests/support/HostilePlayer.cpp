#include "support/HostilePlayer.h"

#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"

namespace {
constexpr int kDribbleEveryMs = 20;
}  // namespace

HostilePlayer::HostilePlayer() {
  // Connections kept from an earlier player would not reach this one.
  ScriptRunner::DropConnections();
  QFile::remove(PlayerChannel::PlayerSocketPath());
  server_.listen(PlayerChannel::PlayerSocketPath());
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

HostilePlayer::~HostilePlayer() { ScriptRunner::DropConnections(); }

void HostilePlayer::Answer(QByteArray bytes, bool dribbles) {
  bytes_ = std::move(bytes);
  dribbles_ = dribbles;
}

void HostilePlayer::AnswerWith(const QByteArray& text) {
  Answer(BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, text})));
}

int HostilePlayer::OpenConnections() const {
  return int(std::count_if(sockets_.begin(), sockets_.end(), [](const QPointer<QLocalSocket>& socket) {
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
  socket->readAll();
  socket->write(bytes_);
  if (!dribbles_) return;
  auto* dribble = new QTimer(socket);
  QObject::connect(dribble, &QTimer::timeout, socket,
                   [socket] { socket->write(BridgeProtocol::FramePiece("drops", true)); });
  dribble->start(kDribbleEveryMs);
}
