#include "platform/SettingsFileLock.h"

#include <QFile>
#include <QSysInfo>
#include <QtDebug>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace {

// The holder's record: two short lines. Anything longer is no record of ours.
constexpr qsizetype kMaxRecordBytes = 4096;

}  // namespace

SettingsFileLock::~SettingsFileLock() { Unlock(); }

QString SettingsFileLock::PathFor(const QString& settingsFile) { return settingsFile + QStringLiteral(".lock"); }

QString SettingsFileLock::ThisHost() { return QSysInfo::machineHostName(); }

SettingsFileLock::Result SettingsFileLock::TryLock(const QString& settingsFile) {
  Unlock();
  const QByteArray path = QFile::encodeName(PathFor(settingsFile));
  // Not inherited by the player the program starts: the lock must end with this copy. A link put
  // in the file's place is not followed.
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    qWarning().noquote() << "No lock beside the settings:" << QString::fromLocal8Bit(path) << "-"
                         << qt_error_string(errno);
    return Result::Unavailable;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    held_ = true;
    return Result::Held;
  }
  if (errno == EWOULDBLOCK) return Result::HeldByOther;
  qWarning().noquote() << "No lock beside the settings:" << QString::fromLocal8Bit(path) << "-"
                       << qt_error_string(errno);
  Unlock();
  return Result::Unavailable;
}

void SettingsFileLock::RecordListener(const QString& socketPath) {
  if (!held_) return;
  const QByteArray record = ThisHost().toUtf8() + '\n' + QFile::encodeName(socketPath) + '\n';
  if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, record.constData(), size_t(record.size()), 0) != record.size()) {
    qWarning().noquote() << "A later copy on these settings cannot learn where this one listens:"
                         << qt_error_string(errno);
  }
}

SettingsFileLock::Holder SettingsFileLock::ReadHolder() const {
  Holder holder;
  if (fd_ < 0) return holder;
  QByteArray record(kMaxRecordBytes + 1, Qt::Uninitialized);
  const ssize_t read = ::pread(fd_, record.data(), size_t(record.size()), 0);
  if (read <= 0 || read > kMaxRecordBytes) return holder;
  record.truncate(qsizetype(read));
  // Both lines whole: a record still being written is not yet known.
  const QList<QByteArray> lines = record.split('\n');
  if (lines.size() != 3 || !lines[2].isEmpty()) return holder;
  holder.known = true;
  holder.host = QString::fromUtf8(lines[0]);
  holder.socketPath = QFile::decodeName(lines[1]);
  return holder;
}

void SettingsFileLock::Unlock() {
  if (fd_ >= 0) ::close(fd_);  // closing frees the lock
  fd_ = -1;
  held_ = false;
}
