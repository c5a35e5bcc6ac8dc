// The features below the window reach it through what it hands them as it is built: the artwork
// lookups through the window's artwork target, the tunemarks and links through the tunemarks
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

// The record of the song on display: every field as the window holds it, a snapshot.
TEST_F(WindowForFeatures, TheCurrentSongRecordCopiesTheDisplayAsItIs) {
  Display().que.title = QStringLiteral("  Mixed CASE & co ");
  Display().que.artist = QStringLiteral("Stream Artist");
  Display().que.album.clear();
  Display().que.iTunesURL.clear();
  Display().sCurrentTrackID = QStringLiteral("42");
  Display().sCurrentPlaylistID = QStringLiteral("7");
  Display().sCurrentTrackIndex = QStringLiteral("3");
  Display().iTrackKind = 0;
  TrackInfo first = LinkManager::GetTrackInfoForCurrentTrack();
  const TrackInfo second = LinkManager::GetTrackInfoForCurrentTrack();
  EXPECT_EQ(first.Title, QStringLiteral("  Mixed CASE & co "));
  EXPECT_EQ(first.TrackID, QStringLiteral("42"));
  EXPECT_EQ(first.PlaylistID, QStringLiteral("7"));
  EXPECT_EQ(first.TrackIndex, QStringLiteral("3"));
  EXPECT_TRUE(first.iTunesURL.isEmpty());
  EXPECT_FALSE(first.AmazonURL.isEmpty());  // the shop path is built even without a store page
  EXPECT_FALSE(first.FromStream());
  EXPECT_EQ(first.RefID, 0);
  EXPECT_TRUE(first.Favorite.isEmpty());
  first.Title = QStringLiteral("changed");
  EXPECT_EQ(second.Title, QStringLiteral("  Mixed CASE & co "));
  EXPECT_EQ(Display().que.title, QStringLiteral("  Mixed CASE & co "));

  Display().iTrackKind = 1;
  EXPECT_TRUE(LinkManager::GetTrackInfoForCurrentTrack().FromStream());
}

// A song counts as heard only while it plays, and a station's break playing is no song.
TEST_F(WindowForFeatures, APausedSongOrAStationsBreakIsNoSongPlaying) {
  struct Case {
    const char* what;
    qint64 kind;
    bool playing;
    const char* title;
    bool song;
  };
  for (const Case& c : {Case{"playing", 0, true, "Heard", true}, Case{"paused", 0, false, "Paused Song", false},
                        Case{"advert", 1, true, "Advertisement", false}}) {
    SCOPED_TRACE(c.what);
    Display().iTrackKind = c.kind;
    Display().que.title = QString::fromLatin1(c.title);
    Display().que.artist.clear();
    Display().que.album.clear();
    Display().isPlaying = c.playing;
    EXPECT_EQ(TunemarksPane::PlayingASong(), c.song);
  }
}

}  // namespace
