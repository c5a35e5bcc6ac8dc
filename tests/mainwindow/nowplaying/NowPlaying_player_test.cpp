// The now-playing engine against the stand-in player: what it plays reaches the display through
// the pushed track event and the poll, names that look like tags stay names, and pausing stops
// the position.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <csignal>

#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/Preferences.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ScriptRunner.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

class EngineWithPlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    TrackDisplayModule::sTrackLine3 = QStringLiteral("alm");
    TrackDisplayModule::sTrackLine4 = QStringLiteral("yer");
    Preferences::ShowInfo = true;
    Preferences::TrackInfoType = QStringLiteral("lyr");
  }
  void TearDown() override {
    Preferences::ShowInfo = false;
    Preferences::TrackInfoType.clear();
    GlobalModule::iTunesResponsive = false;
    MainWindowTest::TearDown();
  }
  bool StartPlayer() {
    return player.Start(
        {QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_tricky_names.xml"))});
  }
  const NowPlaying::State& np() const { return window->nowPlaying().state(); }
  bool Shows(const QString& title) {
    return TestEnvironment::WaitUntil([&] { return window->trackView()->Text(0) == title; }, 10000);
  }

  PlayerProcess player;
};

// A name and lyrics holding the status's own tags: the name stays the name, the identifiers stay
// the player's, and the lyrics read back whole.
TEST_F(EngineWithPlayer, NamesAndLyricsThatLookLikeTagsStayText) {
  ASSERT_TRUE(StartPlayer());
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(Shows(QStringLiteral("Tricky <trackid>999</trackid> &lt; Co")));
  EXPECT_NE(np().sCurrentTrackID, QStringLiteral("999"));
  EXPECT_EQ(np().que.artist, QStringLiteral("Rock & Roll <art>Band"));
  EXPECT_EQ(window->trackView()->Text(2), QStringLiteral("Angles"));
  EXPECT_EQ(window->trackView()->Text(3), QStringLiteral("2001"));
  // The lyrics are read without holding the track's parse: they come a moment later.
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] { return np().que.lyrics.toString() == QStringLiteral("first verse </lyr> second verse"); }, 5000))
      << np().que.lyrics.toString().toStdString();
  // The rating goes to the track the player named, whatever the name holds.
  const QString id = np().sCurrentTrackID;
  ASSERT_TRUE(PollStatus());  // a poll of the same track changes nothing
  EXPECT_EQ(np().sCurrentTrackID, id);
  EXPECT_TRUE(np().isPlaying);
}

// Next track by the player's own command: the pushed event shows it; a pause freezes the position.
TEST_F(EngineWithPlayer, ThePlayersChangesReachTheDisplayAndPauseFreezesThePosition) {
  ASSERT_TRUE(StartPlayer());
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return np().isPlaying; }, 2000));
  _x_iTunesAction(ScriptArguments::Action(3));
  ASSERT_TRUE(Shows(QStringLiteral("Second Song")));
  EXPECT_EQ(window->trackView()->Text(1), QStringLiteral("Plain Artist"));

  _x_iTunesAction(ScriptArguments::Action(0));  // pause
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !np().isPlaying; }, 2000));
  EXPECT_EQ(window->tmrUpdatePlayerPosition()->Mode(), Timer::ModeOff);
  ASSERT_TRUE(PollStatus());
  const double frozen = window->cPlayer()->Position;
  ASSERT_TRUE(PollStatus());
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, frozen);
}

// A player that stops answering in the middle of a track change: the face changes without
// waiting for the lyrics, whose fetch comes back as the error marker at the runner's time limit.
TEST_F(EngineWithPlayer, AStalledPlayerGivesTheErrorMarkerNotAHang) {
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(PollStatus());  // learns the player answers
  ASSERT_TRUE(GlobalModule::iTunesResponsive);
  const int limit = ScriptRunner::TimeoutMs();
  ScriptRunner::SetTimeoutMs(300);
  ASSERT_EQ(::kill(pid_t(player.processId()), SIGSTOP), 0);
  window->nowPlaying().CheckID_Step2(
      QStringLiteral("<trackid>201</trackid><id>9</id><state>play</state>"
                     "<class>file track</class><nam>Pushed Song</nam>"));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Pushed Song"));
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return np().que.lyrics.toString() == QStringLiteral("[err]"); }, 5000));
  ::kill(pid_t(player.processId()), SIGCONT);
  ScriptRunner::SetTimeoutMs(limit);
}

// A stopped player (SIGSTOP) never answers, and the runner gives up on each request only after
// its 3 s limit. The status poll waits for that elsewhere than on the window's loop, also when it
// fires inside a nested loop (the list's slide waits so); once the poll has found the player
// stalled, actions are refused at once instead of each waiting out the limit; and when the player
// runs again the next poll finds it answering.
TEST_F(EngineWithPlayer, AStoppedPlayerNeverHoldsTheWindowAndIsFollowedAgainWhenItRuns) {
  ASSERT_TRUE(StartPlayer());
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(PollStatus());
  ASSERT_TRUE(GlobalModule::iTunesResponsive);
  ASSERT_GE(ScriptRunner::TimeoutMs(), 3000);
  // The player stops while the window only follows it: the track change's own requests are done.
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        return !window->trackView()->Text(0).isEmpty() && !window->tmrLocalArtLookup()->IsRunning() &&
               !window->tmrPullArtworkFromQue()->IsRunning();
      },
      10000));
  int beeps = 0;
  const Dialogs::BeepHook previousBeep = Dialogs::SetBeepHook([&] { ++beeps; });
  const qint64 delay = Preferences::StatusUpdateDelay;
  const auto restore = qScopeGuard([&] {
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    Dialogs::SetBeepHook(previousBeep);
    Preferences::StatusUpdateDelay = delay;
  });
  Preferences::StatusUpdateDelay = 1;
  window->tmrCheckID()->SetPeriod(1);
  window->tmrCheckID()->SetMode(Timer::ModeSingle);

  ASSERT_EQ(::kill(pid_t(player.processId()), SIGSTOP), 0);
  // A blocking run sent now would hold the window until the runner's limit: none may be sent.
  const int blockingBefore = ScriptRunner::BlockingRunsSent();
  // Nested loops of a tick each, as an animation runs them, until a poll has given up on the player.
  QElapsedTimer waited;
  waited.start();
  while (GlobalModule::iTunesResponsive && waited.elapsed() < 15000) WaitTicks(1);
  EXPECT_FALSE(GlobalModule::iTunesResponsive);
  EXPECT_TRUE(ScriptRunner::PlayerStalled());
  EXPECT_FALSE(np().sCurrentTrackID.isEmpty());  // the face keeps the last track

  // A key while the player is stalled: refused with the alert, the window not held.
  window->playerBar().SendAction(PlayerBarLogic::kNext);
  EXPECT_EQ(beeps, 1);
  // A run that would wait gives "no answer" at once.
  EXPECT_FALSE(_x_DoSetRating.Call(ScriptArguments::Rating(60, np().sCurrentTrackID)).answered);
  // Another failed poll, its answer again awaited off the window's loop.
  const int polls = window->nowPlaying().StatusPollInFlight() ? 1 : 0;
  waited.restart();
  bool sawPoll = polls > 0;
  while (waited.elapsed() < 15000 && !(sawPoll && !window->nowPlaying().StatusPollInFlight())) {
    WaitTicks(1);
    sawPoll = sawPoll || window->nowPlaying().StatusPollInFlight();
  }
  EXPECT_TRUE(sawPoll);
  // Every wait on the stopped player was the cooperative kind: the loop turned all along.
  EXPECT_EQ(ScriptRunner::BlockingRunsSent(), blockingBefore);

  ASSERT_EQ(::kill(pid_t(player.processId()), SIGCONT), 0);
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] { return GlobalModule::iTunesResponsive && !ScriptRunner::PlayerStalled(); }, 15000));
  EXPECT_TRUE(_x_iTunesAction.Call(ScriptArguments::Action(3)).answered);
}

}  // namespace
