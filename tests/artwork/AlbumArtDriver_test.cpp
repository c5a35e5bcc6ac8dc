// The lookup driver and the art cache: the key and the order of sources, the cached copy of a
// picture address, what downloading off and a repeated address do, the shop fields that follow an
// art file, and clearing the art cache.
#include <gtest/gtest.h>

#include "artwork/ArtworkFixture.h"
#include "artwork/ITunesArtModule.h"
#include "core/ServiceAddresses.h"

namespace {

class Driver : public ArtworkTest {
 protected:
  void SetUp() override {
    ArtworkTest::SetUp();
    savedJazz_ = ServiceAddresses::SmoothJazzDomain;
    ServiceAddresses::SmoothJazzDomain = QStringLiteral("jazz.example.test");
    ServiceAddresses::SmoothJazzCoverHost = QStringLiteral("covers.jazz.example.test");
  }
  void TearDown() override {
    ServiceAddresses::SmoothJazzDomain = savedJazz_;
    ServiceAddresses::SmoothJazzCoverHost.clear();
    ArtworkTest::TearDown();
  }
  void Track(const QString& title, const QString& artist, const QString& album, const QString& url = {}) {
    State().que.title = title;
    State().que.artist = artist;
    State().que.album = album;
    State().que.url = url;
    State().iTrackKind = url.isEmpty() ? 0 : 1;
  }

 private:
  QString savedJazz_;
};

TEST_F(Driver, TheKeyIsTheCleanedFieldsAndTheSourcesAreTriedInOrder) {
  const struct {
    const char* title;
    const char* artist;
    const char* album;
    const char* key;
  } cases[] = {
      {"", "", "", ""},
      {"Song (Live)", "Band", "LP [Deluxe]", "SongBandLP"},
      {"Song", "Band", "LP", "SongBandLP"},  // the same art name as the one above
  };
  for (const auto& c : cases) {
    Track(QString::fromUtf8(c.title), QString::fromUtf8(c.artist), QString::fromUtf8(c.album),
          QStringLiteral("http://jazz.example.test/stream"));
    const quint64 before = AlbumArt::iLookupGeneration;
    AlbumArt::doArtLookup();
    EXPECT_EQ(AlbumArt::CurrentLookupHash, HashURLModule::HashURL(QString::fromUtf8(c.key)) + ".jpg") << c.title;
    // The station's cover folder was asked first (and recorded), then the store started.
    const qsizetype row = AlbumArt::IndexOfAmazonItem(AlbumArt::CurrentLookupHash);
    ASSERT_GE(row, 0) << c.title;
    EXPECT_TRUE(AlbumArt::sImageURL[row].startsWith("http://covers.jazz.example.test/images/cd_covers/"));
    // The store started in this run (a web-shop search it handed over to may have started a newer
    // generation since).
    EXPECT_GT(ITunesArtModule::iStartedGeneration, before);
    EXPECT_LE(ITunesArtModule::iStartedGeneration, AlbumArt::iLookupGeneration);
    EXPECT_EQ(AlbumArt::sck, nullptr);  // nothing downloads on the first pass
  }
}

TEST_F(Driver, ACachedStationCoverEndsTheRunBeforeTheStore) {
  Track("Night Drive", "Blue Sky Trio", "Night Drive", QStringLiteral("http://jazz.example.test/stream"));
  const QString cover = QStringLiteral("http://covers.jazz.example.test/images/cd_covers/blue_sky_night_drive.jpg");
  WriteFile(ArtPath(cover), Png());
  const quint64 storeBefore = ITunesArtModule::iStartedGeneration;
  AlbumArt::doArtLookup();
  EXPECT_EQ(ITunesArtModule::iStartedGeneration, storeBefore);  // no store search
  EXPECT_EQ(State().que.file, QFileInfo(ArtPath(cover)).absoluteFilePath());
  EXPECT_TRUE(PullArmed());
}

TEST_F(Driver, LookupDirectHandsOverACachedFileEvenWhenEmptyAndOtherwiseDownloadsOnlyWhenItMay) {
  const QString address = QStringLiteral("http://img.example.test/cover.jpg");
  WriteFile(ArtPath(address), QByteArray());
  AlbumArt::LookupDirect(address, true, QUrl("http://img.example.test/"));
  EXPECT_EQ(AlbumArt::sck, nullptr);
  EXPECT_EQ(State().que.file, QFileInfo(ArtPath(address)).absoluteFilePath());
  EXPECT_TRUE(PullArmed());
  EXPECT_TRUE(AlbumArt::sLastLookup.isEmpty());

  // Downloading off and nothing cached: the running lookup is cancelled, nothing else.
  window->tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
  const QString missing = QStringLiteral("http://img.example.test/other.jpg");
  State().que.file.clear();
  np().SetProgress(-1);
  AlbumArt::LookupDirect(missing, false, QUrl("http://img.example.test/"));
  EXPECT_EQ(AlbumArt::sck, nullptr);
  EXPECT_EQ(State().newPlayerProgress, 0);
  EXPECT_FALSE(PullArmed());
  EXPECT_TRUE(State().que.file.isEmpty());

  // The last address asked for, in another letter case, is not asked for again.
  AlbumArt::sLastLookup = missing.toUpper();
  AlbumArt::LookupDirect(missing, true, QUrl("http://img.example.test/"));
  EXPECT_EQ(AlbumArt::sck, nullptr);
}

TEST_F(Driver, TheShopFieldsFollowTheArtFilesRow) {
  AlbumArt::AddToCache(HashURLModule::HashURL("listed") + ".jpg", QStringLiteral("http://shop/p"),
                       QStringLiteral("245"), QStringLiteral("http://img/p.jpg"));
  np().SetShopFields(QStringLiteral("stale"), QStringLiteral("9"));
  AlbumArt::LookupFile(QStringLiteral("listed"), true);  // quiet: nothing changes
  EXPECT_EQ(State().que.amazonURL, QStringLiteral("stale"));

  Track("t", "a", "l", QStringLiteral("http://stream.example.test/"));
  AlbumArt::LookupFile(QStringLiteral("listed"), false);
  EXPECT_EQ(State().que.amazonURL, QStringLiteral("http://shop/p"));
  EXPECT_EQ(State().que.storeTrackDuration, QStringLiteral("245"));
  EXPECT_EQ(window->cPlayer()->Duration, 245);  // a stream's bar takes the shop's length

  const QFileInfo file = AlbumArt::LookupFile(QStringLiteral("not listed"), false);
  EXPECT_TRUE(State().que.amazonURL.isEmpty());
  EXPECT_TRUE(State().que.storeTrackDuration.isEmpty());
  EXPECT_EQ(file.absoluteFilePath(), QFileInfo(ArtPath("not listed")).absoluteFilePath());
  EXPECT_EQ(AlbumArt::LookupLocalFile("t", "a", "l").absoluteFilePath(), QFileInfo(ArtPath("tal")).absoluteFilePath());
}

TEST_F(Driver, ClearingAllArtDeletesOnlyJpgNamesAndTheListFiles) {
  const QStringList deleted{"A.jpg", "B.JPG", "c.jpg.part", "mid.JpG.bak", ".jpg"};
  const QStringList kept{"radio.dbz", "itunes.dbz", "iTMSart.dbz", "cover.png", "jpg", "x.jp"};
  for (const QString& name : deleted + kept) WriteFile(QDir(Cache()).filePath(name), "x");
  AlbumArt::AddToCache(QStringLiteral("A.jpg"), QString(), QString(), QStringLiteral("r"));
  WriteFile(AlbumArt::GetAmazonCache().absoluteFilePath(), "old list");
  ASSERT_TRUE(AlbumArt::GetAmazonCacheGZIP().exists());

  AlbumArt::ClearAllArt();
  QStringList left = QDir(Cache()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  left.sort();
  QStringList expected = kept;
  expected.sort();
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(AlbumArt::sHash.isEmpty());
  EXPECT_TRUE(AlbumArt::bLoadedAmazon);
}

TEST_F(Driver, CancellingWithNothingRunningOnlyResetsTheProgress) {
  np().SetProgress(-1);
  const QString last = AlbumArt::sLastLookup = QStringLiteral("http://img/x.jpg");
  AlbumArt::CurrentLookupHash = QStringLiteral("H.jpg");
  AlbumArt::CancelLookup();
  EXPECT_EQ(State().newPlayerProgress, 0);
  EXPECT_EQ(AlbumArt::sLastLookup, last);
  EXPECT_EQ(AlbumArt::CurrentLookupHash, QStringLiteral("H.jpg"));
}

}  // namespace
