// Whether the player runs and which process it is, kept apart from the window services of
// ProcessServices.cpp so that a program without windows (the stand-in player) links no widgets.
#include "platform/ProcessServices.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "platform/PlayerChannel.h"

namespace ProcessServices {

namespace {
PlayerProbe& TestProbe() {
  static PlayerProbe probe;
  return probe;
}

// Whether someone holds the lock of the open file `fd`; reads the holder's pid when asked.
bool HeldBySomeone(int fd, qint64* pid) {
  bool held = false;
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    held = errno == EWOULDBLOCK;
  } else {
    ::flock(fd, LOCK_UN);
  }
  if (held && pid) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    // The first line: while a new player writes its id over an earlier, longer one, the rest of
    // that one still follows it until the file is cut.
    const QByteArray text(buffer, n > 0 ? int(n) : 0);
    *pid = text.left(text.indexOf('\n')).trimmed().toLongLong();
  }
  return held;
}

// The lock file a running player was last seen holding, kept open between probes: the probe runs
// several times a second, and opening the file by its path each time was most of its cost. Only a
// "held" answer is taken from the kept file (a lock held on it is a live player's, since a lock
// goes with its process); any other answer looks at the path afresh, so a player that goes is
// seen by the very next probe, and one that comes with a new lock file too. One per thread, so
// probes from any thread need no lock.
class KeptLockFile {
 public:
  KeptLockFile() = default;
  KeptLockFile(const KeptLockFile&) = delete;
  KeptLockFile& operator=(const KeptLockFile&) = delete;
  ~KeptLockFile() { Close(); }

  bool Held(const QString& path, qint64* pid) {
    if (path != path_) {
      Close();
      path_ = path;
    }
    if (fd_ >= 0 && HeldBySomeone(fd_, pid)) return true;
    Close();
    if (path.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    if (HeldBySomeone(fd, pid)) {
      fd_ = fd;
      return true;
    }
    ::close(fd);
    return false;
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  QString path_;
  int fd_ = -1;
};

// Tells whether someone holds the player's lock file; reads the holder's pid when asked.
bool LockHeld(qint64* pid) {
  thread_local KeptLockFile kept;
  return kept.Held(PlayerChannel::PlayerLockPathCheckedOnce(), pid);
}
}  // namespace

bool IsPlayerRunning() {
  if (TestProbe()) return TestProbe()();
  return LockHeld(nullptr);
}

qint64 PlayerProcessId() {
  if (TestProbe()) return TestProbe()() ? 1 : 0;
  qint64 pid = 0;
  if (!LockHeld(&pid)) return 0;
  return pid > 0 ? pid : 1;  // running, though its pid could not be read
}

PlayerProbe SetPlayerProbeForTest(PlayerProbe probe) {
  PlayerProbe previous = std::move(TestProbe());
  TestProbe() = std::move(probe);
  return previous;
}

}  // namespace ProcessServices
