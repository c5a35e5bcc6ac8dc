// A player the user started just before the program, on a library that takes it a while to read:
// it holds its lock from its first moments, so the program finds it coming up, starts no player of
// its own (which would take the player's place and leave the user's library unused), and its
// requests wait for that player's first answer without holding the event loop.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

using TestEnvironment::WaitUntil;

// Enough tracks that reading them takes the player a while (a few tenths of a second on a quiet
// machine, past the probe's wait for a connection), well within its normal start time of 10 s on a
// busy machine.
constexpr int kTracks = 40000;

bool PlayerListens() {
  QLocalSocket probe;
  probe.connectToServer(PlayerChannel::PlayerSocketPath());
  return probe.state() == QLocalSocket::ConnectedState || probe.waitForConnected(100);
}

class PlayerComingUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    library = folder.filePath(QStringLiteral("Library.xml"));
    QString error;
    ASSERT_TRUE(player::WriteLibraryFile(player::MakeLargeLibrary(kTracks), library, &error)) << error.toStdString();
    // As on any machine where a player ran before: its lock file is left, naming it.
    QFile earlier(PlayerChannel::PlayerLockPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(earlier.write("99999999\n"), 9);
    iTunesAccessManager::LaunchOverride = [this](const QString& executable) {
      launched << executable;
      return true;
    };
  }
  void TearDown() override {
    iTunesAccessManager::LaunchOverride = nullptr;
    ScriptRunner::DropConnections();
  }

  QTemporaryDir folder;
  QString library;
  QStringList launched;
};

TEST_F(PlayerComingUp, APlayerStartedJustBeforeTheProgramIsTheOneItUses) {
  PlayerProcess user;
  ASSERT_TRUE(user.Launch({QStringLiteral("--library"), library}));
  // Its lock is held while it still reads the library: a program starting now can tell it runs.
  ASSERT_TRUE(WaitUntil([] { return ProcessServices::IsPlayerRunning(); }, 10000));
  EXPECT_FALSE(PlayerListens()) << "the player took its lock only once it was ready to answer";

  // The program's start: the player runs, so none is started.
  iTunesAccessManager::OpeniTunes();
  EXPECT_TRUE(launched.isEmpty()) << "a second player was started";

  // The first status poll waits for the player's first answer, the event loop running meanwhile.
  int turns = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
  ticker.start(10);
  std::optional<ScriptReply> status;
  int turnsWhenAnswered = 0;
  auto poll = [&]() -> QCoro::Task<> {
    status = co_await _x_DoGetStatus.CallAsync(ScriptArguments::Status());
    turnsWhenAnswered = turns;
  };
  auto task = poll();
  ASSERT_TRUE(WaitUntil([&] { return status.has_value(); }, 15000));
  EXPECT_TRUE(status->answered) << "the poll gave up on the player coming up";
  EXPECT_GT(turnsWhenAnswered, 0) << "the event loop waited with the poll";
  EXPECT_EQ(user.state(), QProcess::Running) << "the user's player ended";
  EXPECT_EQ(ProcessServices::PlayerProcessId(), user.processId());
}

}  // namespace
