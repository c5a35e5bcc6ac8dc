// Opening an address through the desktop's opener: when xdg-open starts but finds no handler (it
// exits non-zero), the user is told, as when nothing could be started at all; the opener's answer
// comes without the caller waiting for it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "platform/UrlOpener.h"
#include "support/TestEnvironment.h"

namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin.isValid());
    savedPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + savedPath);
    savedHook = Dialogs::SetMessageHook([this](const QString& message) { messages << message; });
  }
  void TearDown() override {
    Dialogs::SetMessageHook(savedHook);
    qputenv("PATH", savedPath);
  }
  // An xdg-open that notes its process id and the address it was given, then exits with `code`.
  void FakeOpener(int code) {
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\necho \"$$ $1\" > '%1'\nexit %2\n").arg(Noted()).arg(code).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QFile::remove(Noted());
  }
  QString Noted() const { return bin.filePath(QStringLiteral("noted")); }
  // Waits until the opener has run and its end has been seen: its process is gone.
  bool OpenerEnded() {
    return TestEnvironment::WaitUntil(
        [&] {
          QFile noted(Noted());
          if (!noted.open(QIODevice::ReadOnly)) return false;
          const QByteArray pid = noted.readAll().split(' ').value(0);
          return !pid.isEmpty() && !QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid));
        },
        10000);
  }

  QTemporaryDir bin;
  QByteArray savedPath;
  Dialogs::MessageHook savedHook;
  QStringList messages;
};

TEST_F(UrlOpenerTest, TheUserIsToldWhenTheDesktopsOpenerFindsNoBrowser) {
  const QUrl url(QStringLiteral("https://varnolite.example.org/contact/?s=Varnolite"));
  struct Case {
    int exitCode;
    bool told;
  } cases[] = {{0, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    messages.clear();
    FakeOpener(c.exitCode);
    EXPECT_TRUE(UrlOpener::Open(url)) << c.exitCode;
    EXPECT_TRUE(messages.isEmpty()) << "told before the opener answered";
    ASSERT_TRUE(OpenerEnded()) << c.exitCode;
    // Its end reaches the program through the event loop.
    if (c.told) TestEnvironment::WaitUntil([&] { return !messages.isEmpty(); }, 10000);
    QCoreApplication::processEvents();
    QFile noted(Noted());
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(noted.readAll().trimmed()).section(u' ', 1), QString::fromLatin1(url.toEncoded()))
        << "the address, whole";
    EXPECT_EQ(messages, c.told ? QStringList{UrlOpener::NoBrowserMessage(url)} : QStringList()) << c.exitCode;
  }
  EXPECT_EQ(UrlOpener::NoBrowserMessage(url),
            "No web browser could be started to open https://varnolite.example.org/contact/?s=Varnolite");
}

}  // namespace
