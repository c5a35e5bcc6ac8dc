#include "platform/AppleEventListener.h"

#include <QLocalSocket>
#include <QtDebug>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"

AppleEventListener::AppleEventListener(QObject* parent) : QObject(parent) {
  connect(&server_, &QLocalServer::newConnection, this, &AppleEventListener::OnNewConnection);
}

AppleEventListener::~AppleEventListener() { Stop(); }

bool AppleEventListener::Start() {
  if (server_.isListening()) return true;
  const QString path = PlayerChannel::ApplicationSocketPath();
  if (path.isEmpty()) return false;
  // A socket file left by a copy that has gone is removed; one that still answers is not ours to take.
  {
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.state() == QLocalSocket::ConnectedState || probe.waitForConnected(200)) {
      qWarning() << "Another copy of the application already listens at" << path;
      return false;
    }
  }
  QLocalServer::removeServer(path);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(path)) {
    qWarning() << "Cannot listen for player events at" << path << ":" << server_.errorString();
    return false;
  }
  return true;
}

void AppleEventListener::Stop() {
  if (server_.isListening()) server_.close();
}

void AppleEventListener::OnNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (!PlayerChannel::PeerIsOwnUser(socket->socketDescriptor())) {
      qWarning() << "Ignoring an event sender that runs as another user";
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto reader = std::make_shared<BridgeProtocol::FrameReader>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
      reader->Append(socket->readAll());
      QByteArray payload;
      for (;;) {
        const auto result = reader->Next(&payload);
        if (result == BridgeProtocol::FrameReader::Result::NeedMore) return;
        const std::optional<BridgeProtocol::Event> event =
            result == BridgeProtocol::FrameReader::Result::Payload ? BridgeProtocol::DecodeEvent(payload) : std::nullopt;
        if (!event) {
          qWarning() << "Dropping an event sender that sent an unreadable message";
          socket->abort();
          socket->deleteLater();
          return;
        }
        Q_EMIT HandleAppleEvent(QString::fromLatin1(event->eventClass), QString::fromLatin1(event->eventID),
                                event->directParameter);
        if (socket->state() != QLocalSocket::ConnectedState) return;
      }
    });
  }
}
