#include "platform/AppleEventListener.h"

#include <QLocalSocket>
#include <QtDebug>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"

namespace {

// The track event tells the application what plays, so only the running player may send it: a
// peer must run as our user and be the process that holds the player's lock.
bool PeerIsThePlayer(qintptr socketDescriptor) {
  if (!PlayerChannel::PeerIsOwnUser(socketDescriptor)) return false;
  const qint64 player = ProcessServices::PlayerProcessId();
  return player > 0 && PlayerChannel::PeerProcessId(socketDescriptor) == player;
}

}  // namespace

AppleEventListener::AppleEventListener(QObject* parent)
    : QObject(parent),
      server_("event sender", [this](const QByteArray& payload, FrameConnection::Answer*) { return Hand(payload); }) {
  server_.SetPeerCheck(&PeerIsThePlayer);
  // The player keeps its one connection for as long as it runs and pushes on it whenever the track
  // changes, so a quiet connection is not closed; only the player is let in, so few are ever open.
  server_.Limits().idleTimeoutMs = 0;
  server_.Limits().maxConnections = 4;
  // The lock holder may reconnect in a loop the moment it is dropped: it waits a little, then longer.
  server_.Limits().firstDropWaitMs = 100;
  server_.Limits().longestDropWaitMs = 2000;
}

AppleEventListener::~AppleEventListener() { Stop(); }

bool AppleEventListener::Start() {
  if (server_.IsListening()) return true;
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
  QString why;
  if (!server_.Listen(path, &why)) {
    qWarning() << "Cannot listen for player events at" << path << ":" << why;
    return false;
  }
  return true;
}

void AppleEventListener::Stop() { server_.Stop(); }

bool AppleEventListener::Hand(const QByteArray& payload) {
  const std::optional<BridgeProtocol::Event> event = BridgeProtocol::DecodeEvent(payload);
  if (!event) return false;
  Q_EMIT HandleAppleEvent(QString::fromLatin1(event->eventClass), QString::fromLatin1(event->eventID),
                          event->directParameter);
  return true;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_AppleEventListener.cpp"
