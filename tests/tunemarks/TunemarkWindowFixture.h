#pragma once
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/Timer.h"
#include "tunemarks/TunemarkFixture.h"

// A main window whose display the test sets, or the player plays, song by song: the tunemarks reach
// it through its pane.
class TunemarkWindowTest : public MainWindowTest, protected TunemarkSurroundings {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The display changes only when the test says so.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    EnterSurroundings();
  }
  void TearDown() override {
    LeaveSurroundings();
    MainWindowTest::TearDown();
  }

  NowPlaying::State& Display() { return PartTestAccess::State(window->nowPlaying()); }
};
