/*
 * Answers the browser's questions about a library by walking playlists in order and gathering
 * tracks into plain lists. Category rows and searches both start from a playlist's resolved
 * tracks, and both read a category through the same value function, so a row's name can be
 * searched for again and find its songs. Comparisons ignore letter case throughout, and nothing
 * here changes the library. Album results are put in disc and track order, while the other track
 * lists keep the order they were read in.
 */
#include "player/LibraryQueries.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringMatcher>
#include <algorithm>
#include <unordered_map>

namespace player {

// The id is trimmed only to decide whether it is blank; the look-up gets it as given. A blank id
// falls back to the Music playlist when there is no library playlist, and the result can still be
// null.
const Playlist* ScopePlaylist(const Library& library, const QString& id) {
  if (id.trimmed().isEmpty()) return library.LibraryPlaylist() ? library.LibraryPlaylist() : library.MusicPlaylist();
  return library.FindPlaylist(id);
}

// A track listed twice in the playlist comes out twice, so counts and searches built on this see
// both.
std::vector<const Track*> PlaylistTracks(const Library& library, const Playlist& playlist) {
  std::vector<const Track*> tracks;
  tracks.reserve(playlist.entries.size());
  for (const PlaylistEntry& e : playlist.entries) {
    if (const Track* t = library.FindTrack(e.trackId)) tracks.push_back(t);
  }
  return tracks;
}

namespace {

// One table serves both directions, code to category and back, so a new category needs its row
// here as well as a case in CategoryValue.
struct CategoryName {
  Category category;
  const char16_t* code;
};
constexpr CategoryName kCategories[] = {
    {Category::Artist, u"art"},   {Category::Album, u"alm"}, {Category::Genre, u"gnr"},
    {Category::Composer, u"cmp"}, {Category::Year, u"yer"},
};

QString SongCount(int n) { return n == 1 ? QStringLiteral("1 song") : QStringLiteral("%1 songs").arg(n); }

// Who an album is by: its album artist, else its artist, else "Various Artists" when its songs
// have different artists.
struct AlbumBy {
  QString name;
  bool mixed = false;
  // The first non-empty name is kept; a later one that differs in more than letter case marks the
  // album as mixed, and nothing unmarks it.
  void Take(const Track& t) {
    const QString& by = t.albumArtist.isEmpty() ? t.artist : t.albumArtist;
    if (name.isEmpty() && !mixed) {
      name = by;
    } else if (by.compare(name, Qt::CaseInsensitive) != 0) {
      mixed = true;
    }
  }
  QString Text() const { return mixed ? QStringLiteral("Various Artists") : name; }
};

}  // namespace

std::optional<Category> CategoryFromCode(QStringView code) {
  for (const CategoryName& c : kCategories) {
    if (code.compare(QStringView(c.code), Qt::CaseInsensitive) == 0) return c.category;
  }
  return std::nullopt;
}

QString CategoryCode(Category category) {
  for (const CategoryName& c : kCategories) {
    if (c.category == category) return QString::fromUtf16(c.code);
  }
  return QString();
}

QString CategoryValue(const Track& track, Category category) {
  switch (category) {
    case Category::Artist:
      return track.artist;
    case Category::Album:
      return track.album;
    case Category::Genre:
      return track.genre;
    case Category::Composer:
      return track.composer;
    case Category::Year:
      return track.year > 0 ? QString::number(track.year) : QString();
  }
  return QString();
}

// `rows`, `counts` and `by` grow together and share positions, and `index` maps a case-folded
// value to that position. Genres "Rock", "rock", "Jazz" give two rows, "Rock" with 2 songs and
// "Jazz" with 1; the first spelling and first track stand for the row.
std::vector<CategoryRow> CategoryRows(const Library& library, const Playlist& source, Category category) {
  std::vector<CategoryRow> rows;
  std::vector<int> counts;
  std::vector<AlbumBy> by;
  QHash<QString, size_t> index;
  // Neighbouring tracks mostly share their value (an album's songs stand together), so the last
  // row found is tried before the folded look-up.
  QString lastValue;
  size_t lastRow = 0;
  for (const Track* t : PlaylistTracks(library, source)) {
    if (t->IsStream()) continue;
    const QString value = CategoryValue(*t, category);
    if (value.isEmpty()) continue;
    // The shortcut compares exactly, so a change of letter case goes through the look-up and lands
    // on the same row.
    if (rows.empty() || value != lastValue) {
      const QString key = value.toCaseFolded();
      auto it = index.constFind(key);
      if (it == index.cend()) {
        // The size is taken before the push, so it is the position the new row is about to get.
        it = index.insert(key, rows.size());
        rows.push_back(CategoryRow{value, t->id, QString()});
        counts.push_back(0);
        by.emplace_back();
      }
      lastValue = value;
      lastRow = *it;
    }
    ++counts[lastRow];
    by[lastRow].Take(*t);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].note = category == Category::Album ? by[i].Text() : SongCount(counts[i]);
  }
  return rows;
}

// The dash appears only when both parts are there; with one missing the other stands alone.
QString SongNote(const Track& track) {
  if (track.IsStream()) return track.category;
  if (track.artist.isEmpty()) return track.album;
  if (track.album.isEmpty()) return track.artist;
  return track.artist + QStringLiteral(" - ") + track.album;
}

std::optional<SearchKind> SearchKindFromCode(QStringView code) {
  static const struct {
    const char16_t* code;
    SearchKind kind;
  } kKinds[] = {
      {u"allall", SearchKind::Text},         {u"almall", SearchKind::Album},    {u"artall", SearchKind::Artist},
      {u"gnrall", SearchKind::Genre},        {u"cmpall", SearchKind::Composer}, {u"yerall", SearchKind::Year},
      {u"plsalm", SearchKind::PodcastShows},
  };
  for (const auto& k : kKinds) {
    if (code.compare(QStringView(k.code), Qt::CaseInsensitive) == 0) return k.kind;
  }
  return std::nullopt;
}

namespace {

// One word of a text search. Artist, album and composer texts repeat over many tracks and are
// shared between them (one copy per distinct text), so each copy is searched once and its answer
// kept by its address for the rest of the search; titles are searched every time.
class SearchWord {
 public:
  explicit SearchWord(const QString& word) : matcher_(word, Qt::CaseInsensitive) {}
  bool HeldBy(const Track& t) {
    if (In(t.name)) return true;
    for (const QString* field : {&t.artist.Text(), &t.albumArtist.Text(), &t.album.Text(), &t.composer.Text()}) {
      // A field shorter than the word cannot hold it, so it is passed over without taking a place
      // in the map.
      if (field->size() < matcher_.pattern().size()) continue;
      // The placeholder false is replaced at once when the address is new. Addresses stand for
      // texts only while those texts live unchanged, so a SearchWord must not outlast the search
      // it was made for.
      const auto [it, fresh] = known_.try_emplace(field->constData(), false);
      if (fresh) it->second = In(*field);
      if (it->second) return true;
    }
    return false;
  }

 private:
  bool In(const QString& field) const {
    return field.size() >= matcher_.pattern().size() && matcher_.indexIn(field) >= 0;
  }

  QStringMatcher matcher_;
  std::unordered_map<const QChar*, bool> known_;
};

// Equal disc and track numbers compare as neither before the other, which lets the stable sorts
// keep such songs in the order found.
bool SortsBefore(const Track* a, const Track* b) {
  if (a->discNumber != b->discNumber) return a->discNumber < b->discNumber;
  return a->trackNumber < b->trackNumber;
}

}  // namespace

std::vector<const Track*> Search(const Library& library, const Playlist& scope, SearchKind kind, const QString& text) {
  const std::vector<const Track*> tracks = PlaylistTracks(library, scope);
  if (kind == SearchKind::PodcastShows) return tracks;
  std::vector<const Track*> found;
  if (kind == SearchKind::Text) {
    std::vector<SearchWord> words;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
      words.emplace_back(w);
    }
    // Without this, a blank text would match every track, since all_of is true for an empty list.
    if (words.empty()) return found;
    for (const Track* t : tracks) {
      // Each word may be held by a different field: "love blue" finds a song titled "Love Me" on
      // the album "Blue". The words are taken by reference because HeldBy stores answers in them.
      if (std::all_of(words.begin(), words.end(), [t](SearchWord& w) { return w.HeldBy(*t); })) found.push_back(t);
    }
    return found;
  }
  // Text and PodcastShows have returned by now, so the final branch stands for Year alone.
  const Category category = kind == SearchKind::Album      ? Category::Album
                            : kind == SearchKind::Artist   ? Category::Artist
                            : kind == SearchKind::Genre    ? Category::Genre
                            : kind == SearchKind::Composer ? Category::Composer
                                                           : Category::Year;
  const QString wanted = text.trimmed();
  // A blank value would otherwise equal that of every track with nothing in this category.
  if (wanted.isEmpty()) return found;
  for (const Track* t : tracks) {
    if (!t->IsStream() && CategoryValue(*t, category).compare(wanted, Qt::CaseInsensitive) == 0) found.push_back(t);
  }
  if (kind == SearchKind::Album) std::stable_sort(found.begin(), found.end(), SortsBefore);
  return found;
}

// Unlike Search, the album name is compared untrimmed.
std::vector<const Track*> AlbumSongs(const Library& library, const Playlist* scope, const QString& album) {
  std::vector<const Track*> found;
  if (album.isEmpty()) return found;
  auto take = [&](const Track& t) {
    if (!t.IsStream() && t.album->compare(album, Qt::CaseInsensitive) == 0) found.push_back(&t);
  };
  if (scope) {
    for (const Track* t : PlaylistTracks(library, *scope)) take(*t);
  } else {
    for (const Track& t : library.Tracks()) take(t);
  }
  std::stable_sort(found.begin(), found.end(), SortsBefore);
  return found;
}

std::vector<const Playlist*> PlaylistsParentsFirst(const Library& library) {
  const std::vector<Playlist>& all = library.Playlists();
  std::vector<const Playlist*> ordered;
  ordered.reserve(all.size());
  QSet<QString> placed;
  std::vector<bool> done(all.size(), false);
  // Each pass places what waits for nothing unplaced; a parent that never comes (missing, or a
  // loop) lets the rest go in the last pass in library order.
  bool progress = true;
  // Each round places at least one playlist or makes the next round the last kind, so the loop
  // ends. With C inside B inside A, listed C, B, A, three passes place A, then B, then C.
  while (ordered.size() < all.size()) {
    const bool last = !progress;
    progress = false;
    for (size_t i = 0; i < all.size(); ++i) {
      if (done[i]) continue;
      const Playlist& p = all[i];
      // A parent the library cannot find holds nothing back. Ids are upper-cased on both sides so
      // that letter case cannot hide a placed parent.
      const bool ready =
          p.parentId.isEmpty() || placed.contains(p.parentId.toUpper()) || !library.FindPlaylist(p.parentId);
      if (!ready && !last) continue;
      ordered.push_back(&p);
      placed.insert(p.id.toUpper());
      done[i] = true;
      progress = true;
      if (last) break;  // one at a time, so its children can follow in the next pass
    }
  }
  return ordered;
}

}  // namespace player
