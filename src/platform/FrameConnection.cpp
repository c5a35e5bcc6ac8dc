#include "platform/FrameConnection.h"

#include <sys/socket.h>
#include <QLocalSocket>
#include <QPointer>
#include <algorithm>
#include <cerrno>

namespace {
// How far the socket reads ahead of the requests being handled.
constexpr qint64 kReadAheadBytes = 64 * 1024;
}  // namespace

FrameConnection::FrameConnection(QLocalSocket* socket, const FrameLimits& limits, PayloadHandler handler,
                                 QObject* parent)
    : QObject(parent),
      socket_(socket),
      limits_(limits),
      handler_(std::move(handler)),
      reader_(limits.maxMessageBytes),
      outgoingBounds_(limits.maxReplyBytes, BridgeProtocol::kMaxFrameBytes, BridgeProtocol::kMaxMessageFrames) {
  socket_->setParent(this);
  socket_->setReadBufferSize(kReadAheadBytes);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &FrameConnection::OnTimeout);
  connect(socket_, &QLocalSocket::readyRead, this, [this] {
    NoteActivity();
    Pump();
  });
  connect(socket_, &QLocalSocket::bytesWritten, this, [this] {
    NoteActivity();
    if (socket_->bytesToWrite() == 0)
      Pump();
    else
      ArmTimer();
  });
  // What the peer sent before it hung up is still handled (a request sent without waiting for
  // its reply), then the connection goes.
  connect(socket_, &QLocalSocket::disconnected, this, [this] {
    Pump();
    Close();
  });
  lastActivity_.start();
  ArmTimer();
}

qint64 FrameConnection::BufferedBytes() const {
  return reader_.Buffered() + socket_->bytesAvailable() + socket_->bytesToWrite() + (outgoing_.size() - outgoingSent_);
}

void FrameConnection::Close(const char* why) {
  if (!open_) return;
  open_ = false;
  outgoingRest_ = nullptr;  // what it would make may refer to what goes with the server
  timer_.stop();
  fault_ = why;
  socket_->disconnect(this);
  socket_->abort();
  Q_EMIT Closed(this);
  deleteLater();
}

void FrameConnection::Pump() {
  // A handler that runs the event loop must not find this loop entered a second time.
  if (pumping_ || !open_) return;
  pumping_ = true;
  const QPointer<FrameConnection> alive(this);
  for (;;) {
    // One reply at a time waits for the peer: nothing more is read until it has been taken.
    if (!SendOutgoing() || socket_->bytesToWrite() > 0) break;
    QByteArray payload;
    const auto result = reader_.Next(&payload);
    if (result == BridgeProtocol::FrameReader::Result::Broken) {
      Close("sent an unreadable or oversized message");
      break;
    }
    if (result == BridgeProtocol::FrameReader::Result::Payload) {
      if (!HandleOne(payload)) break;
      continue;
    }
    if (socket_->bytesAvailable() <= 0) break;
    reader_.Append(socket_->read(kReadAheadBytes));
    Q_EMIT BuffersGrew(this);
    if (!alive || !open_) break;
  }
  if (!alive) return;
  pumping_ = false;
  if (open_) ArmTimer();
}

bool FrameConnection::HandleOne(const QByteArray& payload) {
  const QPointer<FrameConnection> alive(this);
  Answer answer;
  const bool readable = handler_(payload, &answer);
  if (!alive || !open_) return false;
  if (!readable) {
    Close("sent an unreadable message");
    return false;
  }
  if (answer.payload.isEmpty() && !answer.rest) return true;
  outgoing_ = std::move(answer.payload);
  outgoingSent_ = 0;
  outgoingRest_ = std::move(answer.rest);
  outgoingOpen_ = true;
  Q_EMIT BuffersGrew(this);
  return alive && open_;
}

void FrameConnection::TopUpOutgoing() {
  if (!outgoingRest_ || outgoing_.size() - outgoingSent_ >= BridgeProtocol::kFramePieceBytes) return;
  outgoing_.remove(0, outgoingSent_);
  outgoingSent_ = 0;
  while (outgoingRest_ && outgoing_.size() < BridgeProtocol::kFramePieceBytes) {
    if (!outgoingRest_(outgoing_)) outgoingRest_ = nullptr;
  }
}

bool FrameConnection::SendOutgoing() {
  while (outgoingOpen_ && socket_->bytesToWrite() == 0 && socket_->state() == QLocalSocket::ConnectedState) {
    TopUpOutgoing();
    const qsizetype left = outgoing_.size() - outgoingSent_;
    const qsizetype length = std::min<qsizetype>(BridgeProtocol::kFramePieceBytes, left);
    const bool more = length < left || outgoingRest_;
    if (!outgoingBounds_.Allows(length, more)) {
      Close("would be sent a reply longer than it takes");
      return false;
    }
    outgoingBounds_.Count(length);
    SendFrame(*socket_, BridgeProtocol::FramePiece(QByteArrayView(outgoing_).sliced(outgoingSent_, length), more));
    outgoingSent_ += length;
    if (!more) {
      outgoingBounds_.Restart();
      outgoing_ = QByteArray();
      outgoingSent_ = 0;
      outgoingOpen_ = false;
    }
  }
  return !outgoingOpen_;
}

void FrameConnection::SendFrame(QLocalSocket& socket, const QByteArray& frame) {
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

void FrameConnection::NoteActivity() { lastActivity_.restart(); }

void FrameConnection::ArmTimer() {
  const int ms = socket_->bytesToWrite() > 0 ? limits_.stalledWriteTimeoutMs : limits_.idleTimeoutMs;
  if (ms <= 0) {
    timer_.stop();
    return;
  }
  timer_.start(ms);
}

void FrameConnection::OnTimeout() {
  if (socket_->bytesToWrite() > 0) {
    Close("does not take its replies");
    return;
  }
  Close();  // idle: the peer connects again when it has something to ask
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_FrameConnection.cpp"
