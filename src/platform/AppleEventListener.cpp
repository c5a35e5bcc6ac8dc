#include "platform/AppleEventListener.h"

#include <QLocalSocket>
#include <QtDebug>

#include "platform/BridgeProtocol.h"
#include "platform/LocalFrameServer.h"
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
  LocalFrameServer::AcceptPending(
      server_, this,
      [this](QLocalSocket&, const QByteArray& payload) {
        const std::optional<BridgeProtocol::Event> event = BridgeProtocol::DecodeEvent(payload);
        if (!event) return false;
        Q_EMIT HandleAppleEvent(QString::fromLatin1(event->eventClass), QString::fromLatin1(event->eventID),
                                event->directParameter);
        return true;
      },
      "event sender");
}
