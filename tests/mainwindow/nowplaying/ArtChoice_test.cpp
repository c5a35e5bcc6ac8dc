// The pure artwork decisions: cache keys, freshness, station badges, the placeholder's address and
// the export name.
#include <gtest/gtest.h>

#include "artwork/AlbumArt.h"
#include "mainwindow/nowplaying/artwork/ArtChoice.h"

namespace {

// A track with neither artist nor album is keyed by its own id (as its browser row is), so two of
// one title never share a picture; a stream's songs come and go under one id and keep their titles.
TEST(ArtChoice, AlbumsShareAKeyStreamsAndVideosKeyByTitleAndBareTracksByTheirId) {
  // The rows pin which parts make up the key. Kind 1 or the video flag puts the title in front, so
  // "One" becomes "OneBandLP", while kinds 0, 2 and 3 leave it out and both songs of the LP get
  // "BandLP". An album alone is enough for a key ("LP"). With neither artist nor album the id
  // takes over, even for a video; only kind 1 or an empty id falls back to the title.
  const struct {
    const char *title, *artist, *album;
    qint64 kind;
    bool video;
    const char* id;
    const char* key;  // null: the track's own key
  } cases[] = {
      {"One", "Band", "LP", 0, false, "7", "BandLP"},
      {"Two", "Band", "LP", 0, false, "8", "BandLP"},
      {"One", "Band", "LP", 2, false, "7", "BandLP"},  // a CD keeps the album key
      {"One", "Band", "LP", 3, false, "7", "BandLP"},
      {"One", "Band", "LP", 0, true, "7", "OneBandLP"},
      {"One", "Band", "LP", 1, false, "7", "OneBandLP"},
      {"Two", "Band", "LP", 1, false, "7", "TwoBandLP"},
      {"One", "", "LP", 0, false, "7", "LP"},
      {"Lonely", "", "", 0, false, "7", nullptr},
      {"Lonely", "", "", 3, false, "7", nullptr},
      {"Lonely", "", "", 0, true, "7", nullptr},
      {"Lonely", "", "", 1, false, "7", "Lonely"},  // a stream's song
      {"Lonely", "", "", 0, false, "", "Lonely"},   // no id known
  };
  for (const auto& c : cases) {
    const QString id = QString::fromUtf8(c.id);
    const QString expected = c.key ? QString::fromUtf8(c.key) : AlbumArt::OwnTrackKey(id);
    EXPECT_EQ(ArtChoice::ArtKey(QString::fromUtf8(c.title), QString::fromUtf8(c.artist), QString::fromUtf8(c.album),
                                c.kind, c.video, id),
              expected)
        << c.title << " kind " << c.kind << " id " << c.id;
  }
  // The table takes its expected value from OwnTrackKey itself, so it would still pass if every id
  // gave the same key. This line rules that out.
  EXPECT_NE(AlbumArt::OwnTrackKey("7"), AlbumArt::OwnTrackKey("8"));
}

// The last argument is an age in seconds and the second picks the limit: 12 * 3600 = 43200 when
// true, 5 * 60 = 300 when false. An age equal to the limit is still fresh; one second more is
// stale.
TEST(ArtChoice, APictureIsFreshForTwelveHoursAndAMissingOneForFiveMinutes) {
  EXPECT_FALSE(ArtChoice::IsStale(true, true, 43200));
  EXPECT_TRUE(ArtChoice::IsStale(true, true, 43201));
  // The size of the age counts, not its sign; otherwise a time stamp in the future would keep a
  // picture fresh until the clock caught up.
  EXPECT_TRUE(ArtChoice::IsStale(true, true, -43201));  // a clock set back counts the same
  EXPECT_TRUE(ArtChoice::IsStale(false, false, 10));    // no picture to show: ask again
  EXPECT_TRUE(ArtChoice::IsStale(true, false, 301));
  EXPECT_FALSE(ArtChoice::IsStale(true, false, 300));
}

// The flags outrank the title, and rp comes before sj, sj before sl, as the rows with two flags
// set show. Without a flag the title decides, and the narrower name wins: "ESPN Deportes" gets its
// own badge, not the general ESPN one. "beats 1" matches but "Beats 1 Radio" doesn't. A badge
// found by title has that title, spelled as given, for its key; no badge means both fields are
// empty.
TEST(ArtChoice, StreamsWithoutArtShowTheirStationsBadge) {
  const struct {
    const char* title;
    bool rp, sj, sl;
    const char *picture, *key;
  } cases[] = {
      {"Anything", true, true, false, "logo_rp", "rp"},
      {"Anything", false, true, true, "logo_sj", "sj"},
      {"Anything", false, false, true, "logo_sl", "sl"},
      {"BBC World Service", false, false, false, "logo_bbc", "BBC World Service"},
      {"beats 1", false, false, false, "logo_bbc", "beats 1"},
      {"Beats 1 Radio", false, false, false, "", ""},
      {"ESPN Deportes", false, false, false, "logo_espn_deportes", "ESPN Deportes"},
      {"ESPN News and Sports", false, false, false, "logo_espn", "ESPN News and Sports"},
      {"npr news - kqed san francisco", false, false, false, "logo_kqed", "npr news - kqed san francisco"},
      {"NPR News - MPR News Minnesota", false, false, false, "logo_mpr", "NPR News - MPR News Minnesota"},
      {"NPR News and Culture", false, false, false, "logo_npr", "NPR News and Culture"},
      {"PRI News and Insights", false, false, false, "logo_pri", "PRI News and Insights"},
      {"CBS Sports Radio", false, false, false, "logo_cbs_sports", "CBS Sports Radio"},
      {"Some Song", false, false, false, "", ""},
  };
  for (const auto& c : cases) {
    const ArtChoice::Logo logo = ArtChoice::StationLogo(QString::fromUtf8(c.title), c.rp, c.sj, c.sl);
    EXPECT_EQ(logo.picture, QString::fromLatin1(c.picture)) << c.title;
    EXPECT_EQ(logo.key, QString::fromUtf8(c.key)) << c.title;
  }
}

// Scheme and www are matched in capitals too, and the rest keeps its path. Just one closing slash
// goes, so "live//" ends as "live/". An address with nothing to strip, or an empty one, comes back
// unchanged.
TEST(ArtChoice, PlaceholderAddressLosesSchemeWwwAndOneSlash) {
  EXPECT_EQ(ArtChoice::ShortAddress(QStringLiteral("http://www.station.test/")), QStringLiteral("station.test"));
  EXPECT_EQ(ArtChoice::ShortAddress(QStringLiteral("HTTP://WWW.station.test/live//")),
            QStringLiteral("station.test/live/"));
  EXPECT_EQ(ArtChoice::ShortAddress(QStringLiteral("station.test")), QStringLiteral("station.test"));
  EXPECT_EQ(ArtChoice::ShortAddress(QString()), QString());
}

// With an album the name is artist and album and the title is left out; without one it is title
// and artist. A slash becomes a hyphen, since in a path it would start a new folder.
TEST(ArtChoice, ExportNamesUseTheAlbumWhenThereIsOneAndNoSlashes) {
  EXPECT_EQ(ArtChoice::ExportFileName("Song", "Band", "Album", "jpg"), QStringLiteral("Band - Album.jpg"));
  EXPECT_EQ(ArtChoice::ExportFileName("Song", "Band", "", "jpg"), QStringLiteral("Song - Band.jpg"));
  EXPECT_EQ(ArtChoice::ExportFileName("Song", "AC/DC", "", "pict"), QStringLiteral("Song - AC-DC.pict"));
  // A zero character is replaced the same way, as it would end the name early wherever a path is
  // read as a C string. It is joined in as a QChar to get it into the middle of the text.
  EXPECT_EQ(ArtChoice::ExportFileName("Song", QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "LP", "png"),
            QStringLiteral("A-B - LP.png"));
}

}  // namespace
