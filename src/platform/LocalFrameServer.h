#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/DropBackoff.h"
#include "platform/FrameConnection.h"
#include "platform/FrameLimits.h"
#include "platform/LocalListener.h"

class QLocalSocket;

// The one way our local servers serve their peers: a peer that fails the peer check (by default:
// runs as another user) is refused at once; each whole frame's payload goes to the handler, which
// answers false when the payload cannot be read, and then that sender (and only that one) is
// dropped, as is a sender of an oversized frame. The limits bound what the peers can make us hold
// (see FrameLimits); the listener keeps listening through a shortage of descriptors. A dropped peer
// holds the next ones back as the limits say, and the drops are told in the log at most once a
// period with their number (see DropBackoff). `peerKind` names the peers in the debug log.
class LocalFrameServer : public QObject {
  Q_OBJECT
 public:
  using PayloadHandler = FrameConnection::PayloadHandler;
  using PeerCheck = std::function<bool(qintptr socketDescriptor)>;

  LocalFrameServer(const char* peerKind, PayloadHandler handler, QObject* parent = nullptr);
  ~LocalFrameServer() override;

  bool Listen(const QString& path, QString* error = nullptr);
  // Closes every connection and stops listening.
  void Stop();
  bool IsListening() const { return listener_.IsListening(); }
  QString Path() const { return listener_.Path(); }

  void SetPeerCheck(PeerCheck check) { peerCheck_ = std::move(check); }
  // Set before peers connect; tests shorten the times and lower the sizes.
  FrameLimits& Limits() { return limits_; }
  LocalListener& Listener() { return listener_; }

  int ConnectionCount() const { return int(connections_.size()); }
  // Input not yet handled and output not yet taken, over all connections; and the most seen.
  qint64 BufferedBytes() const;
  qint64 PeakBufferedBytes() const { return peakBuffered_; }
  // The peers dropped so far.
  qint64 DroppedCount() const { return backoff_.DropCount(); }

 private:
  void OnNewConnection(QLocalSocket* socket);
  void OnBuffersGrew();
  void Forget(FrameConnection* connection);
  bool HandleAndNote(const QByteArray& payload, FrameConnection::Answer* answer);
  void OnDropped(const char* why);
  void WriteDueLogLine();
  FrameConnection* QuietestConnection() const;
  FrameConnection* FullestConnection() const;

  const char* peerKind_;
  PayloadHandler handler_;
  PeerCheck peerCheck_;
  FrameLimits limits_;
  LocalListener listener_;
  DropBackoff backoff_;
  QTimer logTimer_;  // tells the drops counted since the last line, once its period is over
  std::vector<FrameConnection*> connections_;
  qint64 peakBuffered_ = 0;
};
