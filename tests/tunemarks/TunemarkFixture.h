#pragma once
#include <gtest/gtest.h>

#include <QStringList>

#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_System.h"
#include "core/ShellState.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/UrlOpener.h"
#include "support/TestEnvironment.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkManager.h"

// A main window whose display the test sets song by song, empty lists, recorded dialogs and
// recorded addresses; kiosk mode off unless a test turns it on.
class TunemarkTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The display changes only when the test says so.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TunemarkManager::ResetForTest();
    TestEnvironment::InstallDialogRecorder();
    TestEnvironment::ClearRecordedDialogs();
    gate = GlobalModule::ActionAuthorizedGate;
    kiosk = false;
    GlobalModule::ActionAuthorizedGate = [this] { return !kiosk || passwordGiven; };
    openURL = UrlOpener::SetOpenerForTest([this](const QUrl& url) {
      opened.append(url.toString(QUrl::FullyEncoded));
      return true;
    });
  }
  void TearDown() override {
    TunemarkManager::ResetForTest();
    kiosk = false;
    GlobalModule::ActionAuthorizedGate = gate;
    UrlOpener::SetOpenerForTest(openURL);
    MainWindowTest::TearDown();
  }

  NowPlaying::State& Display() { return PartTestAccess::State(window->nowPlaying()); }
  // Puts a song on the display, playing or not.
  void Show(const QString& title, const QString& artist, const QString& album, bool playing = true) {
    Display().que.title = title;
    Display().que.artist = artist;
    Display().que.album = album;
    Display().isPlaying = playing;
  }
  static QStringList Titles(const std::vector<TrackInfo>& list) {
    QStringList titles;
    for (const TrackInfo& song : list) titles << song.Title;
    return titles;
  }

  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
  bool passwordGiven = false;
  QStringList opened;

 private:
  std::function<bool()> gate;
  UrlOpener::Opener openURL;
};
