/*
 * Makes a folder, or accepts one already there, and closes it to other users after checking what
 * stands at the path.
 */
#include "platform/PrivateFolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace PrivateFolder {

bool Make(const QString& path) { return Make(path, nullptr); }

bool Make(const QString& path, QString* why) {
  const auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
  const QByteArray native = QFile::encodeName(path);
  if (native.isEmpty()) return fail(QStringLiteral("no folder is named"));
  // An existing entry is no failure yet: the checks below decide whether it may be used.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return fail(systemError());
  struct stat st {};
  // lstat describes a link itself; stat would follow it and the link check could never match.
  if (::lstat(native.constData(), &st) != 0) return fail(systemError());
  if (S_ISLNK(st.st_mode)) return fail(QStringLiteral("it is a link"));
  if (!S_ISDIR(st.st_mode)) return fail(QStringLiteral("it is not a folder"));
  if (st.st_uid != ::getuid()) return fail(QStringLiteral("it belongs to another user"));
  // Any group or other bit counts: 0750 & 077 gives 050, so the mode becomes 0700.
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
    return fail(QStringLiteral("it cannot be closed to other users (%1)").arg(systemError()));
  }
  return true;
}

}  // namespace PrivateFolder
