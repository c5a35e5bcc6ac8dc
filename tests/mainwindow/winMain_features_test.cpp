// The features below the window reach it through what it hands them as it is built: the artwork
// lookups through the now-playing part's target, the tunemarks and links through the tunemarks
// pane. While the window lives they see its track and hand it their results; once it is gone they
// see no track, and a result that comes late (a download ending during the quit) goes nowhere.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "artwork/AlbumArt.h"
#include "artwork/AlbumArt_WebShop.h"
#include "artwork/ArtworkTarget.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarksPane.h"

namespace {

class WindowForFeatures : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrCheckID()->SetMode(Timer::ModeOff);
  }
  NowPlaying::State& Display() { return PartTestAccess::State(window->nowPlaying()); }
  void ShowSong() {
    Display().sCurrentTrackID = QStringLiteral("42");
    Display().isPlaying = true;
    Display().que.title = QStringLiteral("Shown");
    Display().que.artist = QStringLiteral("Band");
    Display().que.album = QStringLiteral("Record");
  }
};

TEST_F(WindowForFeatures, WhileTheWindowLivesTheFeaturesSeeItsTrackAndHandItTheirResults) {
  const auto restore =
      qScopeGuard([line = TrackDisplayModule::sTrackLine1] { TrackDisplayModule::sTrackLine1 = line; });
  TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");  // the title on the first line
  ShowSong();
  EXPECT_EQ(TunemarksPane::SongOnDisplay().Title, QStringLiteral("Shown"));
  EXPECT_EQ(LinkManager::GetTrackInfoForCurrentTrack().TrackID, QStringLiteral("42"));
  EXPECT_FALSE(TunemarksPane::DisplayingNoTrack());
  EXPECT_TRUE(TunemarksPane::PlayingASong());
  EXPECT_EQ(TunemarksPane::DialogParent(), window);

  ASSERT_TRUE(AlbumArt::HasTarget());
  EXPECT_EQ(AlbumArt::Target().Track().album, QStringLiteral("Record"));
  // The store's names for the song replace the pending ones, and the lines on display follow.
  AlbumArt::Target().SetNames(QStringLiteral("Store Title"), QStringLiteral("Band"), QStringLiteral("Record"));
  AlbumArt::Target().RefreshShownTrack();
  EXPECT_EQ(Display().que.title, QStringLiteral("Store Title"));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Store Title"));
}

TEST_F(WindowForFeatures, OnceTheWindowIsGoneTheySeeNoTrackAndALateResultGoesNowhere) {
  ShowSong();
  winMain::DestroyInstance();
  window = nullptr;

  EXPECT_TRUE(TunemarksPane::SongOnDisplay().Title.isEmpty());
  EXPECT_TRUE(LinkManager::GetTrackInfoForCurrentTrack().TrackID.isEmpty());
  EXPECT_TRUE(TunemarksPane::DisplayingNoTrack());
  EXPECT_FALSE(TunemarksPane::PlayingASong());
  EXPECT_FALSE(TunemarksPane::WindowActive());
  EXPECT_EQ(TunemarksPane::DialogParent(), nullptr);

  EXPECT_FALSE(AlbumArt::HasTarget());
  EXPECT_TRUE(AlbumArt::Target().Track().title.isEmpty());
  // The steps of a lookup that finish after the window: each reads and hands over to no window,
  // and none builds one.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile art(dir.filePath(QStringLiteral("art.jpg")));
  ASSERT_TRUE(art.open(QIODevice::WriteOnly));
  art.write("jpeg");
  art.close();
  AlbumArt::SetImage(QFileInfo(art.fileName()));
  AlbumArt::LookupFile(QStringLiteral("Shown Band Record"), false);
  AlbumArt::LookupAmazon(QStringLiteral("Shown"), QStringLiteral("Band"), QStringLiteral("Record"));
  EXPECT_EQ(winMain::Instance(), nullptr);
}

}  // namespace
