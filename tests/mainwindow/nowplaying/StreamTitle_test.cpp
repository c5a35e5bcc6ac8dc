// Splitting a stream's one line into song title, artist and album, by the stations' styles.
#include <gtest/gtest.h>

#include "core/ServiceAddresses.h"
#include "mainwindow/nowplaying/StreamTitle.h"

namespace {

using StreamTitle::Song;

// Checks how a stream's single line is split into a song. ParseStreamTitle takes the song as
// reported, with the whole line in its title, and a context of stream address, smooth flag,
// previous address and previous song; it returns the split song and an outcome with the side
// effects. The helpers build addresses on a given station host and expected songs, and the tables
// pair them with reported lines. Separate tests cover web addresses, station breaks, which alone
// need a previous song, and ratings.
struct Case {
  const char* name;
  const char* reported;  // the stream title as the player reports it
  QString url;
  bool smooth;
  Song expected;
  QString storeDuration;
};

// Has no query parameters, since title, artist and duration can also be read from those and would
// hide what the splitting does.
const QString kStream = QStringLiteral("http://stream.example.net/live");

// Called inside the tests, so the station host is read while they run and not during static
// initialisation.
QString On(const QString& host) { return QStringLiteral("http://") + host + QStringLiteral("/live"); }

// The order is title, artist, album, while the reported lines usually name the artist first. The
// defaults suit a line without a rating.
Song S(const char* title, const char* artist, const char* album, const char* rating = "", bool calculated = false) {
  return Song{QString::fromUtf8(title), QString::fromUtf8(artist), QString::fromUtf8(album), QString::fromUtf8(rating),
              calculated};
}

// Several rows come in pairs that mark the edge of a rule. Decorations are removed only when both
// ends have one, so "@ Artist - Song!" keeps its "@". "HOT PICK" is dropped as a placeholder on a
// smooth station, where the remaining text becomes the artist, but is an ordinary artist
// elsewhere. When a query parameter is repeated, the first one counts.
TEST(StreamTitle, TitlesSplitByTheStationsStyles) {
  // Ratings are scaled to a hundred: 4/5 gives 80, and 9/5 would give 180 and is held at 100. A
  // divisor of zero or a word gives no rating text, yet the rating still counts as calculated.
  const Case cases[] = {
      {"three parts", "Artist - Song - Album", kStream, false, S("Song", "Artist", "Album")},
      {"two parts", "Artist - Song", kStream, false, S("Song", "Artist", "")},
      {"by with rating", "\"Song\" by \"Artist\" Rated: 4/5", kStream, false, S("Song", "Artist", "", "80", true)},
      {"rating over zero", "\"Song\" by \"Artist\" Rated: 4/0", kStream, false, S("Song", "Artist", "", "", true)},
      {"rating over a word", "\"Song\" by \"Artist\" Rated: 4/x", kStream, false, S("Song", "Artist", "", "", true)},
      {"rating clamped", "\"Song\" by \"Artist\" Rated: 9/5", kStream, false, S("Song", "Artist", "", "100", true)},
      {"quoted song and album", "Artist \"Song\" \"Album\"", kStream, false, S("Song", "Artist", "Album")},
      {"leading quote without by", "\"Song\" live", kStream, false, S("\"Song\" live", "", "")},
      {"doubled apostrophes", "Artist ''Song'' Album", kStream, false, S("Song", "Artist", "Album")},
      {"plain dash", "Artist-Song", kStream, false, S("Song", "Artist", "")},
      {"decorations", "@ Artist - Song @", kStream, false, S("Song", "Artist", "")},
      {"mixed decorations", "+ Artist - Song *", kStream, false, S("Song", "Artist", "")},
      {"half decorated", "@ Artist - Song!", kStream, false, S("Song!", "@ Artist", "")},
      {"now playing", "Station Now Playing: Artist - Song", kStream, false, S("Song", "Artist", "")},
      {"HE AAC word", "Artist - Song HE AAC", kStream, false, S("Song", "Artist", "")},
      {"HE-AAC joins words", "Artist - Big HE-AAC Song", kStream, false, S("BigSong", "Artist", "")},
      {"enhanced marker", "Artist - Song Enhanced MP3", kStream, false, S("Song", "Artist", "")},
      {"station name removed", "SWISS RADIO Jazz", kStream, false, S("Jazz", "", "")},
      {"bars", "Artist | Song | Album", kStream, false, S("Song", "Artist", "Album")},
      {"album phrase", "Artist - Song - from the \"Best\" album", kStream, false, S("Song", "Artist", "Best")},
      {"no separators", "Just a station", kStream, false, S("Just a station", "", "")},
      {"query parameters", "Station",
       QStringLiteral("http://s.example.net/play?artist=Jane%20Doe&title=Tune%C3%A9&artist=Other"), false,
       S("Tune\u00e9", "Jane Doe", "")},
      {"query duration", "Artist - Song", QStringLiteral("http://s.example.net/p?x=1&duration=239600"), false,
       S("Song", "Artist", ""), QStringLiteral("240")},
      {"query title split", "Station", QStringLiteral("http://s.example.net/p?title=Band%20-%20Tune&x=1"), false,
       S("Tune", "Band", "")},
      {"surname first", "Doe, Jane & Smith, John - Song", On(ServiceAddresses::StationHost2), false,
       S("Song", "Jane Doe & John Smith", "")},
      {"by line", "SONG TITLE by THE ARTIST", On(ServiceAddresses::StationHost3), false,
       S("Song Title", "The Artist", "")},
      {"quoted from album", "\"my song\" from 'the album'", On(ServiceAddresses::StationHost4), false,
       S("My Song", "", "The Album")},
      {"numbered track", "track 12 Tune", On(ServiceAddresses::StationHost4), false, S(" Tune", "", "")},
      {"new release title", "Artist - NEW RELEASE", kStream, true, S("", "Artist", "")},
      {"hot pick artist", "HOT PICK - Song Line", kStream, true, S("", "Song Line", "")},
      {"hot pick album", "Artist - Song - HOT PICK", kStream, true, S("Song", "Artist", "")},
      {"hot pick elsewhere", "HOT PICK - Song Line", kStream, false, S("Song Line", "HOT PICK", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no previous address or song, nothing can be carried over from an earlier title, so a
    // row depends only on its own line and address.
    const StreamTitle::Context context{c.url, c.smooth, QString(), Song{}};
    // The line goes in as the title, with artist and album empty, so whatever appears in those two
    // was found by the parser.
    const StreamTitle::Parsed parsed = StreamTitle::ParseStreamTitle(Song{QString::fromUtf8(c.reported)}, context);
    EXPECT_EQ(parsed.song.title, c.expected.title);
    EXPECT_EQ(parsed.song.artist, c.expected.artist);
    EXPECT_EQ(parsed.song.album, c.expected.album);
    EXPECT_EQ(parsed.song.rating, c.expected.rating);
    EXPECT_EQ(parsed.song.ratingCalculated, c.expected.ratingCalculated);
    // Rows that leave the duration out hold a null QString, which compares equal to an empty one.
    // The row that sets it has 239600 in its address: divided by a thousand that is 239.6, rounded
    // to 240.
    EXPECT_EQ(parsed.outcome.storeDuration, c.storeDuration);
  }
}

// A station named by its address (the player's record has it as name and album) is no
// "artist-title": cut at the address's own hyphen it showed "station.example.net:8000/stream" as
// the title over "http://addr" as the artist. An address stays whole; a hyphen outside one still
// splits.
TEST(StreamTitle, AWebAddressIsNeverCutAtItsHyphens) {
  // Used as title, album and stream address at once, the way such a station is reported. The album
  // must survive although the title is not split.
  const QString named = QStringLiteral("http://addr-station.example.net:8000/stream");
  // Unlike Case, this has a reported album, because a station named by its address sends that
  // address in both fields.
  struct AddressCase {
    const char* name;
    QString reported, reportedAlbum, url;
    Song expected;
  };
  const AddressCase cases[] = {
      {"a station named by its address", named, named, named, Song{named, QString(), named}},
      {"without a scheme", QStringLiteral("addr-station.example.net:8000/stream"), QString(), kStream,
       S("addr-station.example.net:8000/stream", "", "")},
      {"from www", QStringLiteral("www.my-radio.example.com"), QString(), kStream,
       S("www.my-radio.example.com", "", "")},
      {"a host of three parts", QStringLiteral("my-radio.example.net"), QString(), kStream,
       S("my-radio.example.net", "", "")},
      {"a host with two hyphens", QStringLiteral("https://big-city-radio.example.org/live-hd"), QString(), kStream,
       S("https://big-city-radio.example.org/live-hd", "", "")},
      {"a hyphen outside the address splits", QStringLiteral("Band-Tune http://my-radio.example.net/live"), QString(),
       kStream, S("Tune http://my-radio.example.net/live", "Band", "")},
      {"spaced dashes around an address", QStringLiteral("Jay-Z - Live on my-radio.example.net"), QString(), kStream,
       S("Live on my-radio.example.net", "Jay-Z", "")},
      {"a word with a dot is no host", QStringLiteral("Mr.Big-Tune"), QString(), kStream, S("Tune", "Mr.Big", "")},
      {"the station host that splits at hyphens", QStringLiteral("http://my-radio.example.net/live"), QString(),
       On(ServiceAddresses::StationHost1), S("http://my-radio.example.net/live", "", "")},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StreamTitle::Context context{c.url, false, QString(), Song{}};
    const StreamTitle::Parsed parsed =
        StreamTitle::ParseStreamTitle(Song{c.reported, QString(), c.reportedAlbum}, context);
    // The address rows carry no rating or duration, so only the three text fields are compared.
    EXPECT_EQ(parsed.song.title, c.expected.title);
    EXPECT_EQ(parsed.song.artist, c.expected.artist);
    EXPECT_EQ(parsed.song.album, c.expected.album);
  }
}

// A station break is not a song. On the same stream the previous song stays on show; after a
// change of stream that song belongs elsewhere, so the result has only the album "Station ID" and
// asks for no artwork.
TEST(StreamTitle, AStationBreakKeepsThePreviousSongOnTheSameStream) {
  const Song previous = S("Old Song", "Old Artist", "Old Album");
  // The previous address is the same one in capitals, which shows that streams are compared
  // without regard to letter case.
  const StreamTitle::Parsed same =
      StreamTitle::ParseStreamTitle(Song{QStringLiteral("SS - Station")}, {kStream, true, kStream.toUpper(), previous});
  // Compares the song as a whole, so the previous one must come back unaltered.
  EXPECT_EQ(same.song, previous);
  EXPECT_TRUE(same.outcome.keepPrevious);
  EXPECT_FALSE(same.outcome.noArtwork);

  // Another form of break, with three parts and the previous address on a different host. The
  // previous song is still passed in and must be ignored.
  const StreamTitle::Parsed moved =
      StreamTitle::ParseStreamTitle(Song{QStringLiteral("Station - Break - jf")},
                                    {kStream, true, QStringLiteral("http://other.example.net/"), previous});
  EXPECT_EQ(moved.song, S("", "", "Station ID"));
  EXPECT_FALSE(moved.outcome.keepPrevious);
  EXPECT_TRUE(moved.outcome.noArtwork);
}

// A number without a divisor is already out of a hundred, so 75 stays 75. For 1/3 the text has six
// significant digits, and -1/5 would be -20 and is raised to 0. With nothing after "Rated:" the
// result is empty, which keeps a missing rating apart from a rating of zero.
TEST(StreamTitle, RatingsFromTitles) {
  const struct {
    const char* title;
    const char* rating;
  } cases[] = {{"x Rated: 4/5 stars", "80"},
               {"x Rated: 75", "75"},
               {"x Rated: 1/3", "33.3333"},
               {"x Rated: -1/5", "0"},
               {"x Rated:", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(StreamTitle::RatingFromTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.rating)) << c.title;
}

}  // namespace
