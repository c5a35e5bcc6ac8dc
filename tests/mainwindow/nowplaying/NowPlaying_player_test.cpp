// The now-playing engine against the stand-in player: what it plays reaches the display through
// the pushed track event and the poll, names that look like tags stay names, and pausing stops
// the position.
#include <gtest/gtest.h>

#include <csignal>

#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/Preferences.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/nowplaying/NowPlaying.h"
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
    return player.Start({QStringLiteral("--library"), QStringLiteral(VARNOLITE_FIXTURES_DIR "/library_tricky_names.xml")});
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
  EXPECT_EQ(np().queArtist, QStringLiteral("Rock & Roll <art>Band"));
  EXPECT_EQ(window->trackView()->Text(2), QStringLiteral("Angles"));
  EXPECT_EQ(window->trackView()->Text(3), QStringLiteral("2001"));
  EXPECT_EQ(np().queLyrics.toString(), QStringLiteral("first verse </lyr> second verse"));
  // The rating goes to the track the player named, whatever the name holds.
  const QString id = np().sCurrentTrackID;
  window->nowPlaying().CheckID(false);  // a poll of the same track changes nothing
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
  window->nowPlaying().CheckID(false);
  const double frozen = window->cPlayer()->Position;
  window->nowPlaying().CheckID(false);
  EXPECT_DOUBLE_EQ(window->cPlayer()->Position, frozen);
}

// A player that stops answering in the middle of a track change: the lyrics fetch comes
// back as the error marker at the runner's time limit, and the face still changes.
TEST_F(EngineWithPlayer, AStalledPlayerGivesTheErrorMarkerNotAHang) {
  ASSERT_TRUE(StartPlayer());
  window->nowPlaying().CheckID(false);  // learns the player answers
  ASSERT_TRUE(GlobalModule::iTunesResponsive);
  const int limit = ScriptRunner::TimeoutMs();
  ScriptRunner::SetTimeoutMs(300);
  ASSERT_EQ(::kill(pid_t(player.processId()), SIGSTOP), 0);
  window->nowPlaying().CheckID_Step2(QStringLiteral("<trackid>201</trackid><id>9</id><state>play</state>"
                                                    "<class>file track</class><nam>Pushed Song</nam>"));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Pushed Song"));
  EXPECT_EQ(np().queLyrics.toString(), QStringLiteral("[err]"));
  ::kill(pid_t(player.processId()), SIGCONT);
  ScriptRunner::SetTimeoutMs(limit);
}

}  // namespace
