// The advert test as the program asks it: about the track the main window is preparing.
#include <gtest/gtest.h>

#include "app/AppSeams.h"
#include "core/GlobalModule_Ads.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"

namespace {

class PendingTrackAdvert : public MainWindowTest {
 protected:
  void TearDown() override {
    Preferences::CleanTags = false;
    MainWindowTest::TearDown();
  }
  void Pending(qint64 kind, const char* title, const char* artist, const char* other = "") {
    PartTestAccess::State(window->nowPlaying()).iTrackKind = kind;
    PartTestAccess::State(window->nowPlaying()).que.title = QString::fromUtf8(title);
    PartTestAccess::State(window->nowPlaying()).que.artist = QString::fromUtf8(artist);
    PartTestAccess::State(window->nowPlaying()).que.album = QStringLiteral("Album");
    PartTestAccess::State(window->nowPlaying()).que.other = QString::fromUtf8(other);
  }
};

TEST_F(PendingTrackAdvert, ReadsThePendingTrackAndTheCleanUpSetting) {
  Pending(1, "Song", "Jingle");
  EXPECT_TRUE(window->nowPlaying().CurrentTrackIsAd());
  Pending(0, "Song", "Jingle");  // a library file
  EXPECT_FALSE(window->nowPlaying().CurrentTrackIsAd());
  Pending(1, "Song", "Band", "Song - live on the station");  // the note repeats the title
  EXPECT_TRUE(window->nowPlaying().CurrentTrackIsAd());

  Pending(1, "Song [Hot Pick]", "Band");
  Preferences::CleanTags = false;
  EXPECT_TRUE(window->nowPlaying().CurrentTrackIsAd());
  Preferences::CleanTags = true;
  EXPECT_FALSE(window->nowPlaying().CurrentTrackIsAd());
}

// The application asks whether a track shows before any window may exist.
TEST_F(PendingTrackAdvert, WithoutAMainWindowNoTrackShowsAndNoWindowIsBuilt) {
  EXPECT_TRUE(window->nowPlaying().DisplayingNoTrack());
  winMain::DestroyInstance();
  AppSeams live = AppSeams::Live();
  EXPECT_TRUE(live.mainWindow->DisplayingNoTrack());
  EXPECT_EQ(winMain::Instance(), nullptr);
}

}  // namespace
