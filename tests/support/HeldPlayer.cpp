/*
 * Serves the player's socket from Qt signal handlers: each connection's bytes are cut into frames,
 * and each decoded request is logged in received_, then answered or parked in kept_. Release later
 * answers what was parked, through the same Answer. The kept entries hold plain socket pointers,
 * so they must go when their connection does.
 */
#include "support/HeldPlayer.h"

#include <QFile>
#include <QLocalSocket>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"

HeldPlayer::HeldPlayer(QStringList held) : held_(std::move(held)) {
  // Connections kept from an earlier player would not reach this one.
  ScriptRunner::DropConnections();
  // A socket file left by a player that has ended would make listen() fail with the address in
  // use.
  QFile::remove(PlayerChannel::PlayerSocketPath());
  server_.listen(PlayerChannel::PlayerSocketPath());
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Accept(); });
}

HeldPlayer::~HeldPlayer() {
  // No request stays unanswered: with no operation named, this answers everything still kept.
  Release();
  ScriptRunner::DropConnections();
}

int HeldPlayer::Count(const QString& operation) const {
  int n = 0;
  // Compares the whole text before the first space, so "Play" does not count "PlayNext 3".
  for (const QString& r : received_) n += r.section(QLatin1Char(' '), 0, 0) == operation ? 1 : 0;
  return n;
}

int HeldPlayer::Waiting(const QString& operation) const {
  int n = 0;
  for (const Kept& k : kept_) n += k.operation == operation ? 1 : 0;
  return n;
}

void HeldPlayer::Release(const QString& operation) {
  std::vector<Kept> still;
  std::vector<Kept> going;
  for (const Kept& k : kept_) (operation.isEmpty() || k.operation == operation ? going : still).push_back(k);
  // kept_ is settled before the first answer is written, since a write that finds its connection
  // closed may run the disconnected handler, which erases from kept_.
  kept_ = std::move(still);
  for (const Kept& k : going) Answer(k.socket, k.operation);
}

void HeldPlayer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // One reader for each connection, shared with the handler, so that a frame arriving in pieces
    // is completed by a later readyRead.
    auto reader = std::make_shared<BridgeProtocol::FrameReader>();
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
      // Without this, Release would write to a socket already deleted.
      std::erase_if(kept_, [socket](const Kept& k) { return k.socket == socket; });
      socket->deleteLater();
    });
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
      reader->Append(socket->readAll());
      QByteArray payload;
      while (reader->Next(&payload) == BridgeProtocol::FrameReader::Result::Payload) {
        const auto request = BridgeProtocol::DecodeRequest(payload);
        if (!request) continue;
        QStringList args;
        for (const QVariant& a : request->arguments) args << a.toString();
        // Operation "Seek" with 3 and 7 is logged as "Seek 3|7"; without arguments the space
        // stays, as "Seek ".
        received_ << request->operation + QLatin1Char(' ') + args.join(QLatin1Char('|'));
        if (held_.contains(request->operation)) {
          kept_.push_back({socket, request->operation});
        } else {
          Answer(socket, request->operation);
        }
      }
    });
  }
}

void HeldPlayer::Answer(QLocalSocket* socket, const QString& operation) {
  // The reply is looked up when it is sent, so one set while the request is held still applies.
  const BridgeProtocol::Reply reply{BridgeProtocol::ReplyStatus::Answered, replies_.value(operation)};
  socket->write(BridgeProtocol::Frame(BridgeProtocol::EncodeReply(reply)));
  socket->flush();
}
