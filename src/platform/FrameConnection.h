#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/BridgeProtocol.h"
#include "platform/FrameBounds.h"
#include "platform/FrameLimits.h"

class QLocalSocket;

// One peer of a local frame server: reads its frames, hands each payload to the server's handler
// and sends back the handler's reply.
//
// Its memory stays small whatever the peer does: the socket reads ahead only a little, a message
// may be no larger than the limit, and while a reply still waits for the peer to take it no
// further request is read, so a peer that sends without reading fills its own socket, not us. A
// long reply goes out a frame at a time, each once the peer has taken the one before: the socket
// never holds more than a frame of it, and other peers are answered between its frames.
// A connection left idle, or whose peer takes none of its replies, is closed after the limits'
// times; the peer may simply connect again.
class FrameConnection : public QObject {
  Q_OBJECT
 public:
  // What a handler answers: the payload of the reply to send, if any. A reply too long to make at
  // once (the track list of a library of a million songs) also gives `rest`, called each time the
  // payload made so far has nearly all gone: it appends the next piece to `more` and answers false
  // once the payload is complete. The reply then goes out in frames as it is made, the event loop
  // turning between them.
  struct Answer {
    QByteArray payload;
    std::function<bool(QByteArray& more)> rest;
  };
  // Answers false when the payload cannot be read (the connection is then closed); puts the reply to
  // send, if any, into `answer`.
  using PayloadHandler = std::function<bool(const QByteArray& payload, Answer* answer)>;

  // Takes the socket. `limits` belongs to the server, which outlives its connections.
  FrameConnection(QLocalSocket* socket, const FrameLimits& limits, PayloadHandler handler, QObject* parent);

  // What this connection holds: input not yet handled and output the peer has not taken, the
  // frames of a long reply not yet sent included.
  qint64 BufferedBytes() const;
  // Milliseconds since the peer last sent or took anything.
  qint64 QuietMs() const { return lastActivity_.elapsed(); }
  bool IsOpen() const { return open_; }
  // Closes the connection; `why`, when given, says what the peer did to be dropped (words after
  // "that"), which the server tells the log. The object deletes itself later.
  void Close(const char* why = nullptr);
  // Why the peer was dropped, or null when it was not (it hung up, or was idle).
  const char* Fault() const { return fault_; }

  // Sends a whole frame to a peer: as much as the socket takes at once goes straight to its
  // descriptor, and only what is left is queued on the socket to follow from the event loop. Going
  // through the socket's own buffer instead costs a flush and two wake-ups of the event dispatcher
  // on every reply.
  static void SendFrame(QLocalSocket& socket, const QByteArray& frame);

 Q_SIGNALS:
  // The buffers grew (the server checks its overall bound).
  void BuffersGrew(FrameConnection* connection);
  void Closed(FrameConnection* connection);

 private:
  void Pump();
  bool HandleOne(const QByteArray& payload);
  // Sends frames of the reply going out while the socket takes them at once; true when all of it
  // has gone.
  bool SendOutgoing();
  // Makes more of the reply going out, until a whole frame of it waits or it is complete.
  void TopUpOutgoing();
  void NoteActivity();
  void ArmTimer();
  void OnTimeout();

  QLocalSocket* socket_;
  const FrameLimits& limits_;
  PayloadHandler handler_;
  BridgeProtocol::FrameReader reader_;
  QByteArray outgoing_;  // the reply going out, and how much of it has gone
  qsizetype outgoingSent_ = 0;
  std::function<bool(QByteArray& more)> outgoingRest_;  // makes the rest of it, while set
  bool outgoingOpen_ = false;                           // its last frame has not gone yet
  FrameBounds outgoingBounds_;                          // its frames so far, against the peer's bounds
  QTimer timer_;
  QElapsedTimer lastActivity_;
  bool open_ = true;
  bool pumping_ = false;
  const char* fault_ = nullptr;
};
