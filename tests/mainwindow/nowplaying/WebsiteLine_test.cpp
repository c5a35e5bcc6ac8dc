// The website line of a stream: the short address its station is known by.
#include <gtest/gtest.h>

#include "core/ServiceAddresses.h"
#include "mainwindow/nowplaying/WebsiteLine.h"

namespace {

TEST(WebsiteLine, AddressesAndNotesGiveTheStationsHost) {
  const struct {
    const char* name;
    const char* url;
    const char* note;
    const char* text;
  } cases[] = {
      {"host only", "http://www.jazzradio.example.com/", "", "jazzradio.example.com/"},
      {"host and port path", "http://radio.example.org:8000/stream", "", "radio.example.org:8000/stream"},
      {"playlist file", "http://www.station.example.com/listen.pls", "", ""},
      {"digits path, note names the site", "http://10.1.2.3:8000/128", "Great tunes at MySite.Example.com daily",
       "MySite.Example.com"},
      {"note capitalises the host", "http://coolfm.example.net", "Listen to CoolFM.example.net", "CoolFM.example.net"},
      {"no address words at all", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The middle field stays empty in these rows. It carries the earlier address, which matters
    // only for the relay case in the next test.
    const WebsiteLine::Result r =
        WebsiteLine::Compute({QString::fromUtf8(c.url), QString(), QString::fromUtf8(c.note)});
    EXPECT_EQ(r.text, QString::fromUtf8(c.text));
    EXPECT_EQ(r.urlFinal, QString::fromUtf8(c.url));
  }
}

// Each flag beats the host in the address: somewhere.example.com never appears in these texts. The
// flags are positional, fourth to sixth after the three strings, so a new field put before them
// would silently change what these calls mean.
TEST(WebsiteLine, StationsWithTheirOwnSitesAndTheRelayHost) {
  const QString url = QStringLiteral("http://somewhere.example.com/x");
  EXPECT_EQ(WebsiteLine::Compute({url, {}, {}, true}).text, ServiceAddresses::FeedStationWebAddress);
  EXPECT_EQ(WebsiteLine::Compute({url, {}, {}, false, true}).text, ServiceAddresses::ShowWebAddress);
  EXPECT_EQ(WebsiteLine::Compute({url, {}, {}, false, false, true}).text, ServiceAddresses::SmoothStationWebAddress);

  // An address on the relay host is not kept as the final one; the earlier address passed as the
  // second field takes its place.
  const QString relay = ServiceAddresses::RelayStreamHost + QStringLiteral("/song/12");
  const WebsiteLine::Result r = WebsiteLine::Compute({relay, QStringLiteral("http://prev.example.com/"), {}});
  EXPECT_EQ(r.urlFinal, QStringLiteral("http://prev.example.com/"));

  // No address text, but the note names the known station.
  const WebsiteLine::Result noted = WebsiteLine::Compute(
      {QStringLiteral("http://"), {}, QStringLiteral("Live from ") + ServiceAddresses::NotedStationName});
  // (then written with the note's capitals, like any other website text)
  EXPECT_EQ(noted.text.toLower(), ServiceAddresses::NotedStationWebAddress.toLower());
}

// The part after the last dot decides. "DE" passes in capitals, the single letter in "x.d" is too
// short, and "1" and "mp3" are refused, so numeric addresses and file names in a note are not
// taken for sites.
TEST(WebsiteLine, HostWords) {
  EXPECT_TRUE(WebsiteLine::LooksLikeHost(QStringLiteral("a.example.com")));
  EXPECT_TRUE(WebsiteLine::LooksLikeHost(QStringLiteral("x.DE")));
  EXPECT_FALSE(WebsiteLine::LooksLikeHost(QStringLiteral("x.d")));
  EXPECT_FALSE(WebsiteLine::LooksLikeHost(QStringLiteral("10.0.0.1")));
  EXPECT_FALSE(WebsiteLine::LooksLikeHost(QStringLiteral("file.mp3")));
  EXPECT_FALSE(WebsiteLine::LooksLikeHost(QStringLiteral("nodot")));
}

}  // namespace
