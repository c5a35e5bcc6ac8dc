#include "player/EventPusher.h"

#include <QtDebug>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"

namespace player {

EventPusher::EventPusher(QObject* parent) : QObject(parent) {
  connect(&socket_, &QLocalSocket::connected, this, [this] {
    // Events go only to an application of our own user.
    if (!PlayerChannel::PeerIsOwnUser(socket_.socketDescriptor())) {
      socket_.abort();
      hasPending_ = false;
      return;
    }
    SendPending();
  });
  connect(&socket_, &QLocalSocket::errorOccurred, this, [this] {
    hasPending_ = false;
    socket_.abort();
  });
  // The application never writes to us; anything it sends is ignored.
  connect(&socket_, &QLocalSocket::readyRead, this, [this] { socket_.readAll(); });
}

void EventPusher::Push(const QByteArray& status) {
  pending_ = status;
  hasPending_ = true;
  if (socket_.state() == QLocalSocket::ConnectedState) {
    SendPending();
    return;
  }
  if (socket_.state() == QLocalSocket::UnconnectedState) {
    const QString path = PlayerChannel::ApplicationSocketPath();
    if (path.isEmpty()) {
      hasPending_ = false;
      return;
    }
    socket_.connectToServer(path);
  }
}

void EventPusher::SendPending() {
  if (!hasPending_) return;
  hasPending_ = false;
  const BridgeProtocol::Event event{QByteArrayLiteral("updt"), QByteArrayLiteral("TRAK"), pending_};
  const QByteArray frames =
      BridgeProtocol::Frame(BridgeProtocol::EncodeEvent(event), BridgeProtocol::kMaxServedMessageBytes);
  if (frames.isEmpty()) {
    // The application's listener would close the connection on it; it hears of the change at its
    // next poll of the status instead.
    qWarning().noquote() << "varnolite-player: a status of" << pending_.size()
                         << "bytes is more than an event may carry; not pushed";
    return;
  }
  socket_.write(frames);
  socket_.flush();
  ++sent_;
}

}  // namespace player
