// The advert test as the program asks it: about the track the main window is preparing.
#include <gtest/gtest.h>

#include "core/GlobalModule_Ads.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"

namespace {

class PendingTrackAdvert : public MainWindowTest {
 protected:
  void TearDown() override {
    Preferences::CleanTags = false;
    MainWindowTest::TearDown();
  }
  void Pending(qint64 kind, const char* title, const char* artist, const char* other = "") {
    window->iTrackKind = kind;
    window->queTitle = QString::fromUtf8(title);
    window->queArtist = QString::fromUtf8(artist);
    window->queAlbum = QStringLiteral("Album");
    window->queOther = QString::fromUtf8(other);
  }
};

TEST_F(PendingTrackAdvert, ReadsThePendingTrackAndTheCleanUpSetting) {
  Pending(1, "Song", "Jingle");
  EXPECT_TRUE(GlobalModule::CurrentTrackIsAd());
  Pending(0, "Song", "Jingle");  // a library file
  EXPECT_FALSE(GlobalModule::CurrentTrackIsAd());
  Pending(1, "Song", "Band", "Song - live on the station");  // the note repeats the title
  EXPECT_TRUE(GlobalModule::CurrentTrackIsAd());

  Pending(1, "Song [Hot Pick]", "Band");
  Preferences::CleanTags = false;
  EXPECT_TRUE(GlobalModule::CurrentTrackIsAd());
  Preferences::CleanTags = true;
  EXPECT_FALSE(GlobalModule::CurrentTrackIsAd());
}

TEST_F(PendingTrackAdvert, WithoutAMainWindowNothingIsABreakAndNoWindowIsBuilt) {
  winMain::DestroyInstance();
  EXPECT_FALSE(GlobalModule::CurrentTrackIsAd());
  EXPECT_FALSE(winMain::HasInstance());
}

}  // namespace
