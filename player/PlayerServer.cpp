#include "player/PlayerServer.h"

#include <QStringList>
#include <QVariant>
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
    answer->payload = BridgeProtocol::EncodeReply(player_.Handle(*request));
    return true;
  }
  // A reply that ends within its first frame goes as any reply does; a longer one goes as it is
  // made, its length told by its last frame.
  QByteArray text;
  bool more = true;
  while (more && text.size() < BridgeProtocol::kFramePieceBytes) more = (*pieces)(text);
  if (!more) {
    answer->payload = BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, std::move(text)});
    return true;
  }
  answer->payload = BridgeProtocol::EncodeOpenReplyHead(BridgeProtocol::ReplyStatus::Answered) + text;
  answer->rest = std::move(*pieces);
  return true;
}

}  // namespace player
