#include "platform/LocalFrameServer.h"

#include <QtDebug>
#include <memory>

#include <cerrno>
#include <sys/socket.h>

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

void SendFrame(QLocalSocket& socket, const QByteArray& frame) {
  qsizetype sent = 0;
  // Something already queued must go first, or the frames would interleave.
  if (socket.bytesToWrite() == 0 && socket.state() == QLocalSocket::ConnectedState) {
    const int fd = int(socket.socketDescriptor());
    while (sent < frame.size()) {
      const ssize_t n = ::send(fd, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += n;
      } else if (!(n < 0 && errno == EINTR)) {
        break;  // full for now, or an error the socket itself will meet and report when it writes
      }
    }
  }
  if (sent < frame.size()) {
    socket.write(frame.constData() + sent, frame.size() - sent);
    socket.flush();
  }
}

}  // namespace LocalFrameServer
