/*
 * Fills a Library from fixed word tables and one dice with a fixed seed. Tracks are added first,
 * and the ids the library hands back are gathered in vectors, from which the playlists are then
 * built. Draws come from the same dice one after another, so a draw added, removed or moved shifts
 * the values of later album tracks. Album titles, artwork and album ratings do not use the dice
 * but follow from a running album number.
 */
#include "player/SampleLibrary.h"

#include <array>

#include "player/Dice.h"

namespace player {

namespace {

struct ArtistInfo {
  const char* name;
  const char* genre;
  int firstYear;
  int albums;
};

// Invented artists; the genre and era shape their albums.
const std::array<ArtistInfo, 24> kArtists = {{
    {"The Paper Lanterns", "Rock", 1971, 2},  {"Mira Okafor", "Soul", 1974, 1},
    {"Copper Atlas", "Electronic", 1998, 2},  {"Helene Vasquez Trio", "Jazz", 1962, 2},
    {"Northbound Choir", "Folk", 2004, 1},    {"Glass Harbor", "Pop", 2011, 2},
    {"Rose & Thorn", "Blues", 1968, 1},       {"Quiet Engine", "Ambient", 2008, 2},
    {"Tomasz Wren", "Classical", 1985, 2},    {"Lowlight District", "Hip-Hop", 1994, 1},
    {"Amber Static", "Rock", 1989, 2},        {"Juniper Hale", "Folk", 2013, 1},
    {"Velvet Meridian", "Soul", 1979, 1},     {"Signal Bloom", "Electronic", 2016, 2},
    {"Orla Brennan", "Pop", 2002, 1},         {"The Marble Coast", "Rock", 1977, 1},
    {"Kofi Mensah Quartet", "Jazz", 1958, 2}, {"Sunday Static", "Pop", 1996, 1},
    {"Ivory Fields", "Classical", 1992, 1},   {"Night Ferry", "Electronic", 2003, 1},
    {"Delta Crowe", "Blues", 1965, 1},        {"Café Lumière", "Jazz", 2010, 2},
    {"Hollow Pines", "Ambient", 2019, 1},     {"Westside Verse", "Hip-Hop", 2007, 1},
}};

// AddAlbums steps through this table by 7, which shares no factor with 20, so each run of twenty
// albums uses every word once.
const std::array<const char*, 20> kAlbumWords1 = {{
    "Silver", "Northern", "Hidden", "Electric", "Quiet", "Golden", "Broken", "Distant", "Paper",  "Midnight",
    "Winter", "Open",     "Velvet", "Second",   "Lost",  "Bright", "Slow",   "Wild",    "Hollow", "Endless",
}};
// Stepped by 3, with 7 more after each twenty albums: album 0 is "Silver Rooms" and album 20 is
// "Silver Gardens". That twenty is written out in AddAlbums, so a new table length must be carried
// there.
const std::array<const char*, 20> kAlbumWords2 = {{
    "Rooms", "Rivers",  "Signals", "Hours",   "Tides",  "Horizons", "Letters", "Gardens", "Streets", "Echoes",
    "Maps",  "Windows", "Seasons", "Bridges", "Lights", "Stories",  "Shores",  "Engines", "Skies",   "Roads",
}};
const std::array<const char*, 24> kTitleWords1 = {{
    "Falling", "Running", "Summer",   "Blue",    "Last",      "Morning",   "Little",   "Golden",
    "Secret",  "Neon",    "Sleeping", "Burning", "Careless",  "Electric",  "Gentle",   "Heavy",
    "Late",    "Lonely",  "Simple",   "Static",  "Wandering", "Under the", "Over the", "Into the",
}};
const std::array<const char*, 24> kTitleWords2 = {{
    "Rain",  "Heart",  "Light", "Train",  "Song",   "Dream",  "River",  "Fire",    "City",  "Night", "Water", "Road",
    "Stars", "Window", "Wire",  "Garden", "Harbor", "Mirror", "Shadow", "Thunder", "Waves", "Sky",   "Line",  "Door",
}};
const std::array<const char*, 8> kComposers = {{
    "A. Lindqvist",
    "M. Okafor",
    "H. Vasquez",
    "T. Wren",
    "K. Mensah",
    "J. Hale",
    "R. Castellano",
    "E. Moreau",
}};
const std::array<const char*, 6> kComments = {{
    "Recorded live",
    "Remastered",
    "Favourite of the year",
    "Bonus track",
    "Demo version",
    "From the vinyl",
}};

// The two picks are independent and nothing filters repeats, so one of the 576 possible titles may
// come up twice, even on one album.
QString Title(Dice& dice) {
  return QString::fromUtf8(dice.Pick(kTitleWords1)) + QLatin1Char(' ') + QString::fromUtf8(dice.Pick(kTitleWords2));
}

// The arguments fill %1 to %4 as title, last word, first word and artist: for "Under the Rain",
// verse one has "where the rain begins" and verse two "the under fades away". Passing all four in
// one arg call keeps marker-like text in a title from being replaced.
QString LyricsFor(const QString& title, const QString& artist) {
  return QStringLiteral(
             "%1\n\nVerse one, where the %2 begins\nand the night keeps time for us\n\n"
             "Chorus:\n%1, %1\nsing it once again\n\nVerse two, the %3 fades away\n"
             "and morning finds us here\n\n(words and music: %4)")
      .arg(title, title.section(QLatin1Char(' '), -1).toLower(), title.section(QLatin1Char(' '), 0, 0).toLower(),
           artist);
}

// Appends ids in album and track order. MakeSampleLibrary picks tracks by their position in this
// vector, so a change of order changes its mixes.
void AddAlbums(Library& library, Dice& dice, const QDateTime& added, std::vector<int>& musicTracks) {
  int albumNumber = 0;
  for (const ArtistInfo& artist : kArtists) {
    for (int a = 0; a < artist.albums; ++a, ++albumNumber) {
      // Distinct titles for all albums: the second word shifts once the first words come round again.
      const QString album =
          QString::fromUtf8(kAlbumWords1[(albumNumber * 7) % kAlbumWords1.size()]) + QLatin1Char(' ') +
          QString::fromUtf8(kAlbumWords2[(albumNumber * 3 + albumNumber / 20 * 7) % kAlbumWords2.size()]);
      // The first album falls on firstYear, since a is 0, though the dice is still drawn. Each
      // album draws its own gap, so the years are sure to rise only while no artist has more than
      // two albums.
      const int year = artist.firstYear + a * dice.Between(2, 6);
      const int count = dice.Between(6, 8);
      const bool artwork = albumNumber % 6 != 5;  // most albums have artwork, some do not
      // Albums 1, 6, 11 and so on get 80; albums 3, 10, 17 and 24 get 60. Album 31 passes both
      // tests and gets 80, as that test comes first.
      const int albumRating = albumNumber % 5 == 1 ? 80 : (albumNumber % 7 == 3 ? 60 : 0);
      const bool composed = QString::fromUtf8(artist.genre) == QLatin1String("Classical") ||
                            QString::fromUtf8(artist.genre) == QLatin1String("Jazz");
      for (int n = 1; n <= count; ++n) {
        Track t;
        t.name = Title(dice);
        t.artist = QString::fromUtf8(artist.name);
        t.albumArtist = t.artist;
        t.album = album;
        t.genre = QString::fromUtf8(artist.genre);
        t.year = year;
        t.trackNumber = n;
        t.trackCount = count;
        t.discNumber = 1;
        t.discCount = 1;
        t.duration = dice.Between(150, 420) + dice.Between(0, 9) / 10.0;
        t.bitRate = 256;
        t.sampleRate = 44100;
        // 256 kbit/s is 32000 bytes a second, so 200.5 seconds give 6416000 bytes; change this
        // together with bitRate.
        t.size = qint64(t.duration * 32000);
        t.composer = composed ? QString::fromUtf8(dice.Pick(kComposers)) : QString();
        if (!composed && dice.OneIn(4)) t.composer = t.artist;
        // Ratings: some set by the user; on rated albums the rest follow the album's rating.
        if (dice.OneIn(3)) t.rating = dice.Between(1, 5) * 20;
        t.albumRating = albumRating;
        // A rating drawn above stays, even when it is below the album's. On an album rated 80, a
        // drawn 40 remains 40, while an unrated track gets 80 and is marked as computed, the same
        // state SetRating restores.
        if (t.rating == 0 && albumRating > 0) {
          t.rating = albumRating;
          t.ratingComputed = true;
        }
        t.playedCount = dice.Between(0, 40);
        t.playedDate = t.playedCount ? added.addDays(dice.Between(1, 300)) : QDateTime();
        t.dateAdded = added.addDays(albumNumber);
        // The track number is padded to two digits, so files sort in album order. The name goes in
        // last, so no later arg call can replace marker-like text within it.
        t.location = QStringLiteral("/home/music/%1/%2/%3 %4.m4a")
                         .arg(t.artist, album)
                         .arg(n, 2, 10, QLatin1Char('0'))
                         .arg(t.name);
        // With at most 8 tracks on an album, tracks 2 and 7 get lyrics and track 3 alone gets a
        // comment.
        if (n % 5 == 2) t.lyrics = LyricsFor(t.name, t.artist);
        if (n % 7 == 3) t.comment = QString::fromUtf8(dice.Pick(kComments));
        if (n == 1 && albumNumber % 4 == 0) {
          t.description = QStringLiteral("Opening track of %1, released in %2.").arg(album).arg(year);
        }
        t.hasArtwork = artwork;
        // The seed depends on the album alone, so its tracks share one picture. Values run from 17
        // to 4340, clear of the podcast's 7000 and the stations' 9000 and up.
        t.artworkSeed = albumNumber * 131 + 17;
        musicTracks.push_back(library.AddTrack(std::move(t)));
      }
    }
  }
}

// The slug becomes part of the stream address and is read as Latin-1, so keep it to plain
// characters that fit a URL; the other texts are UTF-8. Each title is a whole "artist - title"
// text, not a link to a library track.
struct Station {
  const char* name;
  const char* slug;
  const char* category;
  std::array<const char*, 4> titles;
};
const std::array<Station, 5> kStations = {{
    {"Lantern FM",
     "lantern",
     "Adult Contemporary",
     {{"Glass Harbor - Neon Harbor", "Orla Brennan - Gentle Light", "Sunday Static - Late Train",
       "Mira Okafor - Summer Rain"}}},
    {"Deep Current Radio",
     "deepcurrent",
     "Electronica",
     {{"Copper Atlas - Static Wire", "Signal Bloom - Into the Waves", "Night Ferry - Electric Sky",
       "Quiet Engine - Slow Harbor"}}},
    {"Blue Note Hour",
     "bluenote",
     "Jazz",
     {{"Kofi Mensah Quartet - Lonely Door", "Helene Vasquez Trio - Blue Mirror", "Café Lumière - Secret Garden",
       "Kofi Mensah Quartet - Morning Line"}}},
    {"Harbor Classics",
     "harborclassics",
     "Classical",
     {{"Tomasz Wren - Nocturne in Blue", "Ivory Fields - Winter Song", "Tomasz Wren - Little River",
       "Ivory Fields - Golden Hours"}}},
    {"Roadhouse Blues 24/7",
     "roadhouse",
     "Blues",
     {{"Delta Crowe - Heavy Thunder", "Rose & Thorn - Careless Heart", "Delta Crowe - Last Train",
       "Rose & Thorn - Burning Road"}}},
}};

std::vector<int> AddStations(Library& library) {
  std::vector<int> ids;
  int n = 0;
  for (const Station& s : kStations) {
    Track t;
    t.kind = TrackKind::Stream;
    t.name = QString::fromUtf8(s.name);
    t.genre = QString::fromUtf8(s.category);
    t.category = t.genre;
    t.location = QStringLiteral("http://radio.example.net/%1/stream").arg(QString::fromLatin1(s.slug));
    t.bitRate = 128;
    QStringList titles;
    for (const char* title : s.titles) titles << QString::fromUtf8(title);
    t.streamTitles = titles;
    t.comment = QStringLiteral("Internet radio, %1").arg(t.category);
    // Reads n before the next statement advances it: stations 0, 2 and 4 have artwork, with seeds
    // 9000, 9002 and 9004.
    t.hasArtwork = n % 2 == 0;
    t.artworkSeed = 9000 + n++;
    ids.push_back(library.AddTrack(std::move(t)));
  }
  return ids;
}

// Adds the episodes in order, without the dice. The loop bound must match the title list in the
// body, which is indexed by e - 1.
std::vector<int> AddPodcast(Library& library, const QDateTime& added) {
  std::vector<int> ids;
  for (int e = 1; e <= 6; ++e) {
    Track t;
    t.podcast = true;
    t.name = QStringLiteral("Episode %1: %2")
                 .arg(e)
                 .arg(QStringList{QStringLiteral("Why We Listen"), QStringLiteral("The Loudness War"),
                                  QStringLiteral("Vinyl Again"), QStringLiteral("Rooms That Sound"),
                                  QStringLiteral("Songs Without Words"), QStringLiteral("The Long Fade")}[e - 1]);
    t.artist = QStringLiteral("The Listening Room");
    t.album = QStringLiteral("The Listening Room");
    t.category = t.album;
    t.genre = QStringLiteral("Podcast");
    t.year = 2021;
    t.trackNumber = e;
    t.duration = 1500 + e * 120;
    t.description = QStringLiteral("In episode %1 the hosts talk about %2, with listener letters at the end.")
                        .arg(e)
                        .arg(t.name.section(QStringLiteral(": "), 1));
    t.unplayed = e >= 4;
    // Days 307 to 342 after the base date, later than the last album, which comes on day 33.
    t.dateAdded = added.addDays(300 + e * 7);
    t.location = QStringLiteral("/home/music/Podcasts/The Listening Room/Episode %1.mp3").arg(e);
    t.hasArtwork = true;
    t.artworkSeed = 7000;
    ids.push_back(library.AddTrack(std::move(t)));
  }
  return ids;
}

// A kind other than TVShow is filled in as a film, with no artist or album. The name also becomes
// the file name in the location, so it should hold no slash.
int AddVideo(Library& library, const QString& name, VideoKind kind, double duration, const QDateTime& added) {
  Track t;
  t.name = name;
  t.video = kind;
  t.artist = kind == VideoKind::TVShow ? QStringLiteral("Sound Stories") : QString();
  t.album = kind == VideoKind::TVShow ? QStringLiteral("Sound Stories, Season 1") : QString();
  t.genre = kind == VideoKind::TVShow ? QStringLiteral("Documentary") : QStringLiteral("Drama");
  t.year = 2015;
  t.duration = duration;
  t.description = QStringLiteral("A film about musicians on the road.");
  t.dateAdded = added;
  t.location = QStringLiteral("/home/music/Videos/%1.m4v").arg(name);
  return library.AddTrack(std::move(t));
}

// Only builds the playlist; the caller adds it to the library. Entries keep the order of the ids,
// and an empty parent leaves the playlist outside any folder.
Playlist Make(const QString& name, PlaylistKind kind, const QString& source, const std::vector<int>& tracks,
              const QString& parent = QString()) {
  Playlist p;
  p.name = name;
  p.special = kind;
  p.sourceId = source;
  p.parentId = parent;
  for (int id : tracks) p.entries.push_back(PlaylistEntry{0, id});
  return p;
}

}  // namespace

Library MakeSampleLibrary() {
  Library library;
  Dice dice(0x5EED2024u);
  // A fixed moment in UTC, not the current time, keeps the added and played dates the same on each
  // run and in each time zone.
  const QDateTime added(QDate(2020, 3, 1), QTime(12, 0), Qt::UTC);

  std::vector<int> music;
  AddAlbums(library, dice, added, music);
  const std::vector<int> stations = AddStations(library);
  const std::vector<int> podcast = AddPodcast(library, added);
  const int movie = AddVideo(library, QStringLiteral("The Long Road Home"), VideoKind::Movie, 5820, added);
  const int episode = AddVideo(library, QStringLiteral("Sound Stories: Pilot"), VideoKind::TVShow, 2640, added);

  const QString home = library.AddSource(QStringLiteral("Library"), SourceKind::Library);
  library.AddSource(QStringLiteral("Radio"), SourceKind::RadioTuner);

  // Walks the library's finished track list, so this must come after all the Add calls above.
  // Podcast episodes and videos are included, streams are not.
  std::vector<int> everything;
  for (const Track& t : library.Tracks()) {
    if (!t.IsStream()) everything.push_back(t.id);
  }
  library.AddPlaylist(Make(QStringLiteral("Library"), PlaylistKind::Library, home, everything));
  library.AddPlaylist(Make(QStringLiteral("Music"), PlaylistKind::Music, home, music));
  library.AddPlaylist(Make(QStringLiteral("Movies"), PlaylistKind::Movies, home, {movie}));
  library.AddPlaylist(Make(QStringLiteral("TV Shows"), PlaylistKind::TVShows, home, {episode}));
  library.AddPlaylist(Make(QStringLiteral("Podcasts"), PlaylistKind::Podcasts, home, podcast));
  library.AddPlaylist(Make(QStringLiteral("Internet Radio"), PlaylistKind::Radio, home, stations));
  // The highest position used is 160, so at least 161 music tracks are needed; 34 albums of six or
  // more tracks give 204 at the least. Shortening kArtists or the albums can make these reads run
  // past the end.
  library.AddPlaylist(Make(QStringLiteral("Party Shuffle"), PlaylistKind::PartyShuffle, home,
                           {music[3], music[40], music[77], music[120], music[160]}));

  // A folder with two mixes, and plain playlists at the top.
  const QString folder = library.AddPlaylist(Make(QStringLiteral("Mixes"), PlaylistKind::Folder, home, {}));
  std::vector<int> morning, evening, road, jazz;
  for (size_t i = 0; i < music.size(); ++i) {
    const Track* t = library.FindTrack(music[i]);
    // Position decides, not the dice: 0, 9 and 18 go to the morning, 4, 15 and 26 to the evening,
    // and 81 lands in both.
    if (i % 9 == 0) morning.push_back(t->id);
    if (i % 11 == 4) evening.push_back(t->id);
    if (t->genre == QLatin1String("Rock") && i % 2 == 0) road.push_back(t->id);
    if (t->genre == QLatin1String("Jazz")) jazz.push_back(t->id);
  }
  // Takes the id AddPlaylist returned for the folder, so the folder has to be added first.
  library.AddPlaylist(Make(QStringLiteral("Morning Mix"), PlaylistKind::None, home, morning, folder));
  library.AddPlaylist(Make(QStringLiteral("Evening Mix"), PlaylistKind::None, home, evening, folder));
  library.AddPlaylist(Make(QStringLiteral("Road Trip"), PlaylistKind::None, home, road));
  library.AddPlaylist(Make(QStringLiteral("Late Night Jazz"), PlaylistKind::None, home, jazz));
  library.AddPlaylist(Make(QStringLiteral("Empty Playlist"), PlaylistKind::None, home, {}));

  // Smart playlists follow their rules as ratings and play counts change.
  Playlist topRated = Make(QStringLiteral("Top Rated"), PlaylistKind::None, home, {});
  topRated.smart = true;
  // Ratings taken over from an album count too: unrated tracks on an album rated 80 are listed,
  // those on one rated 60 are not.
  topRated.rule = [](const Track& t) { return !t.IsStream() && !t.podcast && t.rating >= 80; };
  library.AddPlaylist(std::move(topRated));
  Playlist withLyrics = Make(QStringLiteral("Songs With Lyrics"), PlaylistKind::None, home, {});
  withLyrics.smart = true;
  // Tests the text itself, so when SetLongField fills or clears lyrics and refreshes the smart
  // playlists, the track joins or leaves.
  withLyrics.rule = [](const Track& t) { return !t.lyrics.isEmpty(); };
  library.AddPlaylist(std::move(withLyrics));
  return library;
}

}  // namespace player
