#include "player/PlayerServer.h"

#include <QFile>
#include <QLocalSocket>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/BridgeProtocol.h"
#include "platform/LocalFrameServer.h"
#include "platform/PlayerChannel.h"
#include "player/Player.h"

namespace player {

PlayerServer::PlayerServer(Player& player, QObject* parent) : QObject(parent), player_(player) {
  connect(&server_, &QLocalServer::newConnection, this, &PlayerServer::OnNewConnection);
}

PlayerServer::~PlayerServer() { Stop(); }

bool PlayerServer::Start(QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QString lockPath = PlayerChannel::PlayerLockPath();
  const QString socketPath = PlayerChannel::PlayerSocketPath();
  if (lockPath.isEmpty() || socketPath.isEmpty()) return fail(QStringLiteral("no private folder for the player's socket"));

  const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(QStringLiteral("cannot open the lock file %1").arg(lockPath));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return fail(QStringLiteral("another player is already running"));
  }
  // The lock file tells our process id to whoever asks.
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
    qWarning() << "Could not write the player's process id into" << lockPath;
  }
  lockFd_ = fd;

  // We hold the lock, so a socket file still there is a dead player's.
  QLocalServer::removeServer(socketPath);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(socketPath)) {
    const QString why = server_.errorString();
    Stop();
    return fail(QStringLiteral("cannot listen at %1: %2").arg(socketPath, why));
  }
  return true;
}

void PlayerServer::Stop() {
  // Connections end with the server, as they would with the process.
  for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) {
    socket->abort();
    socket->deleteLater();
  }
  if (server_.isListening()) {
    const QString path = server_.fullServerName();
    server_.close();
    QFile::remove(path);
  }
  if (lockFd_ >= 0) {
    ::flock(lockFd_, LOCK_UN);
    ::close(lockFd_);
    lockFd_ = -1;
  }
}

void PlayerServer::OnNewConnection() {
  LocalFrameServer::AcceptPending(
      server_, this,
      [this](QLocalSocket& sender, const QByteArray& payload) {
        const std::optional<BridgeProtocol::Request> request = BridgeProtocol::DecodeRequest(payload);
        if (!request) return false;
        LocalFrameServer::SendFrame(sender, BridgeProtocol::Frame(BridgeProtocol::EncodeReply(player_.Handle(*request))));
        return true;
      },
      "client");
}

}  // namespace player
