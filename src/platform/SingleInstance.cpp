#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QtDebug>

#include "platform/PlayerChannel.h"
#include "platform/SettingsFileLock.h"

namespace {

const QByteArray kFrontRequest = "front\n";
// The first copy takes its lock before it listens; a copy started in between waits this long for
// the socket (a start under load takes its time).
constexpr int kFirstCopyWaitMs = 5000;
constexpr int kConnectTryMs = 100;
constexpr int kRequestWaitMs = 2000;

// Short enough for a socket path under any runtime folder.
QString FileTag(const QString& settingsFile) {
  const QByteArray path = SettingsFileLock::ResolvedPath(settingsFile).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
  connect(&listener_, &LocalListener::NewConnection, this, &SingleInstance::Hear);
}

SingleInstance::~SingleInstance() {
  listener_.Stop();
  if (lock_) lock_->unlock();
  settingsLock_.reset();
}

QString SingleInstance::LockName(const QString& settingsFile) {
  return PlayerChannel::BundleIdentifier() + QStringLiteral(".instance-") + FileTag(settingsFile) +
         QStringLiteral(".lock");
}

QString SingleInstance::SocketName(const QString& settingsFile) {
  return PlayerChannel::BundleIdentifier() + QStringLiteral(".instance-") + FileTag(settingsFile) +
         QStringLiteral(".sock");
}

SingleInstance::Claim SingleInstance::Start(const QString& settingsFile) {
  if (settingsFile.isEmpty()) return Claim::Unknown;
  whyUnreachable_.clear();
  const Claim runtime = ClaimRuntimeFolder(settingsFile);
  if (runtime == Claim::OtherRunning || runtime == Claim::OtherUnreachable) return runtime;
  auto settingsLock = std::make_unique<SettingsFileLock>();
  const SettingsFileLock::Result taken = settingsLock->TryLock(SettingsFileLock::ResolvedPath(settingsFile));
  if (taken == SettingsFileLock::Result::HeldByOther) {
    // Another copy holds the settings from another runtime folder: this one gives its own up.
    lock_.reset();
    return AskHolderToFront(*settingsLock, settingsFile);
  }
  if (taken == SettingsFileLock::Result::Held) settingsLock_ = std::move(settingsLock);
  // Listening only once both locks are ours: nobody is told to ask a copy that then gives way.
  QString socketPath;
  if (lock_) {
    socketPath = QDir(PlayerChannel::SocketFolder()).filePath(SocketName(settingsFile));
    QString why;
    if (!listener_.Listen(socketPath, &why)) {
      qWarning().noquote() << "A later copy cannot ask this one to the front:" << why;
      socketPath.clear();
    }
  }
  if (settingsLock_) settingsLock_->RecordListener(socketPath);
  return lock_ || settingsLock_ ? Claim::First : Claim::Unknown;
}

SingleInstance::Claim SingleInstance::ClaimRuntimeFolder(const QString& settingsFile) {
  const QString folder = PlayerChannel::SocketFolder();
  if (folder.isEmpty()) return Claim::Unknown;
  const QDir dir(folder);
  auto lock = std::make_unique<QLockFile>(dir.filePath(LockName(settingsFile)));
  // Only a holder that has ended frees the lock, however long a copy runs.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    lock_ = std::move(lock);
    return Claim::First;
  }
  if (lock->error() != QLockFile::LockFailedError) {
    qWarning().noquote() << "Cannot tell whether another copy runs on" << settingsFile << ": no lock in" << folder;
    return Claim::Unknown;
  }
  const QString socketPath = dir.filePath(SocketName(settingsFile));
  if (AskFirstToFront(socketPath, kFirstCopyWaitMs)) return Claim::OtherRunning;
  return Unreachable(QStringLiteral("it did not answer at \"%1\"").arg(socketPath));
}

SingleInstance::Claim SingleInstance::AskHolderToFront(const SettingsFileLock& lock, const QString& settingsFile) {
  // The holder writes where it listens right after taking the lock; a copy started at the same
  // moment may have to wait for it.
  const QDeadlineTimer deadline(kFirstCopyWaitMs);
  SettingsFileLock::Holder holder = lock.ReadHolder();
  while (!holder.known && !deadline.hasExpired()) {
    QThread::msleep(kConnectTryMs);
    holder = lock.ReadHolder();
  }
  if (!holder.known) return Unreachable(QStringLiteral("it has not said where it can be reached"));
  if (holder.host != SettingsFileLock::ThisHost()) {
    return Unreachable(QStringLiteral("it runs on the machine \"%1\"").arg(holder.host));
  }
  // Only our own kind of socket is asked, whatever the file says.
  if (holder.socketPath.isEmpty() || QFileInfo(holder.socketPath).fileName() != SocketName(settingsFile)) {
    return Unreachable(QStringLiteral("it listens nowhere this copy can reach"));
  }
  // It listened before it wrote the record: a socket that does not answer now is gone or stuck.
  if (AskFirstToFront(holder.socketPath, kConnectTryMs)) return Claim::OtherRunning;
  return Unreachable(QStringLiteral("it did not answer at \"%1\"").arg(holder.socketPath));
}

SingleInstance::Claim SingleInstance::Unreachable(const QString& why) {
  whyUnreachable_ = why;
  qWarning().noquote() << "The running copy cannot be asked to the front:" << why;
  return Claim::OtherUnreachable;
}

bool SingleInstance::AskFirstToFront(const QString& socketPath, int waitMs) const {
  const QDeadlineTimer deadline(waitMs);
  QLocalSocket socket;
  while (true) {
    socket.connectToServer(socketPath, QIODevice::ReadWrite);
    if (socket.waitForConnected(kConnectTryMs)) break;
    socket.abort();
    if (deadline.hasExpired()) return false;
    // Not listening yet: the first copy is between its lock and its socket. Nothing else runs yet
    // in this copy, so it may simply wait.
    QThread::msleep(kConnectTryMs);
  }
  socket.write(kFrontRequest);
  if (!socket.waitForBytesWritten(kRequestWaitMs)) return false;
  // The first copy closes the connection once it has read the request.
  socket.waitForDisconnected(kRequestWaitMs);
  return true;
}

void SingleInstance::Hear(QLocalSocket* socket) {
  socket->setParent(this);
  // Our own folder lets only our user in; a peer of another user is not heard all the same.
  if (!PlayerChannel::PeerIsOwnUser(socket->socketDescriptor())) {
    socket->deleteLater();
    return;
  }
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
    if (!socket->canReadLine()) {
      if (socket->bytesAvailable() > kFrontRequest.size()) socket->disconnectFromServer();
      return;
    }
    if (socket->readLine(kFrontRequest.size() + 1) == kFrontRequest) Q_EMIT AskedToFront();
    socket->disconnectFromServer();
  });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_SingleInstance.cpp"
