/*
 * Makes a library of a chosen size from word tables and a seeded generator, with no music files
 * read. Tracks come first, because the playlists are filled from the ids they are given; the
 * source is set on the playlists last. One generator is handed through all steps, so a draw added,
 * dropped or moved changes everything drawn after it.
 */
#include "player/LargeLibrary.h"

#include "player/Dice.h"

namespace player {

namespace {

// ArtistName walks this table in order, the mixes take their names from its first twenty words,
// and titles pick from it at random, so reordering it renames all of these.
const std::array<const char*, 50> kAdjectives = {{
    "Crimson",   "Silent",   "Golden",  "Electric", "Hollow", "Velvet", "Paper",  "Iron",   "Neon",     "Wild",
    "Northern",  "Broken",   "Bright",  "Distant",  "Quiet",  "Amber",  "Silver", "Lunar",  "Restless", "Frozen",
    "Gentle",    "Burning",  "Secret",  "Midnight", "Copper", "Glass",  "Stone",  "Lucky",  "Scarlet",  "Hidden",
    "Wandering", "Sleeping", "Rolling", "Falling",  "Rising", "Sunday", "Static", "Marble", "Ivory",    "Cobalt",
    "Dusty",     "Rusty",    "Empty",   "Open",     "Lonely", "Heavy",  "Little", "Royal",  "Savage",   "Tender",
}};
const std::array<const char*, 50> kNouns = {{
    "Harbor",  "Lanterns", "Engines", "Rivers",   "Pines",    "Atlas",   "Meridian", "Coast",   "Fields",   "Ferry",
    "Signals", "Choir",    "Static",  "District", "Bloom",    "Verse",   "Crowns",   "Wolves",  "Sparrows", "Mirrors",
    "Tides",   "Horizon",  "Circuit", "Orchard",  "Canyon",   "Lights",  "Season",   "Echoes",  "Bridges",  "Roads",
    "Shadows", "Windows",  "Gardens", "Letters",  "Streets",  "Islands", "Machines", "Thieves", "Saints",   "Giants",
    "Comets",  "Towers",   "Valleys", "Storms",   "Feathers", "Ghosts",  "Rooms",    "Waves",   "Wires",    "Stars",
}};
const std::array<const char*, 24> kGenres = {{
    "Rock",      "Pop",     "Jazz",    "Blues",  "Soul",       "Folk",   "Electronic", "Ambient",
    "Classical", "Hip-Hop", "Country", "Reggae", "Metal",      "Punk",   "Funk",       "Latin",
    "World",     "R&B",     "Indie",   "Dance",  "Soundtrack", "Gospel", "Disco",      "House",
}};
const std::array<const char*, 30> kFirstNames = {{
    "Anna",  "Ben",    "Clara", "David",  "Elif",  "Farid", "Greta", "Hugo", "Ines",   "Jonas",
    "Kaito", "Lena",   "Marek", "Nadia",  "Oskar", "Priya", "Quinn", "Rosa", "Stefan", "Tariq",
    "Ulla",  "Victor", "Wen",   "Ximena", "Yusuf", "Zoe",   "Aron",  "Bea",  "Cyril",  "Dana",
}};
const std::array<const char*, 10> kSurnames = {{
    "Lindqvist",
    "Okafor",
    "Vasquez",
    "Wren",
    "Mensah",
    "Hale",
    "Castellano",
    "Moreau",
    "Novak",
    "Tanaka",
}};

QString Word(const char* text) { return QString::fromLatin1(text); }

// A song title: two words, a third now and then; about one in twenty says "Love".
QString Title(Dice& dice) {
  QString title = dice.OneIn(20) ? QStringLiteral("Love") : Word(dice.Pick(kAdjectives));
  title += QLatin1Char(' ') + Word(dice.Pick(kNouns));
  if (dice.OneIn(4)) title += QStringLiteral(" of ") + Word(dice.Pick(kNouns));
  return title;
}

// Gives a different name for each number from zero up: the adjective changes fastest, then the
// noun, then a suffix. 0 is "Crimson Harbor", 50 is "Crimson Lanterns", and 2500, when the 50 by
// 50 pairs are used up, is "Crimson Harbor 2".
QString ArtistName(int n) {
  QString name = Word(kAdjectives[size_t(n) % kAdjectives.size()]) + QLatin1Char(' ') +
                 Word(kNouns[(size_t(n) / kAdjectives.size()) % kNouns.size()]);
  const int round = n / int(kAdjectives.size() * kNouns.size());
  return round ? name + QLatin1Char(' ') + QString::number(round + 1) : name;
}

// There are 30 × 10 = 300 combinations, so the names repeat from 300 on; the caller draws 0 to 299
// to reach them all.
QString Composer(int n) {
  return Word(kFirstNames[size_t(n) % kFirstNames.size()]) + QLatin1Char(' ') +
         Word(kSurnames[(size_t(n) / kFirstNames.size()) % kSurnames.size()]);
}

// Works through artists, their albums and the albums' tracks, and returns the new ids in order.
// All three loops test the size of `ids`, so exactly `trackCount` tracks are made, and the last
// album may be cut short. The count must not be negative, since it is converted to an unsigned
// size for the reservation.
std::vector<int> AddTracks(Library& library, int trackCount, Dice& dice) {
  const QDateTime start(QDate(2015, 1, 1), QTime(9, 0), Qt::UTC);
  std::vector<int> ids;
  ids.reserve(size_t(trackCount));
  // `album` runs on across artists, unlike `a`, which restarts for each of them.
  int artist = 0, album = 0;
  while (int(ids.size()) < trackCount) {
    const QString artistName = ArtistName(artist);
    const QString genre = Word(dice.Pick(kGenres));
    const int firstYear = dice.Between(1955, 2015);
    const int albums = dice.Between(1, 6);
    for (int a = 0; a < albums && int(ids.size()) < trackCount; ++a, ++album) {
      // Most album titles are three words, so that few albums of different artists share a title.
      QString albumTitle = Word(dice.Pick(kAdjectives)) + QLatin1Char(' ') + Word(dice.Pick(kNouns));
      if (!dice.OneIn(4)) albumTitle = Word(dice.Pick(kAdjectives)) + QLatin1Char(' ') + albumTitle;
      // The gap is drawn anew for each album, so years need not rise: a third album may be 8 years
      // after the first and the fourth only 3. The cap matters for late starts, where 2015 + 5 × 4
      // would give 2035.
      const int year = std::min(2024, firstYear + a * dice.Between(1, 4));
      const int count = dice.Between(8, 16);
      // One album in seven goes without artwork: numbers 3, 10, 17 and so on.
      const bool artwork = album % 7 != 3;
      for (int n = 1; n <= count && int(ids.size()) < trackCount; ++n) {
        Track t;
        t.name = Title(dice);
        t.artist = artistName;
        t.albumArtist = artistName;
        t.album = albumTitle;
        t.genre = genre;
        t.year = year;
        t.trackNumber = n;
        // The planned length of the album, even when the loop stops before reaching it.
        t.trackCount = count;
        t.discNumber = 1;
        t.discCount = 1;
        t.duration = dice.Between(120, 480);
        t.bitRate = 256;
        t.sampleRate = 44100;
        // 256 kbit/s is 32,000 bytes a second; the longest track, 480 seconds, gives 15,360,000,
        // well within an int before the conversion.
        t.size = qint64(t.duration * 32000);
        if (dice.OneIn(3)) t.composer = Composer(dice.Between(0, 299));
        if (dice.OneIn(4)) t.rating = dice.Between(1, 5) * 20;
        t.playedCount = dice.Between(0, 60);
        // Tracks are dated ten minutes apart in the order they are made, the first at the start
        // time itself.
        t.dateAdded = start.addSecs(qint64(ids.size()) * 600);
        t.location = QStringLiteral("/music/") + artistName + QLatin1Char('/') + albumTitle + QLatin1Char('/') +
                     QString::number(n) + QLatin1Char(' ') + t.name + QStringLiteral(".m4a");
        t.hasArtwork = artwork;
        // Shared by the tracks of one album and different for the next: 17 for album 0, 148 for
        // album 1.
        t.artworkSeed = album * 131 + 17;
        ids.push_back(library.AddTrack(std::move(t)));
      }
    }
    ++artist;
  }
  return ids;
}

// The source is not set here; MakeLargeLibrary fills it in for all playlists at the end.
Playlist Make(const QString& name, PlaylistKind kind, const std::vector<int>& tracks, const QString& parent = {}) {
  Playlist p;
  p.name = name;
  p.special = kind;
  p.parentId = parent;
  p.entries.reserve(tracks.size());
  for (int id : tracks) p.entries.push_back(PlaylistEntry{0, id});
  return p;
}

// Draws with replacement, so a track can occur more than once and `count` may exceed the number of
// ids. The empty case must return first, as the remainder by zero is undefined.
std::vector<int> Sample(const std::vector<int>& ids, int count, Dice& dice) {
  std::vector<int> picked;
  if (ids.empty()) return picked;
  for (int i = 0; i < count; ++i) picked.push_back(ids[dice.Next() % ids.size()]);
  return picked;
}

}  // namespace

Library MakeLargeLibrary(int trackCount) {
  Library library;
  Dice dice(0x1A46E5u);
  // A negative count is raised to zero here, which gives a library with playlists but no tracks.
  const std::vector<int> ids = AddTracks(library, std::max(0, trackCount), dice);
  const QString source = library.AddSource(QStringLiteral("Library"), SourceKind::Library);
  library.AddPlaylist(Make(QStringLiteral("Library"), PlaylistKind::Library, ids));
  library.AddPlaylist(Make(QStringLiteral("Music"), PlaylistKind::Music, ids));
  library.AddPlaylist(Make(QStringLiteral("Party Shuffle"), PlaylistKind::PartyShuffle, Sample(ids, 100, dice)));
  // Added before the mixes because the first five of them need its id as their parent.
  const QString folder = library.AddPlaylist(Make(QStringLiteral("Collections"), PlaylistKind::Folder, {}));
  for (int i = 0; i < 20; ++i) {
    const QString name = Word(kAdjectives[size_t(i)]) + QStringLiteral(" Mix");
    library.AddPlaylist(Make(name, PlaylistKind::None, Sample(ids, 500, dice), i < 5 ? folder : QString()));
  }
  Playlist topRated = Make(QStringLiteral("Top Rated"), PlaylistKind::None, {});
  topRated.smart = true;
  // Ratings are 20 to 100 in steps of 20 and go to one track in four, so about one track in ten
  // qualifies.
  topRated.rule = [](const Track& t) { return t.rating >= 80; };
  library.AddPlaylist(std::move(topRated));
  Playlist unplayed = Make(QStringLiteral("Never Played"), PlaylistKind::None, {});
  unplayed.smart = true;
  unplayed.rule = [](const Track& t) { return t.playedCount == 0; };
  library.AddPlaylist(std::move(unplayed));
  // Playlists() gives read-only access, so each one is looked up again by id to be changed. A
  // playlist added after this loop would not get the source.
  for (const Playlist& p : library.Playlists()) library.FindPlaylist(p.id)->sourceId = source;
  return library;
}

}  // namespace player
