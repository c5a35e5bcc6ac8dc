// One copy per settings file: the first holds it, a later one asks the first to the front, a copy on
// other settings runs beside them, and a lock left by a copy that was killed is taken over.
#include <gtest/gtest.h>

#include <QDir>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/PlayerChannel.h"
#include "platform/SingleInstance.h"
#include "support/TestEnvironment.h"

namespace {

TEST(SingleInstance, ASecondCopyOnTheSameSettingsAsksTheFirstToTheFront) {
  QTemporaryDir config;
  const QString settings = QDir(config.path()).filePath(QStringLiteral("com.zavri.varnolite/com.zavri.varnolite"));
  std::optional<SingleInstance> first;
  first.emplace();
  QSignalSpy asked(&*first, &SingleInstance::AskedToFront);
  ASSERT_EQ(first->Start(settings), SingleInstance::Claim::First);

  {
    SingleInstance other;  // other settings: runs beside
    EXPECT_EQ(other.Start(QDir(config.path()).filePath(QStringLiteral("elsewhere/com.zavri.varnolite"))),
              SingleInstance::Claim::First);
  }
  {
    SingleInstance second;
    // The same file, its path written another way.
    EXPECT_EQ(second.Start(QDir(config.path()).filePath(QStringLiteral("com.zavri.varnolite/./com.zavri.varnolite"))),
              SingleInstance::Claim::OtherRunning);
  }
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return asked.count() == 1; }));

  // Once the first has ended, the next copy holds the file.
  first.reset();
  SingleInstance next;
  EXPECT_EQ(next.Start(settings), SingleInstance::Claim::First);
}

TEST(SingleInstance, ALockLeftByAKilledCopyIsTakenOver) {
  QTemporaryDir config;
  const QString settings = QDir(config.path()).filePath(QStringLiteral("com.zavri.varnolite"));
  const QString lock = QDir(PlayerChannel::SocketFolder()).filePath(SingleInstance::LockName(settings));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QLockFile held(lock);
    // Ends without unlocking, as a killed copy does.
    ::_exit(held.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFileInfo::exists(lock));
  SingleInstance next;
  EXPECT_EQ(next.Start(settings), SingleInstance::Claim::First);
}

TEST(SingleInstance, NoSettingsFileOrNoPrivateFolderClaimsNothing) {
  SingleInstance copy;
  EXPECT_EQ(copy.Start(QString()), SingleInstance::Claim::Unknown);
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir other;
  QFile inTheWay(QDir(other.path()).filePath(QStringLiteral("varnolite")));
  ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
  EXPECT_EQ(copy.Start(QStringLiteral("/somewhere/com.zavri.varnolite")), SingleInstance::Claim::Unknown);
  qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
