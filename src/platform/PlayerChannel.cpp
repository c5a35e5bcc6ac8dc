#include "platform/PlayerChannel.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace PlayerChannel {

namespace {

qint64& ExpectedPeerOverride() {
  static qint64 uid = -1;
  return uid;
}

// The folder must be a real directory of ours that nobody else can enter.
bool MakePrivate(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    qWarning() << "Not using" << path << "for the player's sockets: it is not a folder of ours";
    return false;
  }
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
  return true;
}

}  // namespace

QString SocketFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString folder;
  if (!runtime.isEmpty() && QDir(runtime).exists()) {
    folder = QDir(runtime).filePath(QStringLiteral("varnolite"));
  } else {
    folder = QDir(QDir::tempPath()).filePath(QStringLiteral("varnolite-%1").arg(::getuid()));
  }
  return MakePrivate(folder) ? folder : QString();
}

namespace {
QString InFolder(const QString& name) {
  const QString folder = SocketFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}
}  // namespace

QString PlayerSocketPath() { return InFolder(QStringLiteral("player.sock")); }
QString PlayerLockPath() { return InFolder(QStringLiteral("player.lock")); }
QString ApplicationSocketPath() { return InFolder(BundleIdentifier() + QStringLiteral(".sock")); }
QString BundleIdentifier() { return QStringLiteral("com.zavri.varnolite"); }

qint64 PeerUserId(qintptr socketDescriptor) {
  if (socketDescriptor < 0) return -1;
  struct ucred cred {};
  socklen_t len = sizeof(cred);
  if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
  return qint64(cred.uid);
}

bool PeerIsOwnUser(qintptr socketDescriptor) {
  const qint64 expected = ExpectedPeerOverride() >= 0 ? ExpectedPeerOverride() : qint64(::getuid());
  const qint64 peer = PeerUserId(socketDescriptor);
  return peer >= 0 && peer == expected;
}

void SetExpectedPeerUserIdForTest(qint64 uid) { ExpectedPeerOverride() = uid; }

}  // namespace PlayerChannel
