#include "platform/LocalFrameServer.h"

#include <QLocalSocket>
#include <QtDebug>
#include <algorithm>

#include "platform/PlayerChannel.h"

LocalFrameServer::LocalFrameServer(const char* peerKind, PayloadHandler handler, QObject* parent)
    : QObject(parent), peerKind_(peerKind), handler_(std::move(handler)), peerCheck_(&PlayerChannel::PeerIsOwnUser) {
  connect(&listener_, &LocalListener::NewConnection, this, &LocalFrameServer::OnNewConnection);
}

LocalFrameServer::~LocalFrameServer() { Stop(); }

bool LocalFrameServer::Listen(const QString& path, QString* error) { return listener_.Listen(path, error); }

void LocalFrameServer::Stop() {
  listener_.Stop();
  // Connections end with the server, as they would with the process.
  const std::vector<FrameConnection*> open = connections_;
  for (FrameConnection* connection : open) connection->Close();
  connections_.clear();
}

qint64 LocalFrameServer::BufferedBytes() const {
  qint64 total = 0;
  for (const FrameConnection* connection : connections_) total += connection->BufferedBytes();
  return total;
}

void LocalFrameServer::OnNewConnection(QLocalSocket* socket) {
  socket->setParent(this);
  if (!peerCheck_ || !peerCheck_(socket->socketDescriptor())) {
    qWarning() << "Refusing a" << peerKind_ << "that is not one we serve";
    socket->abort();
    socket->deleteLater();
    return;
  }
  // A crowd of peers that connect and say nothing cannot lock out the next one that has something to ask.
  if (limits_.maxConnections > 0 && ConnectionCount() >= limits_.maxConnections) {
    if (FrameConnection* quietest = QuietestConnection()) quietest->Close();
  }
  auto* connection = new FrameConnection(socket, limits_, handler_, peerKind_, this);
  connect(connection, &FrameConnection::Closed, this, &LocalFrameServer::Forget);
  connect(connection, &FrameConnection::BuffersGrew, this, &LocalFrameServer::OnBuffersGrew);
  connections_.push_back(connection);
}

void LocalFrameServer::OnBuffersGrew() {
  qint64 total = BufferedBytes();
  peakBuffered_ = std::max(peakBuffered_, total);
  while (total > limits_.maxTotalBufferedBytes && !connections_.empty()) {
    FrameConnection* fullest = FullestConnection();
    const qint64 held = fullest->BufferedBytes();
    fullest->Close("held more than its share of the server's memory");
    total -= held;
  }
}

void LocalFrameServer::Forget(FrameConnection* connection) {
  connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
}

FrameConnection* LocalFrameServer::QuietestConnection() const {
  const auto it =
      std::max_element(connections_.begin(), connections_.end(),
                       [](const FrameConnection* a, const FrameConnection* b) { return a->QuietMs() < b->QuietMs(); });
  return it == connections_.end() ? nullptr : *it;
}

FrameConnection* LocalFrameServer::FullestConnection() const {
  const auto it = std::max_element(
      connections_.begin(), connections_.end(),
      [](const FrameConnection* a, const FrameConnection* b) { return a->BufferedBytes() < b->BufferedBytes(); });
  return it == connections_.end() ? nullptr : *it;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_LocalFrameServer.cpp"
