#include "platform/LocalListener.h"

#include <QFile>
#include <QLocalSocket>
#include <QtDebug>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Enough for a burst of peers; the notifier fires again for the rest, so other work is not held up.
constexpr int kMaxAcceptsPerWake = 64;
constexpr int kDefaultRetryMs = 100;

bool OutOfResources(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

}  // namespace

LocalListener::LocalListener(QObject* parent) : QObject(parent) {
  retry_.setSingleShot(true);
  retry_.setInterval(kDefaultRetryMs);
  connect(&retry_, &QTimer::timeout, this, &LocalListener::ResumeAccepting);
  hold_.setSingleShot(true);
  // A coarse timer may end the hold early, and peers taken then would be served without a wait.
  hold_.setTimerType(Qt::PreciseTimer);
  connect(&hold_, &QTimer::timeout, this, &LocalListener::ResumeAccepting);
}

LocalListener::~LocalListener() { Stop(); }

bool LocalListener::Listen(const QString& path, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (IsListening()) return fail(QStringLiteral("already listening at %1").arg(path_));
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (native.isEmpty() || size_t(native.size()) >= sizeof(address.sun_path)) {
    return fail(QStringLiteral("the socket path is empty or too long"));
  }
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));

  struct stat existing {};
  if (::lstat(native.constData(), &existing) == 0 && !S_ISDIR(existing.st_mode)) ::unlink(native.constData());

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
  struct stat made {};
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::chmod(native.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
      ::lstat(native.constData(), &made) != 0) {
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return fail(why);
  }
  fd_ = fd;
  path_ = path;
  fileDevice_ = quint64(made.st_dev);
  fileInode_ = quint64(made.st_ino);
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &LocalListener::AcceptAll);
  return true;
}

void LocalListener::Stop() {
  retry_.stop();
  hold_.stop();
  notifier_.reset();
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (SocketFileIsOurs()) ::unlink(QFile::encodeName(path_).constData());
}

bool LocalListener::SocketFileIsOurs() const {
  struct stat now {};
  if (::lstat(QFile::encodeName(path_).constData(), &now) != 0) return false;
  return S_ISSOCK(now.st_mode) && quint64(now.st_dev) == fileDevice_ && quint64(now.st_ino) == fileInode_;
}

void LocalListener::AcceptAll() {
  // A peer taken here may be refused at once and the listener held: the rest then wait.
  for (int taken = 0; taken < kMaxAcceptsPerWake && fd_ >= 0 && !Held(); ++taken) {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) {
      const int why = errno;
      // That one peer gave up while queued; the others may still wait.
      if (why == EINTR || why == ECONNABORTED || why == EPROTO) continue;
      if (why == EAGAIN || why == EWOULDBLOCK) return;
      PauseAccepting(why);
      return;
    }
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(client, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
      ::close(client);
      delete socket;
      continue;
    }
    Q_EMIT NewConnection(socket);
  }
}

void LocalListener::PauseAccepting(int error) {
  if (notifier_) notifier_->setEnabled(false);
  retry_.start();
  // Once per episode: a process out of descriptors would otherwise log ten times a second.
  if (!pauseLogged_) {
    pauseLogged_ = true;
    qWarning() << "Cannot take new connections at" << path_ << ":" << std::strerror(error)
               << (OutOfResources(error) ? "(out of descriptors or memory);" : ";") << "trying again shortly";
  }
}

void LocalListener::HoldFor(int ms) {
  if (!notifier_ || ms <= 0) return;
  notifier_->setEnabled(false);
  if (!hold_.isActive() || hold_.remainingTime() < ms) hold_.start(ms);
}

void LocalListener::ResumeAccepting() {
  // Either pause, for a shortage of descriptors or a hold, keeps the listener paused until it ends.
  if (!notifier_ || hold_.isActive() || retry_.isActive()) return;
  notifier_->setEnabled(true);
  AcceptAll();
  if (pauseLogged_ && !retry_.isActive()) {
    pauseLogged_ = false;
    qInfo() << "Taking connections at" << path_ << "again";
  }
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_LocalListener.cpp"
