#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/LocalListener.h"
#include "support/TestEnvironment.h"

using TestEnvironment::WaitUntil;

namespace {

class LocalListenerTest : public ::testing::Test {
 protected:
  // Counts (and closes) the connections `listener` hands on.
  void Count(LocalListener& listener) {
    QObject::connect(&listener, &LocalListener::NewConnection, &listener, [this](QLocalSocket* socket) {
      ++handedOn;
      socket->deleteLater();
    });
  }
  // Connects to the path; true once a counted listener has handed the connection on.
  bool Reached() {
    const int before = handedOn;
    QLocalSocket client;
    client.connectToServer(path);
    return WaitUntil([&] { return handedOn > before; }, 3000);
  }

  QTemporaryDir folder;
  QString path = QDir(folder.path()).filePath(QStringLiteral("test.sock"));
  int handedOn = 0;
};

TEST_F(LocalListenerTest, ListensPrivatelyAndRemovesItsOwnSocketWhenStopped) {
  LocalListener listener;
  QString error;
  ASSERT_TRUE(listener.Listen(path, &error)) << error.toStdString();
  Count(listener);
  EXPECT_EQ(QFile::permissions(path) &
                ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());
  EXPECT_TRUE(Reached());
  listener.Stop();
  EXPECT_FALSE(listener.IsListening());
  EXPECT_FALSE(QFileInfo::exists(path));
}

// A socket that another listener has put at the path since is live: stopping never removes it.
TEST_F(LocalListenerTest, StoppingLeavesASocketThatIsNoLongerItsOwn) {
  LocalListener first, second;
  ASSERT_TRUE(first.Listen(path));
  ASSERT_TRUE(second.Listen(path));  // replaces the file; the first keeps its (now nameless) socket
  Count(second);
  first.Stop();
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(Reached());
}

}  // namespace
