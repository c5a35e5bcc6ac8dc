/*
 * Listens on the player's socket path and answers each request frame with the same encoded reply,
 * cut into frames of a chosen size. The constructor encodes the reply and takes over the path;
 * from then on the socket signals drive everything, so the owning thread needs a running event
 * loop.
 */
#include "support/FramedPlayer.h"

#include <QFile>
#include <QLocalSocket>
#include <algorithm>
#include <memory>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"

FramedPlayer::FramedPlayer(QByteArray text, qsizetype frameBytes, int framesSent)
    : payload_(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, std::move(text)})),
      frameBytes_(std::max<qsizetype>(1, frameBytes)),
      framesSent_(framesSent) {
  // Connections kept from an earlier player would not reach this one.
  ScriptRunner::DropConnections();
  // A socket file left behind would make listen fail.
  QFile::remove(PlayerChannel::PlayerSocketPath());
  server_.listen(PlayerChannel::PlayerSocketPath());
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

FramedPlayer::~FramedPlayer() { ScriptRunner::DropConnections(); }

// Rounds up, so a short last frame counts: 10 bytes in frames of 4 give 13 / 4 = 3.
int FramedPlayer::Frames() const { return int((payload_.size() + frameBytes_ - 1) / frameBytes_); }

void FramedPlayer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    auto reader = std::make_shared<BridgeProtocol::FrameReader>();
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
      reader->Append(socket->readAll());
      QByteArray request;
      while (reader->Next(&request) == BridgeProtocol::FrameReader::Result::Payload) {
        ++requests_;
        int sent = 0;
        for (qsizetype at = 0; at < payload_.size(); at += frameBytes_) {
          // With framesSent_ at 0 the connection closes before any frame, though the request is
          // already counted; -1 never stops early.
          if (framesSent_ >= 0 && sent == framesSent_) {
            socket->flush();
            socket->disconnectFromServer();
            return;
          }
          const qsizetype length = std::min(frameBytes_, payload_.size() - at);
          socket->write(BridgeProtocol::FramePiece(payload_.sliced(at, length), at + length < payload_.size()));
          ++sent;
        }
        socket->flush();
      }
    });
  }
}
