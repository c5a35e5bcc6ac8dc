#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserNavDelegate.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "kiosk/KioskBlackList.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

#include "WindowAroundBrowser.h"

// The browser on a list and bar of its own, with a playlist list given by the test, a player that
// runs and answers, and a clock that stands still. Every player operation is counted. There is no
// main window unless the test opens one: the browser then acts as with its panel closed.
class BrowserFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    TestEnvironment::ClearRecordedDialogs();
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(100000);
    Browser::ResetForTest();
    BrowserCache::ResetForTest();
    PlaylistManager::ResetForTest();
    list = std::make_unique<LargeList>();
    list->SetDelegate(&listOwner);
    list->OpenControl();
    nav = std::make_unique<PathNavigator>();
    nav->SetDelegate(&navOwner);
    Browser::list = list.get();
    Browser::nav = nav.get();
    previousProbe = ProcessServices::SetPlayerProbeForTest([this] { return playerRunning; });
    GlobalModule::iTunesResponsive = true;
    previousFake = ScriptRunner::SetFake([this](const QString& op, const QVariantList&) {
      operations << op;
      return ScriptReply{playlistReply.toUtf8(), true};
    });
    iTunesAccessManager::LaunchOverride = [this](const QString&) {
      ++launches;
      return false;
    };
    kiosk = false;
  }
  void TearDown() override {
    mainWindow.reset();
    kiosk = false;
    KioskBlackList::ClearList();
    iTunesAccessManager::LaunchOverride = nullptr;
    delete iTunesAccessManager::tmrProcess.data();
    ScriptRunner::SetFake(previousFake);
    ScriptRunner::SetFakePieceBytes(0);
    ProcessServices::SetPlayerProbeForTest(previousProbe);
    Browser::list = nullptr;
    Browser::nav = nullptr;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ResetForTest();
    Clock::UseManualClock(false);
  }

  // Puts the playlist list in place as a load that has just run would leave it: the next
  // LoadList within 300 ticks changes nothing, and a later one that reads the same list again
  // finds it unchanged.
  void GivePlaylists(const QString& reply) {
    PlaylistManager::SetList(PlaylistManager::ParsePlaylists(reply));
    PlaylistManager::sLastCheckHash = GlobalModule::MD5HEX(reply);
    PlaylistManager::iLastPlaylistUpdate = Ticks();
    playlistReply = reply;
  }

  // The main window around the browser, built on first use and gone at the test's end.
  WindowAroundBrowser& Window() {
    if (!mainWindow) mainWindow.emplace();
    return *mainWindow;
  }

  QStringList Titles() const { return QStringList(list->rows.Title.begin(), list->rows.Title.end()); }
  // Rows with a play button, and rows with a divider, by title.
  QStringList Where(const std::vector<bool>& flags) const {
    QStringList titles;
    for (size_t i = 0; i < flags.size(); ++i) {
      if (flags[i]) titles << list->rows.Title[i];
    }
    return titles;
  }

  // The browser answers for the test's list and bar, the player running as the test says.
  struct ListOwner : BrowserListDelegate {
    explicit ListOwner(const bool& running) : running_(running) {}
    bool PlayerRunning() override { return running_; }
    const bool& running_;
  };
  bool playerRunning = true;
  ListOwner listOwner{playerRunning};
  BrowserNavDelegate navOwner;
  std::unique_ptr<LargeList> list;
  std::unique_ptr<PathNavigator> nav;
  // Kiosk mode as the program reads it, off at the start and end of each test.
  bool& kiosk = ShellState::KioskMode;
  QString playlistReply;
  QStringList operations;
  int launches = 0;
  std::optional<WindowAroundBrowser> mainWindow;
  ProcessServices::PlayerProbe previousProbe;
  ScriptRunner::Fake previousFake;
};

// A player's playlists: the sources, a DJ and a Genius list, a folder with a playlist inside, two
// playlists at the top and a smart one; the reply asks for the internet radio entry, which lands
// before the DJ list. Ids are "P" and the position in the reply.
inline QString SamplePlaylistReply() {
  return QStringLiteral(
      "<radio>1</radio>"
      "<id>P0<//>P1<//>P2<//>P3<//>P4<//>P5<//>P6<//>P7<//>P8</id>"
      "<parent><//><//><//><//><//><//>P5<//><//></parent>"
      "<special>Library<//>Music<//>Movies<//>Party Shuffle<//>Genius<//>folder<//>none<//>none<//>none</special>"
      "<visible>true<//>true<//>true<//>true<//>true<//>true<//>true<//>true<//>true</visible>"
      "<smart>false<//>false<//>false<//>false<//>false<//>false<//>false<//>false<//>true</smart>"
      "<name>Library<//>Music<//>Movies<//>Party Shuffle<//>Genius<//>Mixes<//>Morning Mix<//>Road Trip<//>Top "
      "Rated</name>");
}
