#include "platform/LocalFrameServer.h"

#include <QtDebug>
#include <memory>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"

namespace LocalFrameServer {

namespace {
void Drop(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
}
}  // namespace

void AcceptPending(QLocalServer& server, QObject* context, const PayloadHandler& onPayload, const char* peerKind) {
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    if (!PlayerChannel::PeerIsOwnUser(socket->socketDescriptor())) {
      qWarning() << "Refusing a" << peerKind << "that runs as another user";
      Drop(socket);
      continue;
    }
    auto reader = std::make_shared<BridgeProtocol::FrameReader>();
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, context, [socket, reader, onPayload, peerKind] {
      reader->Append(socket->readAll());
      QByteArray payload;
      for (;;) {
        const auto result = reader->Next(&payload);
        if (result == BridgeProtocol::FrameReader::Result::NeedMore) return;
        if (result == BridgeProtocol::FrameReader::Result::Broken || !onPayload(*socket, payload)) {
          qWarning() << "Dropping a" << peerKind << "that sent an unreadable message";
          Drop(socket);
          return;
        }
        if (socket->state() != QLocalSocket::ConnectedState) return;
      }
    });
  }
}

}  // namespace LocalFrameServer
