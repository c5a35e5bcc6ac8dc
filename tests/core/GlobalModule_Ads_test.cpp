/*
 * Checks the rules that tell a station break from a song by looking at the text fields of a
 * pending track. Each test builds its tracks with the fixture's Stream helper and passes them to
 * CurrentTrackIsAd, whose second argument asks for bracketed remarks to be removed before the text
 * is searched. One rule depends on a network domain held in a global, which the fixture replaces
 * for each test and restores afterwards.
 */
#include <gtest/gtest.h>

#include "core/GlobalModule_Ads.h"
#include "core/ServiceAddresses.h"
#include "support/QtPrinters.h"

namespace {

using GlobalModule::CurrentTrackIsAd;
using GlobalModule::PendingTrackFields;

class CurrentTrackIsAdTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test may change or clear the domain without affecting the next
  // one.
  void SetUp() override {
    savedDomain_ = ServiceAddresses::RadioNetworkDomain;
    ServiceAddresses::RadioNetworkDomain = QStringLiteral("skyradio.example");
  }
  void TearDown() override { ServiceAddresses::RadioNetworkDomain = savedDomain_; }

  // Builds a track of kind 1, a stream. The album is filled by default, because a title or artist
  // with nothing else beside it already counts as a break and would hide the rule under test.
  static PendingTrackFields Stream(const char* title, const char* artist, const char* album = "Album",
                                   const char* other = "", const char* url = "") {
    // The values are matched to the members by position, so their order must follow the
    // declaration of PendingTrackFields.
    return {1,
            QString::fromUtf8(title),
            QString::fromUtf8(artist),
            QString::fromUtf8(album),
            QString::fromUtf8(other),
            QString::fromUtf8(url)};
  }

 private:
  QString savedDomain_;
};

TEST_F(CurrentTrackIsAdTest, MarkersOfStationBreaks) {
  struct Case {
    PendingTrackFields track;
    bool ad;
    const char* why;
  } cases[] = {
      {Stream("Song", "Band"), false, "an ordinary song"},
      {Stream("Song", "", ""), true, "only a title"},
      {Stream("", "Band", ""), true, "only an artist"},
      {Stream("Song", "Band", ""), false, "title and artist are enough for a song"},
      {Stream("", "", ""), false, "nothing at all"},
      {Stream("Listen on SkyRadio.Example", "Band"), true, "the network's domain"},
      {Stream("Song", "Band", "SoundPass promo"), true, "soundpass"},
      {Stream("Song", "visit WWW.station.COM now"), true, "a web address in the artist"},
      {Stream("www.station.com", "Band"), true, "a web address in the title"},
      {Stream("Song", "shop.com and www.x"), false, ".com before www."},
      {Stream("Song", "Band", "Album", "Now: Song by someone"), true, "title repeated in the note"},
      {Stream("Song", "Band", "Album", "", "http://station.example/band/page"), true, "artist in the page address"},
      {Stream("Station Network ID", "Band"), true, "network id"},
      {Stream("Song", "Band", "hot pick of the week"), true, "hot pick"},
      {Stream("Song", "JINGLE 42"), true, "a short jingle"},
      {Stream("Song", "Jingle Bells Rock"), false, "a long artist starting with Jingle"},
      {Stream("Song", "Provider"), true, "provider"},
      {Stream("Song", "Providence"), false, "not provider"},
      {Stream("Song", "Ad Council PSA"), true, "ad council"},
      {Stream("Song", "adcor media"), true, "adcor"},
      {Stream("Song", "WebEx"), true, "webex"},
      {Stream("Song", "Pub"), true, "pub"},
      {Stream("Song", "Pub Crawl"), false, "pub crawl"},
      {Stream("Song", "Public"), false, "public"},
      {Stream("Song", "Get Premium Access"), true, "premium upsell"},
      {Stream("Song", "Get Lucky"), false, "a song called get lucky"},
      {Stream("empty", "break"), true, "empty break"},
      {Stream("EMPTY", "Band"), false, "empty with a real artist"},
      {Stream("VoiceTracker 1", "voicetracker"), true, "voice tracking"},
      {Stream("VoiceTracker 1", "Band"), false, "voice tracker only in the title"},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentTrackIsAd(c.track, false), c.ad) << c.why;
}

TEST_F(CurrentTrackIsAdTest, OnlyStreamsCanBeBreaks) {
  // The artist "Jingle" would mark a stream as a break, so the change of kind below is the only
  // thing that turns the answer around.
  PendingTrackFields libraryTrack = Stream("Song", "Jingle");
  libraryTrack.iTrackKind = 0;
  EXPECT_FALSE(CurrentTrackIsAd(libraryTrack, false));
  libraryTrack.iTrackKind = 1;
  EXPECT_TRUE(CurrentTrackIsAd(libraryTrack, false));
}

// An absent field is no text to find: with an empty title, every note text used to "contain" it.
TEST_F(CurrentTrackIsAdTest, AnEmptyFieldMatchesNothing) {
  // The album is filled here and in the next check, so the rule about a lone field does not apply
  // and only the text searches can match.
  EXPECT_FALSE(CurrentTrackIsAd(Stream("", "Band", "Album", "Live from the studio"), false));
  EXPECT_FALSE(CurrentTrackIsAd(Stream("Song", "", "Album", "", "http://station.example/now"), false));
  // A search for an empty string succeeds in any text, so without a guard an unset domain would
  // turn every stream into a break.
  ServiceAddresses::RadioNetworkDomain.clear();
  EXPECT_FALSE(CurrentTrackIsAd(Stream("Song", "Band"), false));
}

// Both kinds of brackets are removed: "Song [Hot Pick]" by "Band (soundpass)" becomes "Song" by
// "Band", with no marker left. In the last check the artist is entirely in brackets, so only the
// title remains, and with an empty album that is a break.
TEST_F(CurrentTrackIsAdTest, CleanedTagsHideMarkersInRemarks) {
  const PendingTrackFields track = Stream("Song [Hot Pick]", "Band (soundpass)");
  EXPECT_TRUE(CurrentTrackIsAd(track, false));
  EXPECT_FALSE(CurrentTrackIsAd(track, true));
  // Cleaning can also leave a single field, which then reads as a station's own announcement.
  EXPECT_TRUE(CurrentTrackIsAd(Stream("Song", "(Station)", ""), true));
}

}  // namespace
