/*
 * Serves framed requests from local peers. A socket taken by the listener passes the peer check,
 * becomes a FrameConnection in connections_, and its payloads reach the handler through
 * HandleAndNote. A connection that closes comes back through Forget; if it carries a fault,
 * OnDropped holds the listener for a while and sees to the log line. Growing buffers are weighed
 * against one total for all connections, and the fullest are closed first.
 */
#include "platform/LocalFrameServer.h"

#include <QLocalSocket>
#include <QtDebug>
#include <algorithm>

#include "platform/PlayerChannel.h"

LocalFrameServer::LocalFrameServer(const char* peerKind, PayloadHandler handler, QObject* parent)
    : QObject(parent),
      peerKind_(peerKind),
      handler_(std::move(handler)),
      peerCheck_(&PlayerChannel::PeerIsOwnUser),
      backoff_(peerKind) {
  connect(&listener_, &LocalListener::NewConnection, this, &LocalFrameServer::OnNewConnection);
  logTimer_.setSingleShot(true);
  connect(&logTimer_, &QTimer::timeout, this, &LocalFrameServer::WriteDueLogLine);
}

LocalFrameServer::~LocalFrameServer() { Stop(); }

bool LocalFrameServer::Listen(const QString& path, QString* error) {
  // The waits are read from the limits here and not in the constructor, so changes made through
  // Limits() count from the next Listen.
  backoff_.SetWaits({limits_.firstDropWaitMs, limits_.longestDropWaitMs});
  return listener_.Listen(path, error);
}

void LocalFrameServer::Stop() {
  // The listener stops first, so no new peer is taken while the open ones are closed.
  listener_.Stop();
  // Connections end with the server, as they would with the process.
  const std::vector<FrameConnection*> open = connections_;
  // Walks a copy, because a closing connection leads to Forget, which erases from connections_ and
  // would invalidate the loop's iterators.
  for (FrameConnection* connection : open) connection->Close();
  connections_.clear();
  logTimer_.stop();
}

qint64 LocalFrameServer::BufferedBytes() const {
  qint64 total = 0;
  for (const FrameConnection* connection : connections_) total += connection->BufferedBytes();
  return total;
}

void LocalFrameServer::OnNewConnection(QLocalSocket* socket) {
  socket->setParent(this);
  // An empty check refuses everyone. A refusal counts as a drop, so it also holds back the peers
  // that follow.
  if (!peerCheck_ || !peerCheck_(socket->socketDescriptor())) {
    socket->abort();
    socket->deleteLater();
    OnDropped("is not one we serve");
    return;
  }
  // A crowd of peers that connect and say nothing cannot lock out the next one that has something to ask.
  if (limits_.maxConnections > 0 && ConnectionCount() >= limits_.maxConnections) {
    // With a limit of 8 and 8 open, the connection silent for longest gives way to the newcomer. A
    // limit of 0 or less means no cap.
    if (FrameConnection* quietest = QuietestConnection()) quietest->Close();
  }
  auto* connection = new FrameConnection(
      socket, limits_,
      [this](const QByteArray& payload, FrameConnection::Answer* answer) { return HandleAndNote(payload, answer); },
      this);
  connect(connection, &FrameConnection::Closed, this, &LocalFrameServer::Forget);
  connect(connection, &FrameConnection::BuffersGrew, this, &LocalFrameServer::OnBuffersGrew);
  connections_.push_back(connection);
}

void LocalFrameServer::OnBuffersGrew() {
  qint64 total = BufferedBytes();
  // The peak is noted before anything is closed, so it can exceed the limit.
  peakBuffered_ = std::max(peakBuffered_, total);
  while (total > limits_.maxTotalBufferedBytes && !connections_.empty()) {
    FrameConnection* fullest = FullestConnection();
    // Read before Close, while the connection still has its buffers. With a limit of 100 and 70,
    // 40 and 20 held, closing the 70 brings 130 down to 60 and the loop ends.
    const qint64 held = fullest->BufferedBytes();
    fullest->Close("held more than its share of the server's memory");
    total -= held;
  }
}

void LocalFrameServer::Forget(FrameConnection* connection) {
  connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
  // A connection closed without a fault is not counted as a drop and causes no hold.
  if (connection->Fault()) OnDropped(connection->Fault());
}

bool LocalFrameServer::HandleAndNote(const QByteArray& payload, FrameConnection::Answer* answer) {
  const bool readable = handler_(payload, answer);
  // Only a readable payload is reported to the backoff; the false passed on otherwise makes the
  // connection drop its sender.
  if (readable) backoff_.Heard();
  return readable;
}

void LocalFrameServer::OnDropped(const char* why) {
  // A peer that reconnects the moment it is dropped would otherwise be served in a loop as fast as
  // it can connect: the next ones wait in the socket's queue meanwhile.
  listener_.HoldFor(int(backoff_.Dropped(why)));
  WriteDueLogLine();
}

// Runs after each drop and when the timer fires. If a line is not due yet, the timer is set for
// the time left; one already running is not restarted, so further drops do not postpone the line.
void LocalFrameServer::WriteDueLogLine() {
  const QString line = backoff_.TakeDueLine();
  if (!line.isEmpty()) qWarning().noquote() << line;
  const qint64 due = backoff_.MsUntilLineDue();
  if (due > 0 && !logTimer_.isActive()) logTimer_.start(int(due));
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
