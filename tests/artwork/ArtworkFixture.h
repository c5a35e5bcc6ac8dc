#pragma once
#include "artwork/ArtworkModuleFixture.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/Timer.h"

// A main window with its status poll off: the lookups work for its now-playing part.
class ArtworkTest : public MainWindowTest, protected ArtworkSurroundings {
 protected:
  void SetUp() override {
    EnterSurroundings();
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    QuietLookups();
    State().sCurrentTrackID = QStringLiteral("7");  // a track is on display
    ResetModule();
  }
  void TearDown() override {
    ResetModule();
    MainWindowTest::TearDown();
    LeaveSurroundings();
  }

  NowPlaying& np() { return window->nowPlaying(); }
  NowPlaying::State& State() { return PartTestAccess::State(np()); }
  bool PullArmed() const { return window->tmrPullArtworkFromQue()->Mode() == Timer::ModeSingle; }
};
