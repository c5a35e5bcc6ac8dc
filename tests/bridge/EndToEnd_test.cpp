// The application's side of the bridge against the real stand-in player process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/ScriptReplies.h"
#include "core/PXMLmodule.h"
#include "platform/AppleEventListener.h"
#include "platform/Bundle.h"
#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

using PXMLmodule::GetPXML;
using TestEnvironment::WaitUntil;
namespace Arg = ScriptArguments;

namespace {

QString PlayerExecutable() { return PlayerProcess::Executable(); }

// Each test gets a fixture, and so a player process, of its own; settings changed in one test are
// not carried over through a running player.
class EndToEnd : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test talks to a player that did not
  // start.
  void SetUp() override { ASSERT_TRUE(player.Start()); }
  void TearDown() override {
    // The time limit is shared by all runs and some tests change it. Resetting it here also covers
    // a test that an ASSERT ends early.
    ScriptRunner::SetTimeoutMs(3000);
    player.Stop();
  }

  // Asks the player anew at each call and picks one field out of the tagged reply, so two calls
  // can see different moments of a playing track.
  static QString Status(const char* tag) {
    return GetPXML(QString::fromUtf8(_x_DoGetStatus(Arg::Status())), QString::fromLatin1(tag));
  }
  static QString Action(int code) {
    return GetPXML(QString::fromUtf8(_x_iTunesAction(Arg::Action(code))), QStringLiteral("result"));
  }

  PlayerProcess player;
};

TEST_F(EndToEnd, PlaysPausesSkipsAndSeeks) {
  EXPECT_TRUE(ProcessServices::IsPlayerRunning());
  EXPECT_EQ(ProcessServices::PlayerProcessId(), player.processId());
  EXPECT_EQ(Status("state"), QStringLiteral("stop"));

  // Action 0 is a toggle: the first call takes the player from stop to play, the second from play
  // to pause.
  EXPECT_EQ(Action(0), QStringLiteral("true"));
  EXPECT_EQ(Status("state"), QStringLiteral("play"));
  const QString first = Status("trackid");
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(Action(0), QStringLiteral("true"));
  EXPECT_EQ(Status("state"), QStringLiteral("pause"));

  // Action 3 goes to another track and action 4 comes back to the one before.
  EXPECT_EQ(Action(3), QStringLiteral("true"));
  const QString second = Status("trackid");
  EXPECT_NE(second, first);
  EXPECT_EQ(Action(4), QStringLiteral("true"));
  EXPECT_EQ(Status("trackid"), first);

  _x_SetPlaybackPosition(Arg::PlaybackPosition(30));
  EXPECT_TRUE(Status("posi").startsWith(QStringLiteral("30.0,0.0,"))) << Status("posi");
  // Action 5 jumps ahead and reports the new position in its message: from 30 it lands on 40.
  const QString forward = QString::fromUtf8(_x_iTunesAction(Arg::Action(5)));
  EXPECT_EQ(GetPXML(forward, QStringLiteral("message")), QStringLiteral("40"));
  // Only the total is taken from num_list: "3 of 12" leaves "12", which makes the expected text "1
  // of 12".
  EXPECT_EQ(QString::fromUtf8(_x_iTunesCountPlaylist()),
            QStringLiteral("1 of ") + Status("num_list").section(QStringLiteral(" of "), 1));
}

TEST_F(EndToEnd, ChangesSettingsAndReadsThemBack) {
  Action(0);
  Action(0);  // paused, so nothing moves on while we look
  const QString track = Status("trackid");
  const QString playlist = Status("pid");

  // The slider runs the other way (its 55 is volume 45), and 45 is not where the player starts.
  ASSERT_NE(_x_DoGetVolume(), QByteArrayLiteral("45"));
  EXPECT_EQ(_x_DoSetVolume(Arg::VolumeFromSlider(55)), QByteArrayLiteral("true"));
  EXPECT_EQ(_x_DoGetVolume(), QByteArrayLiteral("45"));
  // The volume is read back both through its own operation and through the status, which have to
  // agree.
  EXPECT_EQ(Status("vol"), QStringLiteral("45"));

  EXPECT_TRUE(ScriptReplies::RatingStored(_x_DoSetRating.Call(Arg::Rating(60, track))));
  EXPECT_EQ(Status("rate"), QStringLiteral("60"));

  EXPECT_EQ(_x_VarnoliteSetPlaylistInfo(Arg::SetRepeat(1, playlist)), QByteArrayLiteral("true"));
  EXPECT_EQ(_x_VarnoliteSetPlaylistInfo(Arg::SetShuffle(true, playlist)), QByteArrayLiteral("true"));
  // Repeat is sent as a number but read back as a word: 1 comes back as "all".
  const QString info = QString::fromUtf8(_x_VarnoliteGetPlaylistInfo(Arg::PlaylistInfo(playlist)));
  EXPECT_EQ(GetPXML(info, QStringLiteral("loop")), QStringLiteral("all"));
  EXPECT_EQ(GetPXML(info, QStringLiteral("shuffle")), QStringLiteral("true"));

  const QString presets = QString::fromUtf8(_x_DoGetEQ());
  // The id field packs the presets into one text separated by "</>"; index 16 is the seventeenth
  // entry.
  const QString rock = GetPXML(presets, QStringLiteral("id")).split(QStringLiteral("</>")).value(16);
  _x_DoSetEQ(Arg::Equalizer(true, rock));
  const QString eq = QString::fromUtf8(_x_DoGetEQ());
  EXPECT_EQ(GetPXML(eq, QStringLiteral("current")), rock);
  EXPECT_EQ(GetPXML(eq, QStringLiteral("enabled")), QStringLiteral("true"));

  // Non-ASCII letters, a line break and markup have to survive the way to the player and back
  // unchanged.
  const QString lyrics = QStringLiteral("First line: ünïcödé\n<i>second</i> line");
  EXPECT_TRUE(
      ScriptReplies::LongFieldWritten(_x_DoSetLongField.Call(Arg::SetLongField(track, QStringLiteral("lyr"), lyrics))));
  const QString read = QString::fromUtf8(_x_DoGetLongField(Arg::GetLongField(track, QStringLiteral("lyr"))));
  // Values come escaped, so "<" inside the lyrics cannot end the field early.
  EXPECT_EQ(PXMLmodule::Unescape(GetPXML(read, QStringLiteral("lyr"))), lyrics);

  const QDir cache(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                       .filePath(QStringLiteral("com.zavri.varnolite")));
  ASSERT_TRUE(cache.mkpath(QStringLiteral(".")));
  // The space in the name checks that the path reaches the player as one piece.
  const QString art = cache.filePath(QStringLiteral("ABC 123.jpg"));
  _x_DoExportArtwork(Arg::ExportArtwork(art));
  // QImage is null both when the file is absent and when it cannot be decoded, so this checks the
  // content too.
  EXPECT_FALSE(QImage(art).isNull());

  EXPECT_EQ(_x_GetRunningiTunesVersion(), QByteArrayLiteral("12.9.0"));
  const QString devices = QString::fromUtf8(_x_GetAirPlayProperties());
  const QString device = GetPXML(devices, QStringLiteral("idList")).split(QStringLiteral("</>")).value(1);
  EXPECT_EQ(_x_SetAirPlayProperties(Arg::AirPlayVolume(device, 35)), QByteArrayLiteral("true"));
  // An unknown device is still answered, but with "err" in place of "true".
  EXPECT_EQ(_x_SetAirPlayProperties(Arg::AirPlayVolume(QStringLiteral("nobody"), 35)), QByteArrayLiteral("err"));
}

TEST_F(EndToEnd, PushesTheTrackEventWhenTheTrackChanges) {
  AppleEventListener listener;
  // Listening has to begin before the first action, or the event that action causes could be
  // missed.
  ASSERT_TRUE(listener.Start());
  std::vector<QByteArray> pushed;
  QObject::connect(&listener, &AppleEventListener::HandleAppleEvent,
                   [&pushed](const QString& c, const QString& id, const QByteArray& p) {
                     if (c == QLatin1String("updt") && id == QLatin1String("TRAK")) pushed.push_back(p);
                   });
  Action(0);
  ASSERT_TRUE(WaitUntil([&] { return !pushed.empty(); }));
  const QString playing = GetPXML(QString::fromUtf8(pushed.back()), QStringLiteral("trackid"));
  Action(3);
  // One track may cause several events, so this waits for the latest one to name a different track
  // and does not count them.
  ASSERT_TRUE(WaitUntil([&] {
    return !pushed.empty() && GetPXML(QString::fromUtf8(pushed.back()), QStringLiteral("trackid")) != playing;
  }));
  EXPECT_EQ(GetPXML(QString::fromUtf8(pushed.back()), QStringLiteral("trackid")), Status("trackid"));
  EXPECT_EQ(GetPXML(QString::fromUtf8(pushed.back()), QStringLiteral("state")), QStringLiteral("play"));
}

// Without its operation's file the run goes nowhere, though the player is there to answer.
TEST_F(EndToEnd, AMissingScriptFileIsNoAnswerWithThePlayerRunning) {
  // Shows that the player answers beforehand, so the failures below come from the swapped folder
  // alone.
  ASSERT_TRUE(_x_DoGetVolume.Call().answered);
  QTemporaryDir empty;
  const QString resources = Bundle::ResourcesFolder();
  Bundle::SetResourcesFolderOverride(empty.path());
  const ScriptReply reply = _x_DoGetVolume.Call();
  std::optional<ScriptReply> later;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a named
  // variable that outlives the run. The blocking and the awaited call are both checked against the
  // empty folder.
  auto call = [&]() -> QCoro::Task<> { later = co_await _x_DoGetVolume.CallAsync(); };
  auto task = call();
  const bool done = WaitUntil([&] { return later.has_value(); });
  // The folder is put back before anything is asserted, so a failure below cannot leave later
  // tests without their scripts.
  Bundle::SetResourcesFolderOverride(resources);
  EXPECT_FALSE(reply.answered);
  EXPECT_TRUE(reply.text.isEmpty());
  ASSERT_TRUE(done);
  EXPECT_FALSE(later->answered);
  EXPECT_TRUE(_x_DoGetVolume.Call().answered);  // the files are back
}

// A stopped player cannot answer, so the run can only come back through the runner's time limit.
TEST_F(EndToEnd, AStalledPlayerGivesNoAnswerWithinTheTimeLimit) {
  ScriptRunner::SetTimeoutMs(300);
  // SIGSTOP freezes the process without ending it: its connections stay open, so the caller sees
  // neither a reply nor a disconnect.
  ASSERT_EQ(::kill(pid_t(player.processId()), SIGSTOP), 0);
  const ScriptReply reply = _x_DoGetStatus.Call(Arg::Status());
  EXPECT_FALSE(reply.answered);
  EXPECT_TRUE(reply.text.isEmpty());
  // Once it wakes up, a fresh connection works again: the stalled one was not reused.
  ::kill(pid_t(player.processId()), SIGCONT);
  // The longer limit is back before the next call, which gives the woken player time to answer.
  ScriptRunner::SetTimeoutMs(3000);
  // 70 is the volume a newly started player has; nothing in this test changes it.
  EXPECT_EQ(_x_DoGetVolume(), QByteArrayLiteral("70"));
}

// The runner's time limit is set far beyond the wait here, so the reply can only come from the
// runner seeing the player die, not from the limit.
TEST_F(EndToEnd, KillingThePlayerMidCallGivesNoAnswer) {
  ScriptRunner::SetTimeoutMs(120000);
  ASSERT_EQ(::kill(pid_t(player.processId()), SIGSTOP), 0);
  std::optional<ScriptReply> reply;
  // The call has to be awaited here: a blocking one would hold this thread, and the player could
  // not be killed while the call is pending.
  auto call = [&]() -> QCoro::Task<> { reply = co_await _x_DoGetStatus.CallAsync(Arg::Status()); };
  auto task = call();
  EXPECT_FALSE(reply.has_value());  // waiting on the stopped player
  // The player is still stopped and could not act on a request to quit, so it is ended by force.
  player.kill();
  ASSERT_TRUE(WaitUntil([&] { return reply.has_value(); }, 10000));
  EXPECT_FALSE(reply->answered);
  EXPECT_TRUE(reply->text.isEmpty());
  player.waitForFinished();
  // The kernel drops the dead player's lock: it no longer counts as running.
  EXPECT_FALSE(ProcessServices::IsPlayerRunning());
  // With no player left, a new call also comes back unanswered.
  EXPECT_FALSE(_x_DoGetStatus.Call(Arg::Status()).answered);
}

TEST_F(EndToEnd, CommandLineTalksToTheRunningPlayer) {
  // Runs the player's own executable with a single command and returns its exit code: 0 for
  // success, 1 when no player is running and 2 for a command it does not know.
  auto run = [](const QString& command, QString* out = nullptr) {
    QProcess cli;
    cli.start(PlayerExecutable(), {command});
    cli.waitForFinished();
    if (out) *out = QString::fromUtf8(cli.readAllStandardOutput());
    return cli.exitCode();
  };
  EXPECT_EQ(run(QStringLiteral("play")), 0);
  QString status;
  EXPECT_EQ(run(QStringLiteral("status"), &status), 0);
  EXPECT_TRUE(status.startsWith(QStringLiteral("state: play\n"))) << status;
  EXPECT_EQ(run(QStringLiteral("next")), 0);
  EXPECT_EQ(run(QStringLiteral("pause")), 0);
  // The pause came from the command line but is read through the bridge, which shows that both
  // reach the same player.
  EXPECT_EQ(Status("state"), QStringLiteral("pause"));
  EXPECT_EQ(run(QStringLiteral("rewind")), 2);
  EXPECT_EQ(run(QStringLiteral("quit")), 0);
  // The quit command ends the fixture's player itself; the wait makes sure it is gone before the
  // next command expects to find none.
  ASSERT_TRUE(player.waitForFinished(10000));
  EXPECT_EQ(player.exitCode(), 0);
  EXPECT_EQ(run(QStringLiteral("status")), 1);  // no player any more

  // A second player does not start beside a running one.
  PlayerProcess first;
  ASSERT_TRUE(first.Start());
  QProcess second;  // killed with the test should it stay
  // Without a command the executable tries to become a player; as one is already running, it has
  // to exit with 1.
  second.start(PlayerExecutable(), {});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 1);
}

}  // namespace
