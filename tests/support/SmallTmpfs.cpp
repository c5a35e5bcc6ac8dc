/*
 * Mounts a tmpfs of a given size over a temporary folder and can use up its space. The constructor
 * ends with either mounted_ set or a reason in error_, and the destructor and Fill act only when
 * mounted_ is set.
 */
#include "support/SmallTmpfs.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

SmallTmpfs::SmallTmpfs(qint64 bytes) {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return;
  }
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
  if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
  // Detaching works even while files there are open, and comes before dir_ removes the folder.
  if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool SmallTmpfs::Fill() {
  if (!mounted_) return false;
  const QByteArray path = QFile::encodeName(QDir(dir_.path()).filePath(QStringLiteral(".filler")));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const QByteArray block(512, 'f');
  bool full = false;
  // Smaller pieces as room runs out, down to one byte: nothing is left for anyone else.
  for (qsizetype piece = block.size(); piece > 0;) {
    const ssize_t n = ::write(fd, block.constData(), size_t(piece));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == ENOSPC) {
      // Pieces go 512, 256, 128 and so on to 1. Only a refused single byte proves the disk full;
      // halving 1 then gives 0 and ends the loop.
      full = piece == 1;
      piece /= 2;
      continue;
    }
    if (n < 0) break;
  }
  ::close(fd);
  return full;
}
