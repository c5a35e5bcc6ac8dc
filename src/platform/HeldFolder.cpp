/*
 * Writes files so that a name holds either its old content or the whole new one, and clears away
 * what interrupted writes left. A write goes to a randomly named file in the same folder, which is
 * then renamed over the target; the cleanup recognises such files by taking that name apart again.
 * The calls on entries work relative to the held descriptor, so renaming or replacing the folder's
 * path meanwhile does not redirect them. Each object owns its descriptor, and -1 means not open.
 */
#include "platform/HeldFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// O_NOFOLLOW refuses a link only in the last part of a path, which is why Below opens one name per
// call.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool WriteAll(int fd, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked: of 100 bytes it may accept 60, and the next round
    // offers the remaining 40. An interrupted call is simply repeated.
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

QByteArray AsideName(const QByteArray& target, const QByteArray& token) { return "." + target + "." + token + ".part"; }

// The target of a name AsideName gives (".<target>.<token>.part", the token base-36 digits); empty
// for any other name.
QByteArray AsideTarget(const QByteArray& entry) {
  const QByteArray suffix = ".part";
  if (!entry.startsWith('.') || !entry.endsWith(suffix)) return {};
  const QByteArray middle = entry.mid(1, entry.size() - 1 - suffix.size());
  // The last dot separates the token, because the target may hold dots itself: ".a.png.1x9.part"
  // has the middle "a.png.1x9", which splits into "a.png" and "1x9".
  const qsizetype dot = middle.lastIndexOf('.');
  // Both the target and the token must be non-empty; the bare name ".part" has no separating dot
  // and ends here as well.
  if (dot <= 0 || dot == middle.size() - 1) return {};
  const QByteArray token = middle.mid(dot + 1);
  const bool base36 =
      std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
  return base36 ? middle.left(dot) : QByteArray();
}

// A new file beside the target, made by us alone (O_EXCL): nothing already there is ever written.
int CreateAside(int folder, const QByteArray& target, QByteArray* asideName) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    *asideName = AsideName(target, QByteArray::number(QRandomGenerator::global()->generate(), 36));
    // Only a name already taken is worth another random token; any other error would recur, so it
    // is returned at once. Mode 0600 keeps the content private from the moment the file exists.
    const int fd = ::openat(folder, asideName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

HeldFolder::HeldFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (!native.isEmpty()) fd_ = ::open(native.constData(), kFolderFlags);
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool HeldFolder::IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

HeldFolder HeldFolder::Below(const QStringList& names) const {
  if (fd_ < 0) return HeldFolder(-1);
  // A duplicate, so that closing `current` on the way down leaves this object's descriptor open.
  // With no names the result is this same folder.
  HeldFolder current(::dup(fd_));
  for (const QString& name : names) {
    if (!current.IsOpen() || !IsPlainName(name)) return HeldFolder(-1);
    // The next folder is opened before the assignment closes the one it is opened from. A failed
    // open gives -1, which the next round, or the caller through IsOpen, sees.
    current = HeldFolder(::openat(current.fd_, QFile::encodeName(name).constData(), kFolderFlags));
  }
  return current;
}

bool HeldFolder::WriteFile(const QString& name, const QByteArray& bytes) const {
  return WriteFileFrom(name, [&bytes](const Write& write) { return write(bytes); });
}

bool HeldFolder::WriteFileFrom(const QString& name, const Produce& produce) const {
  if (fd_ < 0 || !IsPlainName(name)) return false;
  const QByteArray target = QFile::encodeName(name);
  struct stat existing {};
  // A missing file makes fstatat fail and is fine; an existing entry must be a regular file, and a
  // link is judged as itself, not by what it points to.
  if (::fstatat(fd_, target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(existing.st_mode)) {
    return false;
  }
  QByteArray aside;
  const int fd = CreateAside(fd_, target, &aside);
  if (fd < 0) return false;
  bool writesFailed = false;
  const Write write = [fd, &writesFailed](QByteArrayView bytes) {
    // Failure is sticky: after one failed write nothing more is written, and a producer that
    // ignores the answer still cannot get the file renamed into place.
    writesFailed = writesFailed || !WriteAll(fd, bytes);
    return !writesFailed;
  };
  const bool written = produce(write) && !writesFailed;
  // Closed before the rename and on failure too, because close can be the first call to report a
  // write error.
  const bool closed = ::close(fd) == 0;
  // The rename replaces the name itself: even a link put there since the check above is replaced,
  // never followed.
  if (!written || !closed || ::renameat(fd_, aside.constData(), fd_, target.constData()) != 0) {
    ::unlinkat(fd_, aside.constData(), 0);
    return false;
  }
  return true;
}

int HeldFolder::RemoveLeftovers(const QString& name) const {
  if (!IsPlainName(name)) return 0;
  return RemoveLeftovers([&name](const QString& target) { return target == name; });
}

int HeldFolder::RemoveLeftovers(const std::function<bool(const QString& name)>& isTarget) const {
  return RemoveOwnFiles([&isTarget](const QString& entry) {
    // An empty target means the name does not have the aside form, so `isTarget` is not asked
    // about unrelated files.
    const QByteArray target = AsideTarget(QFile::encodeName(entry));
    return !target.isEmpty() && isTarget(QFile::decodeName(target));
  });
}

int HeldFolder::RemoveOwnFiles(const std::function<bool(const QString& name)>& isLeftover) const {
  if (fd_ < 0) return 0;
  // fdopendir takes over the descriptor it is given and closedir closes it, so the listing gets
  // one of its own and fd_ stays usable.
  const int listing = ::openat(fd_, ".", kFolderFlags);
  if (listing < 0) return 0;
  DIR* folder = ::fdopendir(listing);
  if (!folder) {
    ::close(listing);
    return 0;
  }
  // Names are gathered first and removed after the listing is closed, since changing a folder
  // while reading it makes it uncertain which entries readdir returns.
  QList<QByteArray> leftovers;
  while (const dirent* entry = ::readdir(folder)) {
    if (isLeftover(QFile::decodeName(entry->d_name))) leftovers << QByteArray(entry->d_name);
  }
  ::closedir(folder);
  int removed = 0;
  for (const QByteArray& leftover : leftovers) {
    struct stat st {};
    if (::fstatat(fd_, leftover.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // The name alone is not enough: links, folders and other users' files stay, even if the
    // predicate accepted them.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (::unlinkat(fd_, leftover.constData(), 0) == 0) ++removed;
  }
  return removed;
}

int HeldFolder::RemoveLeftoversBeside(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty()) return 0;
  // If the folder cannot be opened, the temporary is not open and the answer is 0.
  return HeldFolder(file.absolutePath()).RemoveLeftovers(file.fileName());
}

bool HeldFolder::ReplaceFile(const QString& path, const QByteArray& bytes) {
  return ReplaceFileFrom(path, [&bytes](const Write& write) { return write(bytes); });
}

bool HeldFolder::ReplaceFileFrom(const QString& path, const Produce& produce) {
  const QFileInfo file(path);
  const HeldFolder folder(file.absolutePath());
  if (!folder.IsOpen() || !IsPlainName(file.fileName())) return false;
  const QByteArray name = QFile::encodeName(file.fileName());
  struct stat existing {};
  // WriteFileFrom refuses a link, so it is taken away first. Should the removal fail, that refusal
  // still stands and the answer is false.
  if (::fstatat(folder.fd_, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(existing.st_mode)) {
    ::unlinkat(folder.fd_, name.constData(), 0);
  }
  return folder.WriteFileFrom(file.fileName(), produce);
}
