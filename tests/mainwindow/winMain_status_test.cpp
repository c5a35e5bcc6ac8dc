// The main window following the player's status: the identifiers, playlist and play state a status
// leaves behind, and the player's pushed track event reaching the window through the application
// object.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "platform/AppleEventListener.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

class Status : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The test drives the status itself; the window's own first poll stays off.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    GlobalModule::iTunesResponsive = false;
  }
  void TearDown() override {
    GlobalModule::iTunesResponsive = false;
    MainWindowTest::TearDown();
  }
};

TEST_F(Status, EachStatusLeavesItsIdentifiersPlaylistAndPlayState) {
  struct Step {
    const char* status;
    const char* trackID;
    const char* index;
    const char* playlist;
    const char* hash;
    bool playing;
    bool responsive;
    const char* position;
  };
  const Step steps[] = {
      // The first playlist since the start comes with its fingerprint.
      {"<trackid>11</trackid><id>4</id><pid>P1</pid><pls>h1</pls><state>play</state><posi>5,0,200</posi>", "11", "4",
       "P1", "h1", true, true, "5,0,200"},
      // Same playlist, new fingerprint: the fingerprint is stored.
      {"<trackid>11</trackid><id>4</id><pid>P1</pid><pls>h2</pls><state>pause</state>", "11", "4", "P1", "h2", false,
       true, ""},
      // A new playlist is stored; its fingerprint waits for the next status that differs.
      {"<trackid>12</trackid><id>5</id><pid>P2</pid><pls>h3</pls><state>play</state>", "12", "5", "P2", "h2", true,
       true, ""},
      // No answer while a track is shown: nothing changes but the responsiveness.
      {"error", "12", "5", "P2", "h2", true, false, ""},
      {"", "12", "5", "P2", "h2", true, false, ""},
      // Playing without a track: the no-track face.
      {"<pid>P2</pid><pls>h2</pls><state>play</state>", "0", "", "P2", "h2", false, true, ""},
      {"closed", "closed", "", "", "h2", false, false, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    window->nowPlaying().CheckID_Step2(QString::fromUtf8(step.status));
    EXPECT_EQ(window->nowPlaying().state().sCurrentTrackID, QString::fromUtf8(step.trackID));
    EXPECT_EQ(window->nowPlaying().state().sCurrentTrackIndex, QString::fromUtf8(step.index));
    EXPECT_EQ(window->nowPlaying().state().sCurrentPlaylistID, QString::fromUtf8(step.playlist));
    EXPECT_EQ(window->nowPlaying().state().sCurrentPlaylistHash, QString::fromUtf8(step.hash));
    EXPECT_EQ(window->nowPlaying().state().isPlaying, step.playing);
    EXPECT_EQ(GlobalModule::iTunesResponsive, step.responsive);
    EXPECT_EQ(window->nowPlaying().state().sLastPositionData, QString::fromUtf8(step.position));
  }
}

// What the now-playing part learns from a status reaches the player bar, which follows its news:
// the volume onto the slider (inverted), the state as the bezel, the rating of the track handed
// over onto the stars.
TEST_F(Status, WhatAStatusTellsReachesThePlayerBar) {
  const struct {
    const char* status;
    int slider;
    qint64 bezel;
  } steps[] = {
      {"<trackid>11</trackid><id>4</id><pid>P1</pid><pls>h1</pls><state>pause</state><vol>30</vol>", 70, 1},
      {"<trackid>11</trackid><id>4</id><pid>P1</pid><pls>h1</pls><state>stop</state><vol>80</vol>", 20, 2},
      {"<trackid>11</trackid><id>4</id><pid>P1</pid><pls>h1</pls><state>play</state><vol>55</vol>", 45, 5},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    window->nowPlaying().CheckID_Step2(QString::fromUtf8(step.status));
    EXPECT_EQ(window->cVolumeSlider()->Value(), step.slider);
    EXPECT_EQ(window->playerBar().state().iBezelKind, step.bezel);
  }
  PartTestAccess::State(window->nowPlaying()).que.rating = QStringLiteral("60");
  PartTestAccess::State(window->nowPlaying()).que.ratingCalculated = true;
  window->nowPlaying().LoadFromQue(false);
  EXPECT_EQ(window->cRating()->Rating, 60);
  EXPECT_TRUE(window->cRating()->RatingIsCalculated());
}

TEST_F(Status, ATrackChangeForgetsTheStreamAddresses) {
  window->nowPlaying().CheckID_Step2(QStringLiteral("<trackid>1</trackid><id>1</id><state>play</state>"));
  NowPlaying::State& track = PartTestAccess::State(window->nowPlaying());
  track.que.url = track.que.urlFinal = track.que.urlPrevious = QStringLiteral("http://radio.example/");
  window->nowPlaying().CheckID_Step2(QStringLiteral("<trackid>1</trackid><id>1</id><state>play</state>"));
  EXPECT_EQ(window->nowPlaying().state().que.url, QStringLiteral("http://radio.example/"));  // same track
  window->nowPlaying().CheckID_Step2(QStringLiteral("<trackid>1</trackid><id>2</id><state>play</state>"));
  EXPECT_TRUE(window->nowPlaying().state().que.url.isEmpty());
  EXPECT_TRUE(window->nowPlaying().state().que.urlFinal.isEmpty());
  EXPECT_TRUE(window->nowPlaying().state().que.urlPrevious.isEmpty());
}

TEST_F(Status, APushedStatusIsIgnoredOnceTheApplicationQuits) {
  winMain::SetApplicationQuitting(true);
  window->nowPlaying().CheckID_Step2(QStringLiteral("<trackid>7</trackid><state>play</state>"));
  EXPECT_TRUE(window->nowPlaying().state().sCurrentTrackID.isEmpty());
  EXPECT_FALSE(window->nowPlaying().state().isPlaying);
}

// Of the player's pushed events only the track event is a status: it reaches now playing straight from
// the listener the application hands the window, and every other event reaches nothing.
TEST_F(Status, OnlyThePlayersTrackEventReachesNowPlaying) {
  struct Case {
    const char* cls;
    const char* id;
    QByteArray param;
    const char* trackID;  // what the window then shows
  };
  const Case cases[] = {
      {"updt", "TRAK", "<trackid>7</trackid><state>play</state>", "7"},
      {"updt", "TRAK", QByteArray("<trackid>8</trackid><nam>caf\xc3\xa9</nam><state>play</state>"), "8"},
      {"updt", "TRAX", "<trackid>7</trackid><state>play</state>", ""},
      {"abcd", "TRAK", "<trackid>7</trackid><state>play</state>", ""},
      {"UPDT", "TRAK", "<trackid>7</trackid><state>play</state>", ""},
  };
  AppleEventListener events;
  winMain::ListenToPlayer(&events);
  for (const Case& c : cases) {
    window->nowPlaying().Open();  // no track known
    Q_EMIT events.HandleAppleEvent(QString::fromLatin1(c.cls), QString::fromLatin1(c.id), c.param);
    EXPECT_EQ(window->nowPlaying().state().sCurrentTrackID, QLatin1String(c.trackID)) << c.cls << "/" << c.id;
  }
  // A window built later listens too; one that went listens no more.
  winMain::DestroyInstance();
  window = winMain::Make();
  window->tmrFinishInit()->SetMode(Timer::ModeOff);
  window->tmrCheckID()->SetMode(Timer::ModeOff);
  Q_EMIT events.HandleAppleEvent(QStringLiteral("updt"), QStringLiteral("TRAK"),
                                 "<trackid>9</trackid><state>play</state>");
  EXPECT_EQ(window->nowPlaying().state().sCurrentTrackID, QStringLiteral("9"));
  winMain::ListenToPlayer(nullptr);
  window->nowPlaying().Open();
  Q_EMIT events.HandleAppleEvent(QStringLiteral("updt"), QStringLiteral("TRAK"),
                                 "<trackid>9</trackid><state>play</state>");
  EXPECT_TRUE(window->nowPlaying().state().sCurrentTrackID.isEmpty());
}

// The real player: its pushed track event reaches the window.
TEST_F(Status, ThePlayersTrackEventReachesTheWindow) {
  PlayerProcess player;
  ASSERT_TRUE(player.Start());
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());

  _x_iTunesAction(ScriptArguments::Action(0));  // play: the player pushes its new status
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->nowPlaying().state().isPlaying; }, 10000));
  EXPECT_FALSE(window->nowPlaying().state().sCurrentTrackID.isEmpty());
  EXPECT_NE(window->nowPlaying().state().sCurrentTrackID, QStringLiteral("0"));
  EXPECT_TRUE(GlobalModule::iTunesResponsive);
  EXPECT_EQ(window->tmrCheckID()->Mode(), Timer::ModeOff);  // a pushed status leaves the poll alone
}

}  // namespace
