// Which station a stream belongs to and the addresses of the current song, with the default hosts
// replaced by names a test can read.
#include <gtest/gtest.h>

#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "mainwindow/nowplaying/Stations.h"

namespace {

// Checks how a stream address is matched to a station and turned into a song page, a shop path or
// a music shop search. The code under test reads its hosts and partner tags from shared strings in
// ServiceAddresses. The fixture therefore swaps in readable names before a test and puts the old
// values back afterwards, so a test may change a host without affecting the next one. Tests that
// rely on the names must use TEST_F, since a plain TEST would run against the default hosts.
class StationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before the first assignment below, because the members are references and assigning to
    // them overwrites the shared strings. The order must match the list in TearDown, which
    // restores by position.
    saved = {RP, SJ, SL, GG, DH, YML, Shop, Tag, StationTag};
    RP = QStringLiteral("paradise.test");
    SJ = QStringLiteral("jazz.test");
    SL = QStringLiteral("lounge.test");
    GG = QStringLiteral("girl.test");
    // A bare label, not a domain: it has to be a whole part of the host name, so "didg.radio.test"
    // matches and "mydidg" does not.
    DH = QStringLiteral("didg");
    YML = QStringLiteral("macshow.test");
    Shop = QStringLiteral("music.test");
    Tag = QStringLiteral("our-20");
    // Differs from the partner tag above so that a shop path shows which of the two it was built
    // with.
    StationTag = QStringLiteral("station-20");
  }
  void TearDown() override {
    // Pointers, so that the loop writes to the shared strings and not to copies. Another replaced
    // string needs an entry here, one at the same place in SetUp and a higher loop bound.
    QString* all[] = {&RP, &SJ, &SL, &GG, &DH, &YML, &Shop, &Tag, &StationTag};
    for (int i = 0; i < 9; ++i) *all[i] = saved[i];
  }
  // Bound when the fixture is constructed, before SetUp runs. Through these references an
  // assignment in a test reaches the string that Stations reads.
  QString& RP = ServiceAddresses::RadioParadiseDomain;
  QString& SJ = ServiceAddresses::SmoothJazzDomain;
  QString& SL = ServiceAddresses::SmoothLoungeDomain;
  QString& GG = ServiceAddresses::GoGirlDomain;
  QString& DH = ServiceAddresses::DidgHeadRadioLabel;
  QString& YML = ServiceAddresses::YourMacLifeDomain;
  QString& Shop = ServiceAddresses::MusicShopSearchHost;
  QString& Tag = ServiceAddresses::ShopPartnerTag;
  QString& StationTag = ServiceAddresses::StationShopPartnerTag;
  QStringList saved;
};

TEST_F(StationsTest, EachStationIsKnownByItsAddressInAnyLetterCase) {
  // The flags stand in the order of the checks in the loop. The review page sets both rp and lrc,
  // so lrc narrows rp and does not exclude it.
  struct Case {
    const char* url;
    bool rp, lrc, sj, sl, gg, dh, yml;
  };
  const Case cases[] = {
      {"http://stream.PARADISE.TEST:8000/aac-128", true, false, false, false, false, false, false},
      {"HTTP://WWW.Paradise.test/content.php?name=REVIEW", true, true, false, false, false, false, false},
      {"http://www.paradise.test/modules.php?name=review", true, true, false, false, false, false, false},
      // Anything after the review page makes it an ordinary stream of the station.
      {"http://www.paradise.test/content.php?name=review&x=1", true, false, false, false, false, false, false},
      {"http://s1.jazz.test/listen", false, false, true, false, false, false, false},
      {"http://lounge.test:80", false, false, false, true, false, false, false},
      {"icy://www.girl.test/live", false, false, false, false, true, false, false},
      {"http://girl.test/live", false, false, false, false, true, false, false},
      // The bare domain after any other scheme is not the station.
      {"icy://girl.test/live", false, false, false, false, false, false, false},
      {"http://didg.radio.test/ogg", false, false, false, false, false, true, false},
      {"http://mydidg/ogg", false, false, false, false, false, false, false},
      {"http://feeds.macshow.test/show.mp3", false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    const QString url = QString::fromLatin1(c.url);
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Stations::IsRadioParadise(url), c.rp);
    EXPECT_EQ(Stations::IsRadioParadiseLRC(url), c.lrc);
    EXPECT_EQ(Stations::IsSmoothJazz(url), c.sj);
    EXPECT_EQ(Stations::IsSmoothLounge(url), c.sl);
    EXPECT_EQ(Stations::IsGoGirl(url), c.gg);
    EXPECT_EQ(Stations::IsDidgHeadRadio(url), c.dh);
    EXPECT_EQ(Stations::IsYourMacLife(url), c.yml);
  }
}

// The show is recognised by IsYourMacLife, yet its address still counts as an unknown source here,
// unlike those of the other stations tried.
TEST_F(StationsTest, UnknownSourceIsAStreamOfNoKnownStationTheShowIncluded) {
  EXPECT_TRUE(Stations::IsUnknownSource(1, QStringLiteral("http://other.test/")));
  EXPECT_TRUE(Stations::IsUnknownSource(1, QStringLiteral("http://feeds.macshow.test/a.mp3")));
  EXPECT_FALSE(Stations::IsUnknownSource(1, QStringLiteral("http://didg.x.test/")));
  EXPECT_FALSE(Stations::IsUnknownSource(1, QStringLiteral("http://jazz.test/")));
  // A library track never is, whatever its address.
  EXPECT_FALSE(Stations::IsUnknownSource(0, QStringLiteral("http://other.test/")));
  EXPECT_FALSE(Stations::IsUnknownSource(2, QString()));
  // An unset domain matches nothing rather than everything.
  SJ.clear();
  // Clearing the domain changes the shared string itself; TearDown brings it back for later tests.
  EXPECT_FALSE(Stations::IsSmoothJazz(QStringLiteral("http://any.test/")));
}

// The rules in order: a review page is its own song page, then the station's song info page, then
// a station's playlist page, then the address in urlFinal, and with none of these the result is
// empty. The row with song 4711 also has "x" as urlFinal, which shows that the station rule wins.
// Without a record the song info address is still built, with an empty id.
TEST_F(StationsTest, SongPageFollowsTheFirstRuleThatApplies) {
  struct Case {
    const char* url;
    const char* rpData;
    const char* urlFinal;
    const char* line2;
    const char* page;
  };
  const Case cases[] = {
      {"http://www.paradise.test/content.php?name=review", "", "", "",
       "http://www.paradise.test/content.php?name=review"},
      {"http://stream.paradise.test/", "<songid>4711</songid>", "x", "",
       "http://www.paradise.test/content.php?name=Music&file=songinfo&song_id=4711"},
      {"http://stream.paradise.test/", "", "", "",
       "http://www.paradise.test/content.php?name=Music&file=songinfo&song_id="},
      {"http://a.jazz.test/", "", "", "", "http://www.jazz.test/playlist"},
      {"http://a.lounge.test/", "", "", "", "http://www.lounge.test/playlist"},
      {"http://www.girl.test/", "", "", "", "http://www.girl.test/playlist"},
      {"http://other.test/", "", "", "", ""},
      // The placeholder takes the second display line, encoded; no scheme gets "http://".
      {"http://other.test/", "", "radio.test/artist/$song.artist$", "Nina Simone",
       "http://radio.test/artist/Nina%20Simone"},
      {"http://other.test/", "", "radio.test/a?$SONG.ARTIST$&b", "R&B", "http://radio.test/a?R%26B&b"},
      // "http://" anywhere counts as a scheme; so does a leading "https://" in any case.
      {"http://other.test/", "", "go.test/?to=http://radio.test", "", "go.test/?to=http://radio.test"},
      {"http://other.test/", "", "HTTPS://radio.test/now", "", "HTTPS://radio.test/now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.urlFinal);
    EXPECT_EQ(Stations::SongPage({QString::fromUtf8(c.url), QString::fromUtf8(c.rpData), QString::fromUtf8(c.urlFinal),
                                  QString::fromUtf8(c.line2)}),
              QString::fromUtf8(c.page));
  }
}

// A refused address comes back as an empty QUrl, so a caller can test the result instead of
// checking the scheme again.
TEST_F(StationsTest, OnlyWebAddressesWithAHostMayBeOpened) {
  EXPECT_EQ(Stations::OpenableAddress(QStringLiteral("http://radio.test/x")),
            QUrl(QStringLiteral("http://radio.test/x")));
  EXPECT_TRUE(Stations::OpenableAddress(QStringLiteral("HTTPS://radio.test/")).isValid());
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://", "go.test/?to=http://radio.test",
                          "smb://host/share", ""})
    EXPECT_TRUE(Stations::OpenableAddress(QString::fromLatin1(bad)).isEmpty()) << bad;
}

// One input is filled in step by step, and each new field outranks what the earlier ones gave. The
// assertions depend on this order.
TEST_F(StationsTest, ShopPathPrefersTheFoundPageThenTheStationsProductThenASearch) {
  Stations::ShopInput in{QStringLiteral("Song (Live)"), QStringLiteral("Band & Co")};
  // The artist's "&" must become %26, or it would end the keywords and begin a new parameter.
  EXPECT_EQ(Stations::ShopPath(in),
            QStringLiteral("/gp/search?ie=UTF8&keywords=Song%20%28Live%29%20Band%20%26%20Co&tag=our-20"
                           "&index=music&linkCode=ur2&camp=1789&creative=9325"));
  in.cleanTags = true;  // the remark goes with the clean-up
  EXPECT_TRUE(Stations::ShopPath(in).startsWith(QStringLiteral("/gp/search?ie=UTF8&keywords=Song%20Band%20%26%20Co&")));
  in.radioParadise = true;
  in.rpData = QStringLiteral("<asin>0</asin>");
  EXPECT_TRUE(Stations::ShopPath(in).startsWith(QStringLiteral("/gp/search?")));  // "0" is no product
  in.rpData = QStringLiteral("<asin>B000123</asin>");
  // The product link carries the station's own tag, whereas the search and the found page carry
  // the general one.
  EXPECT_EQ(Stations::ShopPath(in), QStringLiteral("/exec/obidos/redirect?tag=station-20&path=ASIN/B000123"));
  // The station flag and the product number are still set, so this shows that a found page beats
  // them.
  in.amazonURL = QStringLiteral("https://shop.test/dp/1?a=b");
  // The found address is encoded whole, which keeps its own "?" and "=" from being read as part of
  // the redirect's query.
  EXPECT_EQ(Stations::ShopPath(in),
            QStringLiteral("/gp/redirect.html?ie=UTF8&location=https%3A%2F%2Fshop.test%2Fdp%2F1%3Fa%3Db"
                           "&tag=our-20&linkCode=ur2&camp=1789&creative=390957"));
}

// There is no clean-up switch here: underscores become spaces and bracketed remarks go. The artist
// comes first, followed by the album, or by the title when the album is empty.
TEST_F(StationsTest, MusicShopSearchAlwaysCleansAndPrefersTheAlbum) {
  EXPECT_EQ(Stations::CollectorsChoiceAddress(QStringLiteral("Song"), QStringLiteral("Band_One"),
                                              QStringLiteral("Album [Deluxe]")),
            QStringLiteral("http://music.test/search?w=Band%20One%20Album"));
  EXPECT_EQ(Stations::CollectorsChoiceAddress(QStringLiteral("Song (Live)"), QStringLiteral("Band"), QString()),
            QStringLiteral("http://music.test/search?w=Song%20Band"));
}

}  // namespace
