#pragma once
#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <functional>

// The one way our local servers take their connections: a peer that runs as another user is
// refused at once; each whole frame's payload goes to `onPayload`, which answers false when the
// payload cannot be read, and then that sender (and only that one) is dropped, as is a sender of
// an oversized frame. `peerKind` names the senders in the debug log.
namespace LocalFrameServer {

using PayloadHandler = std::function<bool(QLocalSocket& sender, const QByteArray& payload)>;

// Takes every pending connection of `server`; call it from the server's newConnection signal.
void AcceptPending(QLocalServer& server, QObject* context, const PayloadHandler& onPayload, const char* peerKind);

// Sends a whole frame to a peer: as much as the socket takes at once goes straight to its
// descriptor, and only what is left is queued on the socket to follow from the event loop. Going
// through the socket's own buffer instead costs a flush and two wake-ups of the event dispatcher
// on every reply.
void SendFrame(QLocalSocket& socket, const QByteArray& frame);

}  // namespace LocalFrameServer
