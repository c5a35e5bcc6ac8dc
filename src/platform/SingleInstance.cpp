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

namespace {

const QByteArray kFrontRequest = "front\n";
// The first copy takes its lock before it listens; a copy started in between waits this long for
// the socket (a start under load takes its time).
constexpr int kFirstCopyWaitMs = 5000;
constexpr int kConnectTryMs = 100;
constexpr int kRequestWaitMs = 2000;

// The file's path with links resolved as far as folders exist (a new user's settings folder does
// not yet), so that every copy names the same file the same way.
QString ResolvedPath(const QString& file) {
  QString existing = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
  QString rest;
  while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
    rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QStringLiteral("/") + rest);
    existing = QFileInfo(existing).absolutePath();
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  const QString base = canonical.isEmpty() ? existing : canonical;
  return rest.isEmpty() ? base : QDir(base).filePath(rest);
}

// Short enough for a socket path under any runtime folder.
QString FileTag(const QString& settingsFile) {
  const QByteArray path = ResolvedPath(settingsFile).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
  connect(&listener_, &LocalListener::NewConnection, this, &SingleInstance::Hear);
}

SingleInstance::~SingleInstance() {
  listener_.Stop();
  if (lock_) lock_->unlock();
}

QString SingleInstance::LockName(const QString& settingsFile) {
  return PlayerChannel::BundleIdentifier() + QStringLiteral(".instance-") + FileTag(settingsFile) + QStringLiteral(".lock");
}

QString SingleInstance::SocketName(const QString& settingsFile) {
  return PlayerChannel::BundleIdentifier() + QStringLiteral(".instance-") + FileTag(settingsFile) + QStringLiteral(".sock");
}

SingleInstance::Claim SingleInstance::Start(const QString& settingsFile) {
  if (settingsFile.isEmpty()) return Claim::Unknown;
  const QString folder = PlayerChannel::SocketFolder();
  if (folder.isEmpty()) return Claim::Unknown;
  const QDir dir(folder);
  const QString socketPath = dir.filePath(SocketName(settingsFile));
  auto lock = std::make_unique<QLockFile>(dir.filePath(LockName(settingsFile)));
  // Only a holder that has ended frees the lock, however long a copy runs.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    lock_ = std::move(lock);
    QString why;
    if (!listener_.Listen(socketPath, &why)) {
      qWarning().noquote() << "A later copy cannot ask this one to the front:" << why;
    }
    return Claim::First;
  }
  if (lock->error() != QLockFile::LockFailedError) {
    qWarning().noquote() << "Cannot tell whether another copy runs on" << settingsFile << ": no lock in" << folder;
    return Claim::Unknown;
  }
  if (!AskFirstToFront(socketPath)) qWarning().noquote() << "The running copy did not answer at" << socketPath;
  return Claim::OtherRunning;
}

bool SingleInstance::AskFirstToFront(const QString& socketPath) const {
  const QDeadlineTimer deadline(kFirstCopyWaitMs);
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
