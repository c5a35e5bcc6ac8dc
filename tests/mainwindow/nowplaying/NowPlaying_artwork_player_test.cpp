// The second half of a track change against the stand-in player: the artwork exported into the
// cache and shown, a decorated stream title parsed, and an announcement with the player's volume
// turned down while it speaks and back up after.
#include <gtest/gtest.h>

#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/VirtualDJ.h"
#include "support/PlayerProcess.h"
#include "support/RecordingSpeech.h"
#include "support/TestEnvironment.h"

namespace {

class ChangeWithPlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
    TrackDisplayModule::sTrackLine3 = QStringLiteral("alm");
    Preferences::DownloadArt = false;
    ASSERT_TRUE(player.Start(
        {QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_decorated_stream.xml"))}));
    app = std::make_unique<App>();
    ASSERT_TRUE(app->ListenForPlayerEvents());
  }
  void TearDown() override {
    Preferences::VirtualDJmedia = false;
    VirtualDJ::StopRestoreTimer();
    VirtualDJ::OpeningPicker = nullptr;
    VirtualDJ::vTargetVolume = QVariant();
    GlobalModule::iTunesResponsive = false;
    app.reset();
    MainWindowTest::TearDown();
  }
  const NowPlaying::State& np() const { return window->nowPlaying().state(); }
  static int PlayerVolume() { return QString::fromUtf8(_x_DoGetVolume()).toInt(); }

  PlayerProcess player;
  std::unique_ptr<App> app;
};

TEST_F(ChangeWithPlayer, ALibraryTracksArtworkIsExportedIntoTheCacheAndShown) {
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->trackView()->Text(0) == QStringLiteral("Harbour Lights"); }, 10000));
  // The export runs a second after the handover and the pull 100 ms later.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return window->trackView()->Image() != nullptr; }, 5000));
  const QString art = np().queLastFile;
  EXPECT_TRUE(art.startsWith(GlobalModule::GetCacheFolder())) << art.toStdString();
  EXPECT_GT(QFileInfo(art).size(), 0);
  EXPECT_TRUE(np().bCanExportArtwork);
  EXPECT_GT(window->trackView()->Image()->Width(), 1);
  EXPECT_EQ(np().newPlayerProgress, 0);
}

TEST_F(ChangeWithPlayer, ADecoratedStreamTitleShowsItsArtistAndTitle) {
  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(QStringLiteral("http://radio.example.net/lantern/stream")));
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return window->trackView()->Text(0) == QStringLiteral("Neon Harbor"); }, 10000));
  EXPECT_EQ(window->trackView()->Text(1), QStringLiteral("Glass Harbor"));
  EXPECT_EQ(np().iTrackKind, 1);
  // No art file for the stream: the address placeholder shows at once.
  ASSERT_NE(window->trackView()->Image(), nullptr);
  EXPECT_TRUE(np().sLastArtGeneric.startsWith(QStringLiteral("url:"))) << np().sLastArtGeneric.toStdString();
}

TEST_F(ChangeWithPlayer, AnAnnouncedChangeTurnsThePlayerDownWhileSpeaking) {
  RecordingSpeech voice;
  voice.speaking = true;
  Preferences::VirtualDJmedia = true;
  Preferences::VirtualDJbacklog = 0;
  Preferences::VirtualDJrelativevolume = true;
  Preferences::CleanTags = false;
  VirtualDJ::FirstAnnounce = false;
  VirtualDJ::lastAnnounceTicks = 0;
  VirtualDJ::lastArtistCheck.clear();
  VirtualDJ::Clear();
  VirtualDJ::OpeningPicker = [] { return 0; };
  ASSERT_EQ(PlayerVolume(), 70);
  _x_iTunesAction(ScriptArguments::Action(1));
  // Spoken three seconds after the new face is in place.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !voice.Said().isEmpty(); }, 10000));
  EXPECT_EQ(voice.Said(), QStringList{"[[volm 1.76]] Here is; Harbour Lights , by: Juniper Hale"});
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerVolume() == 17; }, 5000));
  EXPECT_EQ(VirtualDJ::vTargetVolume.toString(), QStringLiteral("70"));
  voice.speaking = false;
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return VirtualDJ::tmr == nullptr; }, 5000));
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerVolume() == 70; }, 5000));
  EXPECT_EQ(VirtualDJ::vTargetVolume.toInt(), -1);
}

TEST_F(ChangeWithPlayer, APendingFadeBackIsDoneAtQuit) {
  RecordingSpeech voice;
  voice.speaking = true;
  GlobalModule::iTunesResponsive = true;
  VirtualDJ::vTargetVolume = QVariant();
  VirtualDJ::AnnounceManual(QStringLiteral("Hello"), 50);
  // The volume is read and faded down without holding the window; the fade back is armed then.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return VirtualDJ::tmr != nullptr; }, 5000));
  ASSERT_EQ(VirtualDJ::vTargetVolume.toString(), QStringLiteral("70"));
  VirtualDJ::RestoreVolumeAtQuit();
  EXPECT_EQ(VirtualDJ::tmr, nullptr);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerVolume() == 70; }, 5000));
}

}  // namespace
