#include "player/PlayerServer.h"

#include <QStringList>
#include <QVariant>
#include <QtDebug>
#include <QtGlobal>
#include <cstdio>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "player/Player.h"

namespace player {

namespace {

// One line: "varnolite-player: request NAME ARG, ARG".
void LogRequest(const BridgeProtocol::Request& request) {
  QStringList arguments;
  for (const QVariant& argument : request.arguments) arguments << argument.toString();
  const QByteArray line = "varnolite-player: request " + request.operation.toUtf8() + ' ' +
                          arguments.join(QStringLiteral(", ")).toUtf8() + '\n';
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

// The reply's payload, when its reader takes it (at most `most` bytes, in frames): otherwise the
// application would drop it whole and close the connection. It is told instead that no answer
// came, at once and in a few bytes, and the log says why.
QByteArray BoundedReply(const BridgeProtocol::Request& request, const BridgeProtocol::Reply& reply, qint64 most) {
  QByteArray payload = BridgeProtocol::EncodeReply(reply);
  if (BridgeProtocol::Fits(payload.size(), most)) return payload;
  qWarning().noquote() << "varnolite-player: the reply to" << request.operation << "is" << reply.text.size()
                       << "bytes, more than a reply may be (" << most << "); answered that it is too long";
  return BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::TooLong, QByteArray()});
}

}  // namespace

PlayerServer::PlayerServer(Player& player, QObject* parent)
    : QObject(parent),
      player_(player),
      logRequests_(qEnvironmentVariableIsSet("VARNOLITE_PLAYER_LOG_REQUESTS")),
      server_("client",
              [this](const QByteArray& payload, FrameConnection::Answer* answer) { return Answer(payload, answer); }) {}

PlayerServer::~PlayerServer() { Stop(); }

bool PlayerServer::Start(QString* error) {
  const QString socketPath = PlayerChannel::PlayerSocketPath();
  if (socketPath.isEmpty()) {
    if (error) *error = QStringLiteral("no private folder for the player's socket");
    return false;
  }
  if (!lock_.Take(error)) return false;
  // We hold the lock, so a socket file still there is a dead player's.
  QString why;
  if (!server_.Listen(socketPath, &why)) {
    Stop();
    if (error) *error = QStringLiteral("cannot listen at %1: %2").arg(socketPath, why);
    return false;
  }
  return true;
}

void PlayerServer::Stop() {
  server_.Stop();
  lock_.Release();
}

bool PlayerServer::Answer(const QByteArray& payload, FrameConnection::Answer* answer) {
  const std::optional<BridgeProtocol::Request> request = BridgeProtocol::DecodeRequest(payload);
  if (!request) return false;
  if (logRequests_) LogRequest(*request);
  std::optional<ReplyPieces> pieces = player_.HandlePiecewise(*request);
  if (!pieces) {
    answer->payload = BoundedReply(*request, player_.Handle(*request), server_.Limits().maxReplyBytes);
    return true;
  }
  // A reply that ends within its first frame goes as any reply does; a longer one goes as it is
  // made, its length told by its last frame.
  QByteArray text;
  bool more = true;
  while (more && text.size() < BridgeProtocol::kFramePieceBytes) more = (*pieces)(text);
  if (!more) {
    answer->payload = BoundedReply(*request, {BridgeProtocol::ReplyStatus::Answered, std::move(text)},
                                   server_.Limits().maxReplyBytes);
    return true;
  }
  answer->payload = BridgeProtocol::EncodeOpenReplyHead(BridgeProtocol::ReplyStatus::Answered) + text;
  answer->rest = std::move(*pieces);
  return true;
}

}  // namespace player
