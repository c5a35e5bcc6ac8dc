// The addresses of a song's links, built as plain text: store and shop, share pages, searches.
#include <gtest/gtest.h>

#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "tunemarks/LinkManager.h"

namespace {

// Checks the LinkManager functions that turn a song and the service settings into address strings;
// the results are only compared as text and nothing is opened. The builders read global settings,
// so the fixture saves every setting named in Settings(), gives four of them known values, and
// restores the whole list after each test. Tests that need more sites set those themselves before
// they call a builder. The expected strings are written out in full, so the order of parameters
// and the exact percent encoding are part of what is checked.
class LinkAddresses : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values are stored in the order of Settings(), and TearDown takes them from the front in that
    // same order.
    for (QString* setting : Settings()) saved << *setting;
    ServiceAddresses::StoreAffiliateToken = QStringLiteral("tok");
    ServiceAddresses::MusicStoreSite = QStringLiteral("itms://store.example.com");
    // The host ends in a dot because the location is put straight after it: "shop.example." and
    // "co.uk" make "shop.example.co.uk".
    ServiceAddresses::WebShopHost = QStringLiteral("shop.example.");
    Preferences::AmazonLocation = QStringLiteral("co.uk");
  }
  void TearDown() override {
    for (QString* setting : Settings()) *setting = saved.takeFirst();
  }
  // Pointers to the globals, so that one list serves both saving and restoring. A setting changed
  // by a test of this fixture has to be listed here, or its value would leak into later tests.
  static std::vector<QString*> Settings() {
    using namespace ServiceAddresses;
    return {&StoreAffiliateToken, &MusicStoreSite,   &WebShopHost,   &Preferences::AmazonLocation,
            &SocialShareSite,     &ShortPostSite,    &BlogShareSite, &SocialSearchSite,
            &MusicSiteSearch,     &EncyclopediaSite, &WebSearchSite, &OtherWebSearchSite};
  }
  // Each song carries a shop path, since the share addresses fall back to the shop page when they
  // get an empty link.
  static TrackInfo Song(const QString& title, const QString& artist, const QString& album = QString()) {
    TrackInfo song;
    song.Title = title;
    song.Artist = artist;
    song.Album = album;
    song.AmazonURL = QStringLiteral("/gp/search?keywords=x");
    return song;
  }
  QStringList saved;
};

TEST_F(LinkAddresses, TheAffiliateParameterIsAddedOnce) {
  struct Case {
    QString address;
    QString wrapped;
  };
  // Only the parameter with our own token counts as already there: "at=tok" is left alone, while
  // "at=other" stays and "&at=tok" is added behind it.
  for (const Case& c :
       {Case{"", ""}, Case{"https://store.example.com/album/1?i=2", "https://store.example.com/album/1?i=2&at=tok"},
        Case{"https://store.example.com/album/1?i=2&at=tok", "https://store.example.com/album/1?i=2&at=tok"},
        Case{"https://store.example.com/a?at=other", "https://store.example.com/a?at=other&at=tok"},
        // No query yet: the parameter starts one.
        Case{"https://store.example.com/album/1", "https://store.example.com/album/1?at=tok"}}) {
    EXPECT_EQ(LinkManager::WrapiTunesAffiliateLink(c.address), c.wrapped) << c.address.toStdString();
  }
  // With no token set the address comes back unchanged, without an empty "at=".
  ServiceAddresses::StoreAffiliateToken.clear();
  EXPECT_EQ(LinkManager::WrapiTunesAffiliateLink("https://store.example.com/a?i=1"), "https://store.example.com/a?i=1");
}

TEST_F(LinkAddresses, StoreLinksOpenInTheChosenApplication) {
  struct Case {
    QString address;
    bool appleMusic;
    QString prepared;
  };
  // Both http and https become itms. A missing parameter is appended, "at" before "app", while an
  // "app" already present is changed where it stands: "?i=2&app=itunes" becomes "?i=2&app=music"
  // and only then gets "&at=tok".
  for (const Case& c : {
           // Nothing to open stays nothing.
           Case{"", false, ""},
           Case{"", true, ""},
           Case{"https://store.example.com/album/1?i=2", true, "itms://store.example.com/album/1?i=2&at=tok&app=music"},
           Case{"http://store.example.com/a?i=2&app=itunes", true, "itms://store.example.com/a?i=2&app=music&at=tok"},
           Case{"itms://store.example.com/a?i=2&at=tok&app=music", false,
                "itms://store.example.com/a?i=2&at=tok&app=itunes"},
       }) {
    EXPECT_EQ(LinkManager::PrepareiTunesLinks(c.address, c.appleMusic), c.prepared) << c.address.toStdString();
  }
}

TEST_F(LinkAddresses, TheStoreSearchPageIsAlwaysForTheStoreApplication) {
  for (const bool flag : {false, true}) {
    // The flags are passed as opposites, and both pairs must give the same address. Runs of blanks
    // shrink to one and outer blanks go, so "  Song   Title " is searched as "Song Title"; the "&"
    // in the artist becomes %26 and cannot end the term.
    const QString url = LinkManager::BuildiTunesSearchURL("  Song   Title ", "Artist & Co", flag, !flag);
    EXPECT_EQ(url,
              "itms://store.example.com/"
              "search?term=Song%20Title%20Artist%20%26%20Co&country=US&media=music&app=itunes&at=tok");
  }
  // The search page always names the store application, so asking for the other one is a second
  // step: preparing the address swaps "app=itunes" for "app=music" in place, and "at=tok" stays
  // last.
  EXPECT_TRUE(LinkManager::PrepareiTunesLinks(LinkManager::BuildiTunesSearchURL("a", "b", false, false), true)
                  .endsWith("&app=music&at=tok"));
}

TEST_F(LinkAddresses, TheSummaryNamesWhatIsKnown) {
  struct Case {
    TrackInfo song;
    QString summary;
  };
  // The title comes first and the album only stands in when the title is empty. Quotes appear only
  // together with an artist: "Title" alone stays bare, but with an artist it is quoted and
  // followed by "by Artist".
  for (const Case& c :
       {Case{Song("Title", "Artist", "Album"), "\"Title\" by Artist"}, Case{Song("Title", "", "Album"), "Title"},
        Case{Song("", "", "Album"), "Album"}, Case{Song("", "Artist", "Album"), "\"Album\" by Artist"},
        Case{Song("", "Artist", ""), "Artist"}, Case{Song("", "", ""), ""}}) {
    EXPECT_EQ(LinkManager::GetSummary(c.song), c.summary);
  }
}

TEST_F(LinkAddresses, ShareAddressesEncodeTheirValuesAndFillAnEmptyLinkWhereTheServiceNeedsOne) {
  ServiceAddresses::SocialShareSite = QStringLiteral("http://social.example.com");
  ServiceAddresses::ShortPostSite = QStringLiteral("http://posts.example.com");
  ServiceAddresses::BlogShareSite = QStringLiteral("http://blog.example.com");
  const TrackInfo song = Song("Hey & Ho", "Band");
  // The expected fallback link, put together from the shop host, the location and the song's own
  // path, then encoded whole because it travels as the value of a parameter.
  const QString shop = QLatin1String(QUrl::toPercentEncoding("http://shop.example.co.uk/gp/search?keywords=x"));
  EXPECT_EQ(
      LinkManager::FacebookShareURL(song, "http://s.example/x?a=1"),
      "http://social.example.com/share.php?t=%22Hey%20%26%20Ho%22%20by%20Band&u=http%3A%2F%2Fs.example%2Fx%3Fa%3D1");
  // An empty link is replaced by the song's shop page, so the shared post still leads somewhere.
  EXPECT_EQ(LinkManager::FacebookShareURL(song, ""),
            "http://social.example.com/share.php?t=%22Hey%20%26%20Ho%22%20by%20Band&u=" + shop);
  // The summary and the link share one parameter, joined by " - ". The blanks are encoded and the
  // hyphen is not.
  EXPECT_EQ(LinkManager::TwitterShareURL(song, "http://s.example/x"),
            "http://posts.example.com/home?status=%22Hey%20%26%20Ho%22%20by%20Band%20-%20http%3A%2F%2Fs.example%2Fx");
  // Twitter places an empty link as it is: the status still ends with " - ".
  EXPECT_EQ(LinkManager::TwitterShareURL(song, ""),
            "http://posts.example.com/home?status=%22Hey%20%26%20Ho%22%20by%20Band%20-%20");
  // The same fallback as for Facebook, but here the link comes before the title.
  EXPECT_EQ(LinkManager::TumblrShareURL(song, ""),
            "http://blog.example.com/share?v=3&u=" + shop + "&t=%22Hey%20%26%20Ho%22%20by%20Band");
  // The path is appended as it is, and no affiliate parameter is added to a shop address.
  EXPECT_EQ(LinkManager::BuildAmazonURL("/gp/x"), "http://shop.example.co.uk/gp/x");
}

TEST_F(LinkAddresses, SearchAddresses) {
  // Every service gets a host of its own, so an address built on the wrong setting fails the
  // comparison. All five must be set before the table below, which calls the builders while it is
  // being made.
  ServiceAddresses::SocialSearchSite = QStringLiteral("https://social.example.com");
  ServiceAddresses::MusicSiteSearch = QStringLiteral("http://music.example.com");
  ServiceAddresses::EncyclopediaSite = QStringLiteral("http://wiki.example.org");
  ServiceAddresses::WebSearchSite = QStringLiteral("http://web.example.com");
  ServiceAddresses::OtherWebSearchSite = QStringLiteral("http://other.example.com");
  struct Case {
    QString built;
    QString expected;
  };
  const TrackInfo song = Song("Song", "Artist");
  const TrackInfo noArtist = Song("Song", "");
  // Encyclopedia titles get a capital on each word and underscores for blanks, also beyond ASCII:
  // "élan" becomes "Élan", encoded as %C3%89lan. Music site searches encode even the hyphen. For
  // lyrics "Bing" picks the other search site, while "google", an empty name and an unknown one
  // use the first; a missing artist leaves an empty pair of quotes.
  for (const Case& c : {
           Case{LinkManager::WikipediaURL("two words"), "http://wiki.example.org/wiki/Two_Words"},
           Case{LinkManager::WikipediaURL("AC/DC élan"), "http://wiki.example.org/wiki/AC%2FDC_%C3%89lan"},
           Case{LinkManager::FacebookSearchURL("Sigur Rós"),
                "https://social.example.com/search/pages/?q=Sigur%20R%C3%B3s"},
           Case{LinkManager::BandcampSearchURL("a-b"), "http://music.example.com/search?q=a%2Db"},
           Case{LinkManager::LyricsSearchURL(song, "google"),
                "http://web.example.com/search?q=lyrics%20%22Artist%22%20%22Song%22"},
           Case{LinkManager::LyricsSearchURL(noArtist, ""),
                "http://web.example.com/search?q=lyrics%20%22%22%20%22Song%22"},
           Case{LinkManager::LyricsSearchURL(song, "other"),
                "http://web.example.com/search?q=lyrics%20%22Artist%22%20%22Song%22"},
           Case{LinkManager::LyricsSearchURL(song, "Bing"),
                "http://other.example.com/search?q=lyrics%20%22Artist%22%20%22Song%22"},
           Case{LinkManager::LyricsSearchURL(Song("Ça", "Björk"), "google"),
                "http://web.example.com/search?q=lyrics%20%22Bj%C3%B6rk%22%20%22%C3%87a%22"},
       }) {
    EXPECT_EQ(c.built, c.expected);
  }
}

}  // namespace
