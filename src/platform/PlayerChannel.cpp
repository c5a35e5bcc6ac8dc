#include "platform/PlayerChannel.h"

#include <QByteArrayView>
#include <QDir>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#include <cstdlib>

#include "platform/PrivateFolder.h"
#include "platform/RepeatedFaultLog.h"

namespace PlayerChannel {

namespace {

qint64& ExpectedPeerOverride() {
  static qint64 uid = -1;
  return uid;
}

// The folder is checked at every connection and every probe for the player, several times a
// second from several threads: one that cannot be used is told once, then counted.
RepeatedFaultLog& UnusableFolderLog() {
  static RepeatedFaultLog log;
  return log;
}

// The folder must be a real directory of ours that nobody else can enter.
bool MakePrivate(const QString& path, QString* why = nullptr) {
  QString reason;
  if (PrivateFolder::Make(path, &reason)) {
    UnusableFolderLog().Ended();
    return true;
  }
  UnusableFolderLog().Happened(QStringLiteral("Not using %1 for the player's sockets: %2").arg(path, reason),
                               path + u'\n' + reason);
  if (why) *why = reason;
  return false;
}

QString SocketFolderPath() {
  const QString runtime = RuntimeFolder();
  if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir(runtime).filePath(QStringLiteral("varnolite"));
  return QDir(QDir::tempPath()).filePath(QStringLiteral("varnolite-%1").arg(::getuid()));
}

}  // namespace

QString RuntimeFolder() {
  // A relative path names a different folder from each working folder: two copies started from
  // two folders would each lock and listen in a folder of their own, and never find each other.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return QDir::isAbsolutePath(runtime) ? runtime : QString();
}

QString SocketFolder() {
  const QString folder = SocketFolderPath();
  return MakePrivate(folder) ? folder : QString();
}

QString SocketFolderProblem() {
  const QString folder = SocketFolderPath();
  QString why;
  if (MakePrivate(folder, &why)) return {};
  return QStringLiteral("the folder \"%1\" cannot be used: %2").arg(folder, why);
}

namespace {
QString InFolder(const QString& name) {
  const QString folder = SocketFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}
}  // namespace

QString PlayerSocketPath() { return InFolder(QStringLiteral("player.sock")); }
QString PlayerLockPath() { return InFolder(QStringLiteral("player.lock")); }
QString PlayerLockPathCheckedOnce() {
  // One per thread, so probes from any thread need no lock.
  // The variable's bytes, compared where they are: decoding or copying them on every probe cost
  // more than the rest. The program never changes its environment once started (only tests and
  // benchmarks do, on the thread that probes).
  thread_local QByteArray runtime;
  thread_local QString path;
  const char* now = std::getenv("XDG_RUNTIME_DIR");
  if (path.isEmpty() || runtime != QByteArrayView(now ? now : "")) {
    runtime = now;
    path = PlayerLockPath();
  }
  return path;
}

QString ApplicationSocketPath() { return InFolder(BundleIdentifier() + QStringLiteral(".sock")); }
QString BundleIdentifier() { return QStringLiteral("com.zavri.varnolite"); }

namespace {
bool PeerCredentials(qintptr socketDescriptor, struct ucred* cred) {
  if (socketDescriptor < 0) return false;
  socklen_t len = sizeof(*cred);
  return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, cred, &len) == 0;
}
}  // namespace

qint64 PeerUserId(qintptr socketDescriptor) {
  struct ucred cred {};
  return PeerCredentials(socketDescriptor, &cred) ? qint64(cred.uid) : -1;
}

qint64 PeerProcessId(qintptr socketDescriptor) {
  struct ucred cred {};
  return PeerCredentials(socketDescriptor, &cred) && cred.pid > 0 ? qint64(cred.pid) : -1;
}

bool PeerIsOwnUser(qintptr socketDescriptor) {
  const qint64 expected = ExpectedPeerOverride() >= 0 ? ExpectedPeerOverride() : qint64(::getuid());
  const qint64 peer = PeerUserId(socketDescriptor);
  return peer >= 0 && peer == expected;
}

void SetExpectedPeerUserIdForTest(qint64 uid) { ExpectedPeerOverride() = uid; }

}  // namespace PlayerChannel
