#include "platform/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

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

// The name the framework's temporary file takes beside `name`: a dot and six random letters (or
// digits) after it.
bool IsTemporaryName(const QString& entry, const QString& name) {
  constexpr int kRandomLength = 6;
  if (entry.size() != name.size() + 1 + kRandomLength || !entry.startsWith(name + u'.')) return false;
  for (qsizetype i = name.size() + 1; i < entry.size(); ++i) {
    const char16_t c = entry[i].unicode();
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
  }
  return true;
}

qint64 ChangedNs(const struct stat& st) { return qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec; }

}  // namespace

int RemoveLeftovers(const QString& path, qint64 olderThanNs) {
  const QFileInfo file(path);
  const QDir folder = file.absoluteDir();
  int removed = 0;
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!IsTemporaryName(entry, file.fileName())) continue;
    const QByteArray at = QFile::encodeName(folder.filePath(entry));
    struct stat st {};
    // Never through a link, never another user's file, never one a save of this run may still own.
    if (::lstat(at.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (ChangedNs(st) >= olderThanNs) continue;
    if (::unlink(at.constData()) == 0) ++removed;
  }
  return removed;
}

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
