#include "remote/http/ServedFile.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace {

// Not blocking: a file swapped for a FIFO after its type was looked at must not stall the server.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// Whether the kernel has no call to open a path on the condition that none of its parts is a link
// (older than 5.6, or a sandbox that refuses it); asked once, then left alone.
std::atomic<bool> linkFreeOpenMissing{false};

int OpenWithoutLinks(const QByteArray& path) {
  if (linkFreeOpenMissing.load(std::memory_order_relaxed)) return -1;
  open_how how{};
  how.flags = kOpenFlags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  int descriptor;
  do {
    descriptor = int(::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how));
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0 && errno == ENOSYS) linkFreeOpenMissing.store(true, std::memory_order_relaxed);
  return descriptor;
}

}  // namespace

std::optional<ServedFile> ServedFile::Open(const QByteArray& path) {
  ServedFile file(::open(path.constData(), kOpenFlags));
  if (file.descriptor_ < 0 || !file.TakeStatus()) return std::nullopt;
  return file;
}

std::optional<ServedFile> ServedFile::OpenLinkFree(const QByteArray& path) {
  // The type is looked at before opening: opening a device can act on hardware.
  struct stat before {};
  if (::fstatat(AT_FDCWD, path.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) {
    return std::nullopt;
  }
  ServedFile file(OpenWithoutLinks(path));
  if (file.descriptor_ < 0 || !file.TakeStatus()) return std::nullopt;
  return file;
}

ServedFile::ServedFile(ServedFile&& other) noexcept : descriptor_(other.descriptor_), status_(other.status_) {
  other.descriptor_ = -1;
}

ServedFile::~ServedFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool ServedFile::TakeStatus() { return ::fstat(descriptor_, &status_) == 0 && S_ISREG(status_.st_mode); }

QDateTime ServedFile::Modified() const {
  const qint64 ms = qint64(status_.st_mtim.tv_sec) * 1000 + status_.st_mtim.tv_nsec / 1000000;
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QByteArray ServedFile::ReadWhole() const {
  const qint64 size = Size();
  QByteArray content(size + 1, Qt::Uninitialized);  // one byte more shows a file that grew
  qint64 got = 0;
  while (got < content.size()) {
    const ssize_t n = ::read(descriptor_, content.data() + got, size_t(content.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("file cannot be read");
    if (n == 0) break;
    got += n;
    // A read that stops short of the byte asked beyond the size met the file's end: nothing more
    // to ask for (usually the whole file in one read).
    if (got == size) break;
  }
  if (got != size) throw std::runtime_error("file changed while read");
  content.truncate(got);
  return content;
}
