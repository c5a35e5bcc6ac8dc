#include "platform/WholeFileWrite.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFileWrite {

namespace {

bool Fail(QSaveFile& out, const QString& reason, QString* error) {
  if (error) *error = reason;
  out.cancelWriting();
  return false;
}

QString ShortWrite(qint64 written, qint64 expected) {
  return QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)").arg(written).arg(expected);
}

// What the file's descriptor says is on the disk: every byte of the content, and synced. A file
// system that cannot sync (EINVAL, EROFS for a special file) has nothing more to give.
QString NotOnDisk(int fd, qint64 expected) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return QStringLiteral("the new file cannot be checked");
  if (qint64(st.st_size) != expected) {
    return ShortWrite(qint64(st.st_size), expected);
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return QString::fromLocal8Bit(std::strerror(errno));
  return {};
}

}  // namespace

bool Replace(const QString& path, const QByteArray& bytes, QString* error,
             std::optional<QFileDevice::Permissions> permissions) {
  QSaveFile out(path);
  // Unbuffered: a write that does not reach the file fails here, not later inside the commit.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = out.errorString();
    return false;
  }
  if (permissions && !out.setPermissions(*permissions)) return Fail(out, out.errorString(), error);
  const qint64 written = out.write(bytes);
  if (written != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
    // A write cut short by a full disk is reported as short, without an error of its own.
    const bool said = out.error() != QFileDevice::NoError;
    return Fail(out, said ? out.errorString() : ShortWrite(std::max<qint64>(written, 0), bytes.size()), error);
  }
  if (const QString missing = NotOnDisk(out.handle(), bytes.size()); !missing.isEmpty()) {
    return Fail(out, missing, error);
  }
  if (!out.commit()) {
    if (error) *error = out.errorString();
    return false;
  }
  return true;
}

}  // namespace WholeFileWrite
