// The station cover addresses as pure functions, and the two checks on the pending track: which
// cover is recorded, which cached file is handed over, and what they answer.
#include <gtest/gtest.h>

#include "artwork/ArtworkFixture.h"
#include "artwork/StationCovers.h"
#include "core/ServiceAddresses.h"

namespace {

// Checks how a station's cover address is worked out and what the two station checks do with it.
// The first tests run tables of inputs through functions that need no window. The StationChecks
// tests then set up the pending track and cached files, call LookupRP or LookupSJSLGG, and compare
// the answer with the file on the track and the address recorded under the current lookup hash.
// The service domains are shared by the whole process, so that fixture swaps them in and puts them
// back.
TEST(StationCoverAddresses, TheFeedRecordNamesTheCover) {
  const QString host = QStringLiteral("www.feed.example.test");
  const struct {
    const char* address;
    const char* record;
    const char* cover;
  } cases[] = {
      {"http://stream.feed.example.test:8000/aac", "<asin>B00X</asin><coverart>http://c/a.jpg</coverart>",
       "http://www.feed.example.test/graphics/covers/l/B00X.jpg"},
      // No product number: the record's own cover, at its large size.
      {"http://stream.feed.example.test:8000/aac", "<asin>0</asin><coverart>http://c/SZZZ/MZZZ.jpg</coverart>",
       "http://c/LZZZ/LZZZ.jpg"},
      {"http://stream.feed.example.test/aac", "<coverart>http://c/mzzz.jpg</coverart>", "http://c/LZZZ.jpg"},
      // Three or more parts: a picture address, whose product number is not used.
      {"http://img.feed.example.test/covers/m/B00X.jpg", "<asin>B00X</asin><coverart>http://c/x.jpg</coverart>",
       "http://c/x.jpg"},
      {"http://stream.feed.example.test/aac", "<asin>0</asin><coverart>0</coverart>", ""},
      {"http://stream.feed.example.test/aac", "", ""},
  };
  // A product number or cover of 0 counts as absent, and with neither the answer is empty text.
  // SZZZ and MZZZ in a cover address both become LZZZ, and mzzz in small letters does too. The
  // port of the stream address plays no part.
  for (const auto& c : cases) {
    EXPECT_EQ(StationCovers::FeedRecordCover(QString::fromUtf8(c.address), QString::fromUtf8(c.record), host),
              QString::fromUtf8(c.cover))
        << c.address << " " << c.record;
  }
}

// The ending decides what is a picture, whatever its case and with a query after it. The two
// answers do not exclude each other: the metadata address ending in 7.jpg is both.
TEST(StationCoverAddresses, PictureAddressesAndMetadataPages) {
  const QString host = QStringLiteral("www.feed.example.test");
  const struct {
    const char* address;
    bool picture, metadata;
  } cases[] = {
      {"http://img.example.test/covers/m/1.jpg", true, false},
      {"http://img.example.test/a.JPEG", true, false},
      {"http://img.example.test/a.tiff?x=1", true, false},
      {".jpg", false, false},  // only at its first character
      {"http://stream.example.test/aac", false, false},
      {"http://www.feed.example.test/graphics/metadata/7.jpg", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StationCovers::IsPictureAddress(QString::fromUtf8(c.address)), c.picture) << c.address;
    EXPECT_EQ(StationCovers::IsFeedMetadataPage(QString::fromUtf8(c.address), host), c.metadata) << c.address;
  }
  // The size part is found whatever its case and written back in small letters, so /Covers/M/
  // becomes /covers/l/.
  EXPECT_EQ(StationCovers::LargeCover(QStringLiteral("http://x/Covers/M/1.jpg")),
            QStringLiteral("http://x/covers/l/1.jpg"));
}

// Words are cleaned before they are counted, at most two are taken from each name, and the result
// is joined in small letters: Love Deluxe Edition gives love_deluxe. When nothing survives the
// cleaning the name is empty, with no stray underscore.
TEST(StationCoverAddresses, CoverFolderNamesKeepTwoCleanWordsOfArtistAndAlbum) {
  const struct {
    const char* artist;
    const char* album;
    const char* name;
  } cases[] = {
      {"Blue Sky Trio", "Night Drive", "blue_sky_night_drive"},
      {"Sade", "Love Deluxe Edition", "sade_love_deluxe"},
      {"Earth & Wind & Fire", "", "earth_wind"},  // "&" is no word and does not count
      {"Kenny G.", "Breathless!", "kenny_g_breathless"},
      {"", "", ""},
      {"&", "?!", ""},
      {"  Double  Space ", "x", "double_space_x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StationCovers::CoverFolderName(QString::fromUtf8(c.artist), QString::fromUtf8(c.album)),
              QString::fromUtf8(c.name))
        << c.artist << " / " << c.album;
  }
  // An empty name is not refused here; it simply leaves .jpg as the whole file name.
  EXPECT_EQ(StationCovers::CoverFolderAddress(QStringLiteral("h.test"), QString()),
            QStringLiteral("http://h.test/images/cd_covers/.jpg"));
  // The hyphen, the accented letter and the exclamation mark go, while the underscore stays.
  // Capitals are kept, unlike in CoverFolderName.
  EXPECT_EQ(AlbumArt::SanitizeSJSLGG(QStringLiteral("AbC_1-2é!")), QStringLiteral("AbC_12"));
  EXPECT_EQ(AlbumArt::StripPunctuation(QStringLiteral("Don't, Mr. Jones.")), QStringLiteral("Dont Mr Jones"));
  EXPECT_EQ(StationCovers::CoverHost(QString(), QStringLiteral("jazz.test")), QStringLiteral("www.jazz.test"));
}

// Fixture for the two checks on the pending track: it points the station domains at test names and
// fixes the hash under which a cover is recorded.
class StationChecks : public ArtworkTest {
 protected:
  void SetUp() override {
    ArtworkTest::SetUp();
    // Saved before the lines below overwrite them; TearDown relies on this order, the Radio
    // Paradise domain first and the GoGirl one second.
    saved_ = {ServiceAddresses::RadioParadiseDomain, ServiceAddresses::GoGirlDomain};
    ServiceAddresses::RadioParadiseDomain = QStringLiteral("feed.example.test");
    ServiceAddresses::RadioParadiseCoverHost = QStringLiteral("covers.feed.example.test");
    ServiceAddresses::GoGirlDomain = QStringLiteral("girl.example.test");
    AlbumArt::CurrentLookupHash = QStringLiteral("CURRENT.jpg");
    State().iTrackKind = 1;
  }
  void TearDown() override {
    ServiceAddresses::RadioParadiseDomain = saved_[0];
    ServiceAddresses::GoGirlDomain = saved_[1];
    ServiceAddresses::RadioParadiseCoverHost.clear();
    ArtworkTest::TearDown();
  }
  // The address recorded for the current hash. The position found for the hash also indexes
  // sImageURL, and the marker text keeps a missing record apart from an empty address.
  QString Recorded() {
    const qsizetype i = AlbumArt::IndexOfAmazonItem(QStringLiteral("CURRENT.jpg"));
    return i < 0 ? QStringLiteral("<none>") : AlbumArt::sImageURL[i];
  }
  QString Abs(const QString& path) const { return QFileInfo(path).absoluteFilePath(); }
  QStringList saved_;
};

TEST_F(StationChecks, TheFeedCheckWithABlankAddressDoesNothing) {
  State().que.url = QStringLiteral("   ");
  // The record names a usable product number and downloading is allowed, so only the blank address
  // can be what stops the check.
  State().que.rpData = QStringLiteral("<asin>B00X</asin>");
  EXPECT_FALSE(AlbumArt::LookupRP(true));
  EXPECT_EQ(Recorded(), QStringLiteral("<none>"));
  EXPECT_EQ(AlbumArt::sck, nullptr);
}

TEST_F(StationChecks, TheLargeCachedCoverBeatsTheMediumOne) {
  const QString medium = QStringLiteral("http://img.feed.example.test/covers/m/7.jpg");
  const QString large = QStringLiteral("http://img.feed.example.test/covers/l/7.jpg");
  State().que.url = medium;
  WriteFile(ArtPath(medium), Png());
  WriteFile(ArtPath(large), Png());
  // The track names the medium cover, yet the large one is tried first, under the address with /m/
  // turned into /l/.
  EXPECT_TRUE(AlbumArt::LookupRP(false));
  EXPECT_EQ(State().que.file, Abs(ArtPath(large)));
  QFile::remove(ArtPath(large));
  EXPECT_TRUE(AlbumArt::LookupRP(false));
  EXPECT_EQ(State().que.file, Abs(ArtPath(medium)));

  // Neither cached, downloading off: false, and the art file names the address's own (missing) file.
  QFile::remove(ArtPath(medium));
  // The hit above left the medium path here; without this the last check on the file could not
  // tell a new handover from the old one.
  State().que.file.clear();
  EXPECT_FALSE(AlbumArt::LookupRP(false));
  EXPECT_EQ(State().que.artTemp.absoluteFilePath(), Abs(ArtPath(medium)));
  EXPECT_TRUE(State().que.file.isEmpty());
  EXPECT_EQ(Recorded(), QStringLiteral("<none>"));
}

TEST_F(StationChecks, TheFeedRecordsCoverIsRecordedAndAskedForWhenDownloadingIsAllowed) {
  State().que.url = QStringLiteral("http://stream.feed.example.test:8000/aac");
  State().que.rpData = QStringLiteral("<asin>B00X</asin>");
  // Built from the cover host, the large cover folder and the product number B00X, since the
  // stream address itself is no picture.
  const QString cover = QStringLiteral("http://covers.feed.example.test/graphics/covers/l/B00X.jpg");
  WriteFile(ArtPath(cover), Png());
  // The cached cover is handed over, but the check still answers false.
  EXPECT_FALSE(AlbumArt::LookupRP(true));
  EXPECT_EQ(Recorded(), cover);
  EXPECT_EQ(State().que.file, Abs(ArtPath(cover)));
}

TEST_F(StationChecks, TheCoverFolderCheckRecordsEveryRunAndAnswersWhetherItWasCached) {
  State().que.url = QStringLiteral("http://www.girl.example.test/listen");
  State().que.artist = QString();
  State().que.album = QStringLiteral("&");
  const QString empty = QStringLiteral("http://www.girl.example.test/images/cd_covers/.jpg");
  EXPECT_FALSE(AlbumArt::LookupSJSLGG(false));
  EXPECT_EQ(Recorded(), empty);  // an empty name is still recorded and looked up
  EXPECT_EQ(AlbumArt::sck, nullptr);

  // The lookup hash is unchanged, so this second run must replace what Recorded finds for it.
  State().que.artist = QStringLiteral("Blue Sky Trio");
  State().que.album = QStringLiteral("Night Drive");
  const QString cover = QStringLiteral("http://www.girl.example.test/images/cd_covers/blue_sky_night_drive.jpg");
  WriteFile(ArtPath(cover), Png());
  EXPECT_TRUE(AlbumArt::LookupSJSLGG(false));
  EXPECT_EQ(Recorded(), cover);
  EXPECT_EQ(State().que.file, Abs(ArtPath(cover)));
  // The cached cover goes through the pull timer even though downloading is off.
  EXPECT_TRUE(PullArmed());
}

}  // namespace
