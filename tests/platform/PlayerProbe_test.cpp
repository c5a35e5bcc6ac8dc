// The player's liveness probe: a lock file the running player holds, in the private folder. The
// folder is checked once, and the file a player was seen holding stays open between probes; still
// a player that goes (or comes, with the same file or a new one) is seen by the very next probe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"
#include "support/RelativeRuntimeFolder.h"

namespace {

// Holds the lock as a running player does (another open of the file, so it conflicts in-process).
class HeldLock {
 public:
  explicit HeldLock(const QString& path, const QByteArray& pid = "4242\n") {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::ftruncate(fd_, 0) == 0)
      held_ = ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0) == pid.size();
  }
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

class PlayerProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = qgetenv("XDG_RUNTIME_DIR");
    UseRuntime(first);
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved); }
  static void UseRuntime(const QTemporaryDir& dir) { qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8()); }
  static QString LockIn(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("varnolite/player.lock")); }

  QByteArray saved;
  QTemporaryDir first, second;
};

TEST_F(PlayerProbe, APlayerThatGoesOrComesIsSeenByTheNextProbe) {
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());  // no lock file yet; the folder is made
  ASSERT_TRUE(QDir(first.filePath(QStringLiteral("varnolite"))).exists());
  {
    HeldLock player(LockIn(first));
    ASSERT_TRUE(player.Held());
    EXPECT_TRUE(ProcessServices::IsPlayerRunning());
    EXPECT_EQ(ProcessServices::PlayerProcessId(), 4242);
  }
  // The player has gone: its lock went with it.
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
  EXPECT_EQ(ProcessServices::PlayerProcessId(), 0);
  HeldLock again(LockIn(first), "77\n");
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());
  EXPECT_EQ(ProcessServices::PlayerProcessId(), 77);
}

// The probe keeps the file the first player held; the next player's file is another one (the first
// was removed), and that is the one the next probe must look at.
TEST_F(PlayerProbe, ANewLockFileInPlaceOfTheOneSeenHeldIsProbed) {
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());  // makes the folder
  {
    HeldLock player(LockIn(first));
    ASSERT_TRUE(player.Held());
    EXPECT_EQ(ProcessServices::PlayerProcessId(), 4242);
    ASSERT_TRUE(QFile::remove(LockIn(first)));
  }
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
  EXPECT_EQ(ProcessServices::PlayerProcessId(), 0);
  {
    HeldLock next(LockIn(first), "77\n");
    ASSERT_TRUE(next.Held());
    EXPECT_TRUE(ProcessServices::IsPlayerRunning());
    EXPECT_EQ(ProcessServices::PlayerProcessId(), 77);
  }
  // The same file held again by a later player: its pid, read afresh by every probe.
  HeldLock third(LockIn(first), "78\n");
  EXPECT_EQ(ProcessServices::PlayerProcessId(), 78);
}

// A player writes its id over the one an earlier, longer-numbered player left before it cuts the
// file: meanwhile the first line names it.
TEST_F(PlayerProbe, TheFirstLineNamesTheHolderWhileTheRestOfAnEarlierIdFollows) {
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());  // makes the folder
  HeldLock player(LockIn(first), "621\n5\n");
  ASSERT_TRUE(player.Held());
  EXPECT_EQ(ProcessServices::PlayerProcessId(), 621);
}

TEST_F(PlayerProbe, AnotherRuntimeFolderIsCheckedAndProbedAfresh) {
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
  HeldLock inFirst(LockIn(first));
  ASSERT_TRUE(inFirst.Held());
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());

  UseRuntime(second);
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
  EXPECT_TRUE(QDir(second.filePath(QStringLiteral("varnolite"))).exists());
  EXPECT_EQ(PlayerChannel::PlayerLockPathCheckedOnce(), LockIn(second));

  // A link in place of the new folder is never used, however the previous one was.
  QTemporaryDir linked, elsewhere;
  ASSERT_TRUE(QFile::link(elsewhere.path(), linked.filePath(QStringLiteral("varnolite"))));
  HeldLock behindTheLink(elsewhere.filePath(QStringLiteral("player.lock")));
  ASSERT_TRUE(behindTheLink.Held());
  UseRuntime(linked);
  EXPECT_TRUE(PlayerChannel::PlayerLockPathCheckedOnce().isEmpty());
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
}

// The player is started from another working folder than the program's: with a relative
// XDG_RUNTIME_DIR, both must still meet in one folder, the fallback, to find each other's sockets
// and the player's lock.
TEST_F(PlayerProbe, ARelativeRuntimeFolderCountsAsNoneForThePlayerAndTheProgram) {
  const RelativeRuntimeFolder runtime;
  runtime.WorkInFirst();
  EXPECT_EQ(PlayerChannel::RuntimeFolder(), QString());
  EXPECT_EQ(PlayerChannel::SocketFolder(), runtime.Fallback());
  for (const QString& path :
       {PlayerChannel::PlayerSocketPath(), PlayerChannel::PlayerLockPath(), PlayerChannel::ApplicationSocketPath()}) {
    EXPECT_EQ(QFileInfo(path).absolutePath(), runtime.Fallback()) << path.toStdString();
  }
  HeldLock player(QDir(runtime.Fallback()).filePath(QStringLiteral("player.lock")));
  ASSERT_TRUE(player.Held());
  runtime.WorkInSecond();
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());
  EXPECT_EQ(PlayerChannel::PlayerLockPathCheckedOnce(),
            QDir(runtime.Fallback()).filePath(QStringLiteral("player.lock")));
}

}  // namespace
