/*
 * Takes a non-blocking flock on a file beside the settings and keeps its descriptor open for as
 * long as the lock lasts. After TryLock succeeds, RecordListener writes the host and socket
 * through that descriptor; after a refusal, ReadHolder reads the other copy's record through it.
 * Held paths also go into a process-wide table behind a mutex, where HeldSinceNs finds them by
 * exact string, so both sides must spell the path alike.
 */
#include "platform/SettingsFileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSysInfo>
#include <QtDebug>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>

namespace {

// The holder's record: two short lines. Anything longer is no record of ours.
constexpr qsizetype kMaxRecordBytes = 4096;

// The settings files whose locks this process holds, with when each was taken (tests take locks
// from several threads).
QMutex& HeldLocksMutex() {
  static QMutex mutex;
  return mutex;
}
QHash<QString, qint64>& HeldLocks() {
  static QHash<QString, qint64> held;
  return held;
}

qint64 CalendarNowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Widened before multiplying, so the product is computed in 64 bits whatever the width of
  // time_t.
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

SettingsFileLock::~SettingsFileLock() { Unlock(); }

QString SettingsFileLock::PathFor(const QString& settingsFile) { return settingsFile + QStringLiteral(".lock"); }

QString SettingsFileLock::ThisHost() { return QSysInfo::machineHostName(); }

QString SettingsFileLock::ResolvedPath(const QString& settingsFile) {
  QString existing = QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath());
  QString rest;
  // Climbs to the nearest existing ancestor and gathers the missing tail in rest. If /home/a links
  // to /data/a and has no conf folder yet, /home/a/conf/x.ini stops at /home/a with rest
  // conf/x.ini and ends as /data/a/conf/x.ini.
  while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
    rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QStringLiteral("/") + rest);
    existing = QFileInfo(existing).absolutePath();
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  const QString base = canonical.isEmpty() ? existing : canonical;
  return rest.isEmpty() ? base : QDir(base).filePath(rest);
}

std::optional<qint64> SettingsFileLock::HeldSinceNs(const QString& settingsFile) {
  const QMutexLocker locker(&HeldLocksMutex());
  const auto held = HeldLocks().constFind(settingsFile);
  if (held == HeldLocks().constEnd()) return std::nullopt;
  return *held;
}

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
    lockedFile_ = settingsFile;
    const QMutexLocker locker(&HeldLocksMutex());
    HeldLocks().insert(settingsFile, CalendarNowNs());
    return Result::Held;
  }
  // The descriptor stays open for ReadHolder, while held_ stays false so that RecordListener
  // cannot overwrite the holder's record.
  if (errno == EWOULDBLOCK) return Result::HeldByOther;
  qWarning().noquote() << "No lock beside the settings:" << QString::fromLocal8Bit(path) << "-"
                       << qt_error_string(errno);
  Unlock();
  return Result::Unavailable;
}

void SettingsFileLock::RecordListener(const QString& socketPath) {
  if (!held_) return;
  const QByteArray record = ThisHost().toUtf8() + '\n' + QFile::encodeName(socketPath) + '\n';
  // Emptied first, so a shorter record keeps no tail of a longer one. A reader coming in between
  // finds no bytes and reports the holder as not known.
  if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, record.constData(), size_t(record.size()), 0) != record.size()) {
    qWarning().noquote() << "A later copy on these settings cannot learn where this one listens:"
                         << qt_error_string(errno);
  }
}

SettingsFileLock::Holder SettingsFileLock::ReadHolder() const {
  Holder holder;
  if (fd_ < 0) return holder;
  // One byte over the limit, so that an oversized file shows itself by a read of 4097.
  QByteArray record(kMaxRecordBytes + 1, Qt::Uninitialized);
  const ssize_t read = ::pread(fd_, record.data(), size_t(record.size()), 0);
  if (read <= 0 || read > kMaxRecordBytes) return holder;
  record.truncate(qsizetype(read));
  // Both lines whole: a record still being written is not yet known.
  const QList<QByteArray> lines = record.split('\n');
  // "host\n/run/x\n" splits into three pieces, the last empty; cut off after "/run/x" it gives two
  // and is refused. "host\n\n" still passes, with an empty socket path.
  if (lines.size() != 3 || !lines[2].isEmpty()) return holder;
  holder.known = true;
  holder.host = QString::fromUtf8(lines[0]);
  holder.socketPath = QFile::decodeName(lines[1]);
  return holder;
}

void SettingsFileLock::Unlock() {
  if (fd_ >= 0) ::close(fd_);  // closing frees the lock
  fd_ = -1;
  // An object that was refused the lock must not erase the entry of the one in this process that
  // holds it.
  if (held_) {
    const QMutexLocker locker(&HeldLocksMutex());
    HeldLocks().remove(lockedFile_);
  }
  held_ = false;
  lockedFile_.clear();
}
