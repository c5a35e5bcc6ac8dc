// One copy per settings file: the first holds it, a later one (whatever runtime folder it starts
// with) asks the first to the front or ends saying why, a copy on other settings runs beside them,
// and a lock left by a copy that was killed is taken over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/PlayerChannel.h"
#include "platform/SettingsFileLock.h"
#include "platform/SingleInstance.h"
#include "support/RelativeRuntimeFolder.h"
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

// Points XDG_RUNTIME_DIR at a folder of its own for its lifetime, as a start through su or cron does.
class OtherRuntimeFolder {
 public:
  OtherRuntimeFolder() : saved_(qgetenv("XDG_RUNTIME_DIR")) { qputenv("XDG_RUNTIME_DIR", folder_.path().toUtf8()); }
  ~OtherRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", saved_); }

 private:
  QByteArray saved_;
  QTemporaryDir folder_;
};

QString SettingsIn(const QTemporaryDir& config) {
  const QString folder = QDir(config.path()).filePath(QStringLiteral("com.zavri.varnolite"));
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("com.zavri.varnolite"));
}

TEST(SingleInstance, ASecondCopyWithAnotherRuntimeFolderDefersToTheFirst) {
  QTemporaryDir config;
  const QString settings = SettingsIn(config);
  std::optional<SingleInstance> first;
  first.emplace();
  QSignalSpy asked(&*first, &SingleInstance::AskedToFront);
  ASSERT_EQ(first->Start(settings), SingleInstance::Claim::First);
  {
    const OtherRuntimeFolder elsewhere;
    SingleInstance second;
    // The first copy is on this machine, so it is asked to the front through the socket it named.
    EXPECT_EQ(second.Start(settings), SingleInstance::Claim::OtherRunning);
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return asked.count() == 1; }));
  }
  first.reset();
  const OtherRuntimeFolder elsewhere;
  SingleInstance next;
  EXPECT_EQ(next.Start(settings), SingleInstance::Claim::First);
}

// The settings are held by a copy this one cannot reach: it ends all the same, saying why, and lets
// its own runtime folder's lock go.
TEST(SingleInstance, ACopyThatCannotBeReachedStillKeepsTheSettings) {
  struct Case {
    const char* holder;  // what the holder wrote: its machine (HOST: this one), then its socket
    const char* why;     // a part of the reason given
  };
  const QString host = SettingsFileLock::ThisHost();
  const Case cases[] = {
      {"another-machine\n/run/user/1000/varnolite/SOCKET\n", "another-machine"},
      {"HOST\n\n", "listens nowhere"},
      {"HOST\n/nowhere/SOCKET\n", "did not answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    QTemporaryDir config;
    const QString settings = SettingsIn(config);
    // The holder: a copy started in another session, seen only through its lock and its record.
    const int held = ::open(QFile::encodeName(SettingsFileLock::PathFor(settings)).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const QByteArray record = QString::fromLatin1(c.holder)
                                  .replace(QStringLiteral("HOST"), host)
                                  .replace(QStringLiteral("SOCKET"), SingleInstance::SocketName(settings))
                                  .toUtf8();
    ASSERT_EQ(::write(held, record.constData(), record.size()), record.size());

    SingleInstance copy;
    EXPECT_EQ(copy.Start(settings), SingleInstance::Claim::OtherUnreachable);
    EXPECT_TRUE(copy.WhyUnreachable().contains(QString::fromLatin1(c.why))) << copy.WhyUnreachable().toStdString();
    ::close(held);
    SingleInstance next;
    EXPECT_EQ(next.Start(settings), SingleInstance::Claim::First);
  }
}

// A relative XDG_RUNTIME_DIR names another folder from each working folder: taken as it stands, two
// copies started from two folders would each hold a lock of their own and run side by side on one
// settings file. It counts as no runtime folder, so both meet in the fallback folder.
TEST(SingleInstance, ASecondCopyFromAnotherWorkingFolderFindsTheFirstDespiteARelativeRuntimeFolder) {
  QTemporaryDir config;
  const QString settings = SettingsIn(config);
  const RelativeRuntimeFolder runtime;
  runtime.WorkInFirst();
  std::optional<SingleInstance> first;
  first.emplace();
  QSignalSpy asked(&*first, &SingleInstance::AskedToFront);
  ASSERT_EQ(first->Start(settings), SingleInstance::Claim::First);
  runtime.WorkInSecond();
  {
    SingleInstance second;
    EXPECT_EQ(second.Start(settings), SingleInstance::Claim::OtherRunning);
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return asked.count() == 1; }));
  }
  first.reset();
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
