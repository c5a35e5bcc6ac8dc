// The status timer as the main window arms it after each poll: the setting's pace, doubled unless
// the player plays, answers and runs, and never below a second.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"

namespace {

class StatusPollArming : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ProcessServices::SetPlayerProbeForTest([this] {
      ++probes;
      return running;
    });
    savedDelay = Preferences::StatusUpdateDelay;
  }
  void TearDown() override {
    ProcessServices::SetPlayerProbeForTest({});
    Preferences::StatusUpdateDelay = savedDelay;
    GlobalModule::iTunesResponsive = false;
    GlobalModule::biTunesWasOpen = false;
    GlobalModule::iTunesNotOpenCount = 0;
    MainWindowTest::TearDown();
  }

  bool running = false;
  int probes = 0;
  qint64 savedDelay = 0;
};

TEST_F(StatusPollArming, PeriodFollowsThePlayerStateAndNeverDropsBelowOneSecond) {
  struct Case {
    qint64 delay;
    bool playing, responsive, running;
    int period;
  };
  const Case cases[] = {
      {3, true, true, true, 3000},    {3, true, true, false, 6000}, {3, false, true, true, 6000},
      {3, true, false, true, 6000},   {5, true, true, true, 5000},  {0, true, true, true, 1000},
      {0, false, false, false, 2000}, {-4, true, true, true, 1000}, {-4, false, true, true, 2000},
  };
  for (const Case& c : cases) {
    Preferences::StatusUpdateDelay = c.delay;
    PartTestAccess::State(window->nowPlaying()).isPlaying = c.playing;
    GlobalModule::iTunesResponsive = c.responsive;
    running = c.running;
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    window->nowPlaying().ArmStatusPoll();
    EXPECT_EQ(window->tmrCheckID()->Period(), c.period) << c.delay << c.playing << c.responsive << c.running;
    EXPECT_EQ(window->tmrCheckID()->Mode(), Timer::ModeSingle);
  }
}

// The program launches the player: the poll waiting at the resting pace comes at a quick one, and
// keeps it until the player answers, so the window follows the player as soon as it is up. The
// list's launch button reads as starting all that time. A player that never answers leaves the
// quick pace after a while.
TEST_F(StatusPollArming, AfterALaunchThePollLooksForThePlayerQuicklyUntilItAnswers) {
  Clock::UseManualClock(true);
  Clock::AdvanceTicks(1000);
  Preferences::StatusUpdateDelay = 3;
  GlobalModule::iTunesResponsive = false;
  iTunesAccessManager::LaunchOverride = [](const QString&) { return true; };
  Timer* poll = window->tmrCheckID();
  poll->SetPeriod(6000);
  poll->SetMode(Timer::ModeSingle);
  iTunesAccessManager::OpeniTunes();
  EXPECT_LE(poll->Period(), 250);
  EXPECT_TRUE(window->nowPlaying().LaunchedPlayerStarting());
  Clock::AdvanceTicks(600);  // ten seconds and not up yet: still looked for, still starting
  window->nowPlaying().CheckID(false);
  EXPECT_LE(poll->Period(), 250);
  EXPECT_TRUE(window->nowPlaying().LaunchedPlayerStarting());
  GlobalModule::iTunesResponsive = true;  // it answered
  window->nowPlaying().ArmStatusPoll(true);
  EXPECT_EQ(poll->Period(), 6000);
  EXPECT_FALSE(window->nowPlaying().LaunchedPlayerStarting());

  GlobalModule::iTunesResponsive = false;
  iTunesAccessManager::OpeniTunes();
  Clock::AdvanceTicks(20 * 60 + 1);
  window->nowPlaying().ArmStatusPoll(false);
  EXPECT_EQ(poll->Period(), 6000);
  EXPECT_FALSE(window->nowPlaying().LaunchedPlayerStarting());
  iTunesAccessManager::LaunchOverride = nullptr;
  Clock::UseManualClock(false);
}

TEST_F(StatusPollArming, ThePlayerIsProbedOnlyWhenItPlaysAndAnswers) {
  Preferences::StatusUpdateDelay = 3;
  PartTestAccess::State(window->nowPlaying()).isPlaying = false;
  GlobalModule::iTunesResponsive = true;
  window->nowPlaying().ArmStatusPoll();
  EXPECT_EQ(probes, 0);
  PartTestAccess::State(window->nowPlaying()).isPlaying = true;
  window->nowPlaying().ArmStatusPoll();
  EXPECT_EQ(probes, 1);
}

TEST_F(StatusPollArming, ForgettingClearsTheTrackAndQuittingStopsThePoll) {
  PartTestAccess::State(window->nowPlaying()).sLastStatus = QStringLiteral("<state>play</state>");
  PartTestAccess::State(window->nowPlaying()).sCurrentPlaylistID = QStringLiteral("P1");
  PartTestAccess::State(window->nowPlaying()).sCurrentTrackID = QStringLiteral("T1");
  PartTestAccess::State(window->nowPlaying()).sCurrentTrackIndex = QStringLiteral("7");
  window->nowPlaying().CheckID(true);
  EXPECT_TRUE(window->nowPlaying().state().sLastStatus.isEmpty());
  EXPECT_TRUE(window->nowPlaying().state().sCurrentPlaylistID.isEmpty());
  // The player does not run, so the poll that follows the forgetting shows the closed face.
  EXPECT_EQ(window->nowPlaying().state().sCurrentTrackID, QStringLiteral("closed"));
  EXPECT_TRUE(window->nowPlaying().state().sCurrentTrackIndex.isEmpty());

  window->tmrCheckID()->SetMode(Timer::ModeOff);
  winMain::SetApplicationQuitting(true);
  window->nowPlaying().CheckID(false);
  EXPECT_EQ(window->tmrCheckID()->Mode(), Timer::ModeOff);
}

}  // namespace
