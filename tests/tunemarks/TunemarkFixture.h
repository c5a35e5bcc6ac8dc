#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>
#include <memory>

#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_System.h"
#include "core/ShellState.h"
#include "platform/UrlOpener.h"
#include "support/TestEnvironment.h"
#include "tunemarks/FakeTunemarksWindow.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarksPane.h"

// What the tunemarks and links stand in: empty lists, recorded dialogs and recorded addresses; kiosk
// mode off unless a test turns it on. A fixture enters it once its window is built, and leaves it
// before the window goes.
class TunemarkSurroundings {
 protected:
  void EnterSurroundings() {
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
  void LeaveSurroundings() {
    TunemarkManager::ResetForTest();
    kiosk = false;
    GlobalModule::ActionAuthorizedGate = gate;
    UrlOpener::SetOpenerForTest(openURL);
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

// The tunemarks pane alone, in a plain widget for a window: the song on display is what the test
// sets, song by song.
class TunemarkTest : public ::testing::Test, protected TunemarkSurroundings {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeTunemarksWindow>(host);
    display = fake.get();
    pane = std::make_unique<TunemarksPane>(std::move(fake));
    EnterSurroundings();
  }
  void TearDown() override {
    LeaveSurroundings();
    pane.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Puts a song on the display, playing or not.
  void Show(const QString& title, const QString& artist, const QString& album, bool playing = true) {
    display->song.Title = title;
    display->song.Artist = artist;
    display->song.Album = album;
    display->playing = playing;
  }

  QWidget host;
  // The window the tunemarks' questions and menus belong to.
  QWidget* const window = &host;
  FakeTunemarksWindow* display = nullptr;
  std::unique_ptr<TunemarksPane> pane;
};
