#include "player/PlayerServer.h"

#include <QFile>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "player/Player.h"

namespace player {

PlayerServer::PlayerServer(Player& player, QObject* parent)
    : QObject(parent),
      player_(player),
      server_("client", [this](const QByteArray& payload, QByteArray* reply) { return Answer(payload, reply); }) {}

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
  QString why;
  if (!server_.Listen(socketPath, &why)) {
    Stop();
    return fail(QStringLiteral("cannot listen at %1: %2").arg(socketPath, why));
  }
  return true;
}

void PlayerServer::Stop() {
  server_.Stop();
  if (lockFd_ >= 0) {
    ::flock(lockFd_, LOCK_UN);
    ::close(lockFd_);
    lockFd_ = -1;
  }
}

bool PlayerServer::Answer(const QByteArray& payload, QByteArray* reply) {
  const std::optional<BridgeProtocol::Request> request = BridgeProtocol::DecodeRequest(payload);
  if (!request) return false;
  *reply = BridgeProtocol::EncodeReply(player_.Handle(*request));
  return true;
}

}  // namespace player
