#include "player/PlayerLock.h"

#include <QFile>
#include <QtDebug>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/PlayerChannel.h"

namespace player {

PlayerLock& PlayerLock::operator=(PlayerLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool PlayerLock::Take(QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (Held()) return true;
  const QString lockPath = PlayerChannel::PlayerLockPath();
  if (lockPath.isEmpty()) return fail(QStringLiteral("no private folder for the player's socket"));
  const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(QStringLiteral("cannot open the lock file %1").arg(lockPath));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return fail(QStringLiteral("another player is already running"));
  }
  // The lock file tells our process id to whoever asks. A program probing now already finds the lock
  // held, and the file still holds the id an earlier player wrote: the new id is written over it
  // before the file is cut to its length, so that the first line always names a player, never
  // nothing (emptied first, the file would read as a holder without an id while it was being written).
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  if (::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size() || ::ftruncate(fd, pid.size()) != 0) {
    qWarning() << "Could not write the player's process id into" << lockPath;
  }
  fd_ = fd;
  return true;
}

void PlayerLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace player
