// The reference reader's copy (see ReferenceLibraryReader.h): the library types, the text pool,
// the field table and the reader as they stood, in one file.
#include "support/ReferenceLibraryReader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <optional>
#include <variant>

namespace reference_reader {

// The switch has no default, so a compiler can warn when a new kind lacks its word; a value
// outside the enumeration falls through to the empty string at the end.
QString SpecialKindWord(PlaylistKind kind) {
  switch (kind) {
    case PlaylistKind::None:
      return QString();
    case PlaylistKind::Library:
      return QStringLiteral("Library");
    case PlaylistKind::Music:
      return QStringLiteral("Music");
    case PlaylistKind::Movies:
      return QStringLiteral("Movies");
    case PlaylistKind::TVShows:
      return QStringLiteral("TV Shows");
    case PlaylistKind::Podcasts:
      return QStringLiteral("Podcasts");
    case PlaylistKind::Audiobooks:
      return QStringLiteral("Audiobooks");
    case PlaylistKind::Books:
      return QStringLiteral("Books");
    case PlaylistKind::Purchased:
      return QStringLiteral("Purchased Music");
    case PlaylistKind::PartyShuffle:
      return QStringLiteral("Party Shuffle");
    case PlaylistKind::Genius:
      return QStringLiteral("Genius");
    case PlaylistKind::ITunesU:
      return QStringLiteral("iTunes U");
    case PlaylistKind::Folder:
      return QStringLiteral("folder");
    case PlaylistKind::Radio:
      return QStringLiteral("Radio");
  }
  return QString();
}

Track* Library::FindTrack(int id) {
  // The index holds positions in tracks_, not pointers, so it stays right when the container
  // grows. A pointer handed out here does not have that property: take it anew after AddTrack.
  const auto it = trackIndex_.constFind(id);
  return it == trackIndex_.cend() ? nullptr : &tracks_[*it];
}

const Track* Library::FindTrack(int id) const { return const_cast<Library*>(this)->FindTrack(id); }

Track* Library::FindTrack(const QString& id) {
  // Track ids are short decimal numbers; persistent ids are 16 hex digits.
  bool numeric = false;
  // Nine digits fit an int, so the conversion cannot overflow. "1234" is looked up as a track id
  // alone, while "0000000000001234" is too long for that and goes to the persistent ids although
  // it holds only digits.
  const int n = id.trimmed().size() <= 9 ? id.trimmed().toInt(&numeric) : 0;
  if (numeric) return FindTrack(n);
  const auto it = persistentIndex_.constFind(id.trimmed().toUpper());
  return it == persistentIndex_.cend() ? nullptr : &tracks_[*it];
}

Playlist* Library::FindPlaylist(const QString& id) {
  // The lookup trims and upper-cases what it is given, but the index keeps ids as AddPlaylist got
  // them, so they must be stored in upper case. NewPersistentId and the reader both deliver them
  // so.
  const auto it = playlistIndex_.constFind(id.trimmed().toUpper());
  return it == playlistIndex_.cend() ? nullptr : &playlists_[*it];
}

const Playlist* Library::FindPlaylist(const QString& id) const { return const_cast<Library*>(this)->FindPlaylist(id); }

const Source* Library::FindSource(const QString& id) const {
  for (const Source& s : sources_) {
    // Unlike the playlist lookup, this compares exactly: case and surrounding spaces count.
    if (s.id == id) return &s;
  }
  return nullptr;
}

const Playlist* Library::LibraryPlaylist() const {
  for (const Playlist& p : playlists_) {
    if (p.special == PlaylistKind::Library) return &p;
  }
  return nullptr;
}

const Playlist* Library::MusicPlaylist() const {
  for (const Playlist& p : playlists_) {
    if (p.special == PlaylistKind::Music) return &p;
  }
  // A library without a Music playlist answers with its library playlist, and with null when that
  // is missing too.
  return LibraryPlaylist();
}

QString Library::NewPersistentId() {
  // A fixed odd multiplier scatters consecutive numbers over the whole 64-bit range.
  const quint64 value = (nextPersistent_++ * 0x9E3779B97F4A7C15ULL) ^ 0x5A17C0DE00000000ULL;
  // Multiplying by an odd number and the exclusive-or can both be undone in 64 bits, so different
  // counter values give different ids. Padding to 16 digits and upper case match the form the
  // lookups expect.
  return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0')).toUpper();
}

int Library::AddTrack(Track track) {
  // A wanted id is kept when it is positive and free; otherwise the next free number is taken. The
  // caller must therefore use the returned id, not the one it passed in.
  if (track.id <= 0 || trackIndex_.contains(track.id)) {
    while (trackIndex_.contains(nextTrackId_)) ++nextTrackId_;
    track.id = nextTrackId_++;
  }
  if (track.persistentId.isEmpty()) track.persistentId = NewPersistentId();
  // Both indexes take the size before the push, which is the position the new track is about to
  // get.
  trackIndex_.insert(track.id, tracks_.size());
  persistentIndex_.insert(track.persistentId, tracks_.size());
  tracks_.push_back(std::move(track));
  return tracks_.back().id;
}

QString Library::AddSource(const QString& name, SourceKind kind) {
  sources_.push_back(Source{NewPersistentId(), name, kind});
  return sources_.back().id;
}

QString Library::AddPlaylist(Playlist playlist) {
  if (playlist.id.isEmpty()) playlist.id = NewPersistentId();
  for (PlaylistEntry& e : playlist.entries) {
    // An entry id of 0 means not numbered yet; ids that are already set are kept.
    if (e.entryId == 0) e.entryId = nextEntryId_++;
  }
  playlistIndex_.insert(playlist.id, playlists_.size());
  playlists_.push_back(std::move(playlist));
  // The argument has been moved from, so the id and the kind are read back from the stored
  // playlist.
  const QString id = playlists_.back().id;
  const bool folder = playlists_.back().special == PlaylistKind::Folder;
  // This goes over every smart playlist with a rule, the new one included. One without a rule
  // keeps the entries it came with.
  if (playlists_.back().smart && playlists_.back().rule) RefreshSmartPlaylists();
  // A folder read before its contents fills as they arrive; one read after them fills now.
  if (folder) RefreshFolder(id, 0);
  // Raises the revision and passes the new entries up to the parent folder. If the parent is not
  // in the library yet, nothing happens there, and the folder collects them when it is added
  // itself.
  Touch(*FindPlaylist(id));
  return id;
}

int Library::AppendEntry(const QString& playlistId, int trackId) {
  Playlist* p = FindPlaylist(playlistId);
  // Smart playlists and folders compute their entries, so a hand-added one would be lost at the
  // next refresh. The 0 returned here is no entry id, as numbering treats 0 as unset.
  if (!p || p->smart || p->special == PlaylistKind::Folder || !FindTrack(trackId)) return 0;
  p->entries.push_back(PlaylistEntry{nextEntryId_++, trackId});
  Touch(*p);
  return p->entries.back().entryId;
}

void Library::RefreshSmartPlaylists() {
  for (Playlist& p : playlists_) {
    if (!p.smart || !p.rule) continue;
    std::vector<PlaylistEntry> fresh;
    // Keep entry ids stable for tracks that stay in the playlist.
    QHash<int, int> oldEntry;
    // Track id to entry id, as the list stood before. A track new to the list finds 0 here and
    // gets a fresh number below.
    for (const PlaylistEntry& e : p.entries) oldEntry.insert(e.trackId, e.entryId);
    for (const Track& t : tracks_) {
      if (!p.rule(t)) continue;
      const int entryId = oldEntry.value(t.id, 0);
      fresh.push_back(PlaylistEntry{entryId ? entryId : nextEntryId_++, t.id});
    }
    // The lists are compared first so that an unchanged playlist keeps its revision and its parent
    // folders are not rebuilt for nothing.
    const bool changed =
        fresh.size() != p.entries.size() ||
        !std::equal(fresh.begin(), fresh.end(), p.entries.begin(), [](const PlaylistEntry& a, const PlaylistEntry& b) {
          return a.entryId == b.entryId && a.trackId == b.trackId;
        });
    if (changed) {
      p.entries = std::move(fresh);
      Touch(p);
    }
  }
}

bool Library::ReplaceEntries(const QString& playlistId, const std::vector<int>& trackIds) {
  Playlist* p = FindPlaylist(playlistId);
  // Only plain playlists may be replaced; this is stricter than AppendEntry, which also accepts
  // special kinds other than folders.
  if (!p || p->smart || p->special != PlaylistKind::None) return false;
  p->entries.clear();
  for (int id : trackIds) {
    // Unknown tracks are dropped silently and a repeated one is kept twice. Every entry gets a new
    // id, even for a track that was in the list before.
    if (FindTrack(id)) p->entries.push_back(PlaylistEntry{nextEntryId_++, id});
  }
  Touch(*p);
  return true;
}

Playlist* Library::FindPlainPlaylistByName(const QString& name) {
  for (Playlist& p : playlists_) {
    // Names need not be unique: the first plain playlist that matches, whatever its case, is
    // taken.
    if (!p.smart && p.special == PlaylistKind::None && p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  }
  return nullptr;
}

// Must follow every change to a playlist's entries: the revision marks the change, and the parent
// folder's merged list is built again from its children.
void Library::Touch(Playlist& playlist) {
  ++playlist.revision;
  if (!playlist.parentId.isEmpty()) RefreshFolder(playlist.parentId, 1);
}

// Rebuilds a folder's entries as the union of its direct children's, then goes up to its own
// parent. Subfolders count as children, so their tracks arrive through their own merged entries.
// An unknown id or a playlist that is no folder is ignored.
void Library::RefreshFolder(const QString& folderId, int depth) {
  Playlist* folder = FindPlaylist(folderId);
  // The depth bound stops a chain of parents that loops back on itself.
  if (!folder || folder->special != PlaylistKind::Folder || depth > int(playlists_.size())) return;
  QHash<int, int> oldEntry;
  for (const PlaylistEntry& e : folder->entries) oldEntry.insert(e.trackId, e.entryId);
  std::vector<PlaylistEntry> fresh;
  QSet<int> seen;
  for (const Playlist& child : playlists_) {
    if (&child == folder || child.parentId.compare(folder->id, Qt::CaseInsensitive) != 0) continue;
    for (const PlaylistEntry& e : child.entries) {
      // A track in several children is listed once, at its first place: children holding 1, 2 and
      // 2, 3 give 1, 2, 3.
      if (seen.contains(e.trackId)) continue;
      seen.insert(e.trackId);
      const int entryId = oldEntry.value(e.trackId, 0);
      fresh.push_back(PlaylistEntry{entryId ? entryId : nextEntryId_++, e.trackId});
    }
  }
  const bool same =
      fresh.size() == folder->entries.size() && std::equal(fresh.begin(), fresh.end(), folder->entries.begin(),
                                                           [](const PlaylistEntry& a, const PlaylistEntry& b) {
                                                             return a.entryId == b.entryId && a.trackId == b.trackId;
                                                           });
  // An unchanged list ends the climb here, so folders further up keep their revision.
  if (same) return;
  folder->entries = std::move(fresh);
  // The revision is raised here rather than through Touch, because Touch would start the depth at
  // 1 again and the bound on looping parents would have no effect.
  ++folder->revision;
  if (!folder->parentId.isEmpty()) RefreshFolder(folder->parentId, depth + 1);
}

}  // namespace reference_reader

namespace reference_reader {
// Keeps one copy of each distinct text, so that thousands of tracks by one artist share a single
// buffer through QString's implicit sharing. Texts stay for the pool's lifetime; nothing removes
// them.
class StringPool {
 public:
  // The pool's copy of `text` (which becomes the pool's copy when it is new).
  QString Share(const QString& text);
  qsizetype Size() const { return texts_.size(); }

 private:
  QSet<QString> texts_;
};

QString StringPool::Share(const QString& text) {
  if (text.isEmpty()) return text;
  // Returns the stored string and not the equal argument, so the caller's own buffer can be freed.
  if (const auto it = texts_.constFind(text); it != texts_.cend()) return *it;
  // A text read from a file may hold spare room for more; the copy kept for good does not.
  QString kept = text;
  kept.squeeze();
  texts_.insert(kept);
  return kept;
}
}  // namespace reference_reader

namespace reference_reader::LibraryXmlFields {

// Seconds kept as a double, written as whole milliseconds.
struct Milliseconds {
  // The wrapper gives these members a type of their own in the variant, by which ApplyField knows
  // to divide by 1000.
  double Track::*member;
};

using Member = std::variant<QString Track::*, int Track::*, qint64 Track::*, bool Track::*, QDateTime Track::*,
                            QStringList Track::*, Milliseconds>;

// Ties a key of the file to the Track member it fills; the member pointer's type decides how the
// value is converted.
struct Field {
  const char* key;
  Member member;
};

// ReadTrack looks here before its own special keys, so a key listed here never reaches those
// branches. Keys must match the file exactly, case included. A new plain field needs only a line
// here, provided its type is one the variant knows.
inline const Field kTrackFields[] = {
    {"Name", &Track::name},
    {"Artist", &Track::artist},
    {"Album Artist", &Track::albumArtist},
    {"Album", &Track::album},
    {"Composer", &Track::composer},
    {"Genre", &Track::genre},
    {"Grouping", &Track::grouping},
    {"Year", &Track::year},
    {"Track Number", &Track::trackNumber},
    {"Track Count", &Track::trackCount},
    {"Disc Number", &Track::discNumber},
    {"Disc Count", &Track::discCount},
    {"Compilation", &Track::compilation},
    {"Total Time", Milliseconds{&Track::duration}},
    {"Start Time", Milliseconds{&Track::start}},
    {"Stop Time", Milliseconds{&Track::finish}},
    {"Bit Rate", &Track::bitRate},
    {"Sample Rate", &Track::sampleRate},
    {"Size", &Track::size},
    {"Rating", &Track::rating},
    {"Rating Computed", &Track::ratingComputed},
    {"Album Rating", &Track::albumRating},
    {"Album Rating Computed", &Track::albumRatingComputed},
    {"Play Count", &Track::playedCount},
    {"Play Date UTC", &Track::playedDate},
    {"Skip Count", &Track::skippedCount},
    {"Date Added", &Track::dateAdded},
    {"Unplayed", &Track::unplayed},
    {"Podcast", &Track::podcast},
    {"Comments", &Track::comment},
    {"Lyrics", &Track::lyrics},
    {"Description", &Track::description},
    {"Category", &Track::category},
    {"Stream Titles", &Track::streamTitles},
    {"Artwork Seed", &Track::artworkSeed},
};

// Playlist kinds by the Boolean key that marks them, and by the number some files give instead.
struct KindKey {
  const char* key;
  PlaylistKind kind;
};
// Each key matches at most one line, so the order here does not matter; which mark wins is settled
// in ReadPlaylist by the order in the file, with "Master" above the rest.
inline const KindKey kPlaylistKindKeys[] = {
    {"Master", PlaylistKind::Library},
    {"Music", PlaylistKind::Music},
    {"Movies", PlaylistKind::Movies},
    {"TV Shows", PlaylistKind::TVShows},
    {"Podcasts", PlaylistKind::Podcasts},
    {"Audiobooks", PlaylistKind::Audiobooks},
    {"Books", PlaylistKind::Books},
    {"Purchased Music", PlaylistKind::Purchased},
    {"Party Shuffle", PlaylistKind::PartyShuffle},
    {"Genius", PlaylistKind::Genius},
    {"iTunesU", PlaylistKind::ITunesU},
    {"Folder", PlaylistKind::Folder},
    {"Internet Radio", PlaylistKind::Radio},
};
struct KindNumber {
  int number;
  PlaylistKind kind;
};
// Used only when no Boolean key has marked the playlist; a number not listed leaves it plain.
inline const KindNumber kDistinguishedKinds[] = {
    {2, PlaylistKind::Movies},        {3, PlaylistKind::TVShows},   {4, PlaylistKind::Music},
    {5, PlaylistKind::Audiobooks},    {10, PlaylistKind::Podcasts}, {19, PlaylistKind::Purchased},
    {22, PlaylistKind::PartyShuffle}, {26, PlaylistKind::Genius},   {31, PlaylistKind::ITunesU},
};

// Track types as the file names them.
struct TypeName {
  const char* name;
  TrackKind kind;
};
// A type not listed here leaves the track a plain file.
inline const TypeName kTrackTypes[] = {
    {"File", TrackKind::File},
    {"URL", TrackKind::Stream},
    {"Remote", TrackKind::Shared},
    {"Audio CD", TrackKind::AudioCD},
};

// These keys count only when their value is true.
struct VideoKey {
  const char* key;
  VideoKind kind;
};
inline const VideoKey kVideoKeys[] = {
    {"Movie", VideoKind::Movie},
    {"TV Show", VideoKind::TVShow},
    {"Music Video", VideoKind::MusicVideo},
};

}  // namespace reference_reader::LibraryXmlFields

namespace reference_reader {

namespace {

using LibraryXmlFields::Field;
using LibraryXmlFields::kDistinguishedKinds;
using LibraryXmlFields::KindKey;
using LibraryXmlFields::KindNumber;
using LibraryXmlFields::kPlaylistKindKeys;
using LibraryXmlFields::kTrackFields;
using LibraryXmlFields::kTrackTypes;
using LibraryXmlFields::kVideoKeys;
using LibraryXmlFields::Member;
using LibraryXmlFields::TypeName;
using LibraryXmlFields::VideoKey;

// One value of the property list: its element name ("string", "integer", "true", "array" ...), its
// text, and for an array the strings it holds.
struct Value {
  // The text of a dictionary or an array stays empty, and so does that of an empty element such as
  // true, whose meaning lies in its name.
  QString type;
  QString text;
  QStringList items;
  bool IsTrue() const { return type == QLatin1String("true"); }
  std::optional<qint64> Integer() const {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // Both the element name and the text must fit: a string element holding "5" gives nothing, and
    // neither does an integer element holding "5x".
    return type == QLatin1String("integer") && ok ? std::optional<qint64>(n) : std::nullopt;
  }
};

// A track as read, still under the file's own id. Build turns that into a library id, which may
// differ when the file uses an id twice.
struct FileTrack {
  Track track;
  qint64 fileId = 0;
  bool hasSeed = false;
};

// A playlist as read: its ids and items are still the file's, and Build resolves them once all
// tracks and playlists are known, so their order in the file does not matter.
struct FilePlaylist {
  Playlist playlist;
  QString fileId, fileParent;
  std::vector<qint64> items;
};

// Persistent ids travel inside packed arguments, so only plain hex digits are kept.
bool IsPersistentId(const QString& id) {
  // Compiled once, on first use. An empty id fails, as does one of 17 digits or one with a space
  // or separator in it.
  static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
  return kHex.match(id).hasMatch();
}

// The same look for every track of an album when the file says nothing of it.
int AlbumSeed(const Track& t) {
  quint32 hash = 2166136261u;
  // The slash keeps artist and album apart, so "AB" with "C" and "A" with "BC" hash different
  // texts. The mask below clears the top bit, which keeps the seed from being negative.
  for (const QChar c : t.albumArtist + QLatin1Char('/') + t.album) hash = (hash ^ c.unicode()) * 16777619u;
  return int(hash & 0x7FFFFFFF);
}

// Reads the property list in one forward pass, then builds the library from what it gathered. Each
// reading method is entered with the parser on a value's start element and must leave it at that
// element's end, or the next NextPair would read from inside the value. Errors are not thrown:
// they are kept as a state that each loop checks through Failed().
class Reader {
 public:
  explicit Reader(QIODevice& device) : xml_(&device) {}
  LibraryFileResult Run();

 private:
  bool Failed() const { return xml_.hasError() || !structure_.isEmpty(); }
  void Structure(const QString& why) {
    // The first reason is kept, as later ones tend to follow from it.
    if (structure_.isEmpty()) structure_ = why;
  }
  bool NextPair(QString& key);  // in a dict: reads a key and moves to its value's start
  Value ReadValue();
  void ReadTracks();
  void ReadTrack(const QString& dictKey);
  void ReadPlaylists();
  void ReadPlaylist();
  std::vector<qint64> ReadItems();
  Library Build();

  QXmlStreamReader xml_;
  QString structure_;
  std::vector<FileTrack> tracks_;
  std::vector<FilePlaylist> playlists_;
  QStringList warnings_;
  StringPool pool_;
};

// False means either the end of the dictionary or a failure, which the caller tells apart with
// Failed(). After true, the caller must consume the value whole, even when it has no use for it.
bool Reader::NextPair(QString& key) {
  if (!xml_.readNextStartElement()) return false;
  if (xml_.name() != QLatin1String("key")) {
    Structure(QStringLiteral("a dictionary holds <%1> where a key belongs").arg(xml_.name()));
    return false;
  }
  // An element inside the key makes the parser raise an error, which the next line catches.
  key = xml_.readElementText();
  if (Failed()) return false;
  if (!xml_.readNextStartElement()) {
    Structure(QStringLiteral("the key \"%1\" has no value").arg(key));
    return false;
  }
  return true;
}

Value Reader::ReadValue() {
  Value v;
  v.type = xml_.name().toString();
  if (v.type == QLatin1String("array")) {
    // Only direct strings are kept; other elements are skipped whole, so a nested array does not
    // mix its strings in.
    while (xml_.readNextStartElement()) {
      if (xml_.name() == QLatin1String("string")) {
        v.items << xml_.readElementText();
      } else {
        xml_.skipCurrentElement();
      }
    }
  } else if (v.type == QLatin1String("dict")) {
    xml_.skipCurrentElement();
  } else {
    v.text = xml_.readElementText();
  }
  return v;
}

void Reader::ReadTracks() {
  QString key;
  while (!Failed() && NextPair(key)) {
    if (xml_.name() == QLatin1String("dict")) {
      // The dictionary's key goes along as a substitute for a track that gives no id inside.
      ReadTrack(key);
    } else {
      xml_.skipCurrentElement();
    }
  }
}

// The fields whose texts repeat over many tracks.
bool Repeats(QString Track::*m) {
  return m == &Track::artist || m == &Track::albumArtist || m == &Track::album || m == &Track::composer ||
         m == &Track::genre || m == &Track::grouping || m == &Track::category;
}

// Converts a value by the type of the member it goes to. Text, numbers, dates and times that do
// not fit leave the member as it was; a Boolean or a list is assigned whatever came.
void ApplyField(Track& t, const Member& member, const Value& v, StringPool& pool) {
  std::visit(
      [&](auto m) {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, QString Track::*>) {
          if (v.type == QLatin1String("string")) t.*m = Repeats(m) ? pool.Share(v.text) : v.text;
        } else if constexpr (std::is_same_v<M, int Track::*>) {
          // A number beyond the range of int is ignored rather than cut to its low bits.
          if (const auto n = v.Integer(); n && *n >= INT_MIN && *n <= INT_MAX) t.*m = int(*n);
        } else if constexpr (std::is_same_v<M, qint64 Track::*>) {
          if (const auto n = v.Integer()) t.*m = *n;
        } else if constexpr (std::is_same_v<M, bool Track::*>) {
          // Anything but a true element sets the member to false.
          t.*m = v.IsTrue();
        } else if constexpr (std::is_same_v<M, QDateTime Track::*>) {
          const QDateTime when = QDateTime::fromString(v.text.trimmed(), Qt::ISODate);
          if (v.type == QLatin1String("date") && when.isValid()) t.*m = when;
        } else if constexpr (std::is_same_v<M, QStringList Track::*>) {
          // A value that is no array has no items, so it empties the list.
          t.*m = v.items;
        } else {
          bool ok = false;
          const double ms = v.text.trimmed().toDouble(&ok);
          // The element name is not asked for, so "215000" gives 215 seconds as an integer, a real
          // or a string. Negative, NaN and huge numbers are refused.
          if (ok && ms >= 0 && ms < 1e12) t.*(m.member) = ms / 1000.0;
        }
      },
      member);
}

void Reader::ReadTrack(const QString& dictKey) {
  // Built once and shared by every track; the pointers stay valid because kTrackFields lives as
  // long as the program.
  static const QHash<QString, const Field*> kFields = [] {
    QHash<QString, const Field*> fields;
    for (const Field& f : kTrackFields) fields.insert(QString::fromLatin1(f.key), &f);
    return fields;
  }();
  FileTrack file;
  Track& t = file.track;
  QString type;
  QString key;
  while (!Failed() && NextPair(key)) {
    // Read before the key is looked at, so that an unknown key's value is consumed as well.
    const Value v = ReadValue();
    if (const Field* field = kFields.value(key)) {
      ApplyField(t, field->member, v, pool_);
      file.hasSeed = file.hasSeed || key == QLatin1String("Artwork Seed");
    } else if (key == QLatin1String("Track ID")) {
      file.fileId = v.Integer().value_or(0);
    } else if (key == QLatin1String("Persistent ID")) {
      // An id in another form is dropped here, and AddTrack makes a new one for the track.
      if (IsPersistentId(v.text)) t.persistentId = v.text.toUpper();
    } else if (key == QLatin1String("Track Type")) {
      type = v.text;
    } else if (key == QLatin1String("Location")) {
      t.location = v.text.startsWith(QLatin1String("file:")) ? QUrl(v.text).toLocalFile() : v.text;
    } else if (key == QLatin1String("Disabled")) {
      t.enabled = !v.IsTrue();
    } else if (key == QLatin1String("Artwork Count")) {
      t.hasArtwork = v.Integer().value_or(0) > 0;
    } else {
      for (const VideoKey& video : kVideoKeys) {
        if (key == QLatin1String(video.key) && v.IsTrue()) t.video = video.kind;
      }
    }
  }
  if (Failed()) return;
  // An id that is absent or no integer is replaced by the dictionary's key. A key that is no
  // number converts to 0 and the track is left out below.
  if (file.fileId <= 0) file.fileId = dictKey.toLongLong();
  // The upper limit is there because Build narrows the id to int.
  if (file.fileId <= 0 || file.fileId > INT_MAX) {
    warnings_ << QStringLiteral("a track without a usable id (\"%1\") was left out").arg(dictKey);
    return;
  }
  const bool web = t.location.startsWith(QLatin1String("http:")) || t.location.startsWith(QLatin1String("https:"));
  // Without a stated type, a web address makes the track a stream. A known type overrides this in
  // the loop below, so "File" with an http location stays a file.
  t.kind = type.isEmpty() && web ? TrackKind::Stream : TrackKind::File;
  for (const TypeName& name : kTrackTypes) {
    if (type == QLatin1String(name.name)) t.kind = name.kind;
  }
  // Waits until the whole dictionary is read, because the album and its artist may come after the
  // artwork count. A seed given by the file wins.
  if (t.hasArtwork && !file.hasSeed) t.artworkSeed = AlbumSeed(t);
  tracks_.push_back(std::move(file));
}

std::vector<qint64> Reader::ReadItems() {
  std::vector<qint64> items;
  while (!Failed() && xml_.readNextStartElement()) {
    if (xml_.name() != QLatin1String("dict")) {
      xml_.skipCurrentElement();
      continue;
    }
    QString key;
    while (!Failed() && NextPair(key)) {
      const Value v = ReadValue();
      // An id that is no integer is kept as 0. No track has that id, since ReadTrack refuses it,
      // so Build counts the item among the missing.
      if (key == QLatin1String("Track ID")) items.push_back(v.Integer().value_or(0));
    }
  }
  return items;
}

void Reader::ReadPlaylists() {
  while (!Failed() && xml_.readNextStartElement()) {
    if (xml_.name() == QLatin1String("dict")) {
      ReadPlaylist();
    } else {
      xml_.skipCurrentElement();
    }
  }
}

void Reader::ReadPlaylist() {
  FilePlaylist file;
  Playlist& p = file.playlist;
  p.name = QStringLiteral("Untitled Playlist");
  bool master = false;
  std::optional<PlaylistKind> marked, numbered;
  QString key;
  while (!Failed() && NextPair(key)) {
    // Taken before ReadValue, which skips dictionaries inside an array and would lose every item.
    if (key == QLatin1String("Playlist Items") && xml_.name() == QLatin1String("array")) {
      file.items = ReadItems();
      continue;
    }
    const Value v = ReadValue();
    if (key == QLatin1String("Name")) {
      p.name = v.text;
    } else if (key == QLatin1String("Playlist Persistent ID")) {
      file.fileId = v.text.trimmed().toUpper();
    } else if (key == QLatin1String("Parent Persistent ID")) {
      file.fileParent = v.text.trimmed().toUpper();
    } else if (key == QLatin1String("Visible")) {
      p.visible = v.IsTrue();
    } else if (key == QLatin1String("Smart Info") || key == QLatin1String("Smart Criteria") ||
               (key == QLatin1String("Smart") && v.IsTrue())) {
      // Only the flag is set, not a rule, so the library leaves the entries listed in the file
      // alone.
      p.smart = true;
    } else if (key == QLatin1String("Distinguished Kind")) {
      for (const KindNumber& k : kDistinguishedKinds) {
        // A value that is no integer equals none of the numbers.
        if (v.Integer() == k.number) numbered = k.kind;
      }
    } else if (v.IsTrue()) {
      for (const KindKey& k : kPlaylistKindKeys) {
        if (key != QLatin1String(k.key)) continue;
        // Noted apart from the other marks, because "Master" must win even when another mark came
        // before it.
        if (k.kind == PlaylistKind::Library) master = true;
        if (!marked) marked = k.kind;
      }
    }
  }
  if (Failed()) return;
  // "Master" and "Music" together give the library playlist. A "Distinguished Kind" of 4 alone
  // gives Music, but with a true "Movies" beside it the playlist is Movies.
  p.special = master ? PlaylistKind::Library : marked ? *marked : numbered.value_or(PlaylistKind::None);
  playlists_.push_back(std::move(file));
}

// Tracks go in first, because playlist entries need their final ids. Playlists then get ids,
// parents and entries while still in playlists_, and are added to the library last. The gathered
// tracks and playlists are moved out, so this works once per reader.
Library Reader::Build() {
  Library library;
  QHash<qint64, int> trackIds;  // the file's track ids to the library's
  QSet<QString> persistent;
  for (FileTrack& f : tracks_) {
    if (trackIds.contains(f.fileId)) {
      warnings_ << QStringLiteral("the track id %1 appears twice; playlists name the first of them").arg(f.fileId);
    }
    // The later track of two with the same persistent id loses it and is given a new one by
    // AddTrack.
    if (persistent.contains(f.track.persistentId)) f.track.persistentId.clear();
    if (!f.track.persistentId.isEmpty()) persistent.insert(f.track.persistentId);
    f.track.id = int(f.fileId);
    const int id = library.AddTrack(std::move(f.track));
    // AddTrack may have chosen another number: the second of two tracks with id 7 gets a free one,
    // and a later track that wanted this number gets another in turn. Only the first 7 is entered,
    // so playlist items naming 7 find that track.
    if (!trackIds.contains(f.fileId)) trackIds.insert(f.fileId, id);
  }

  // Playlist ids: the file's, unless unusable or taken twice.
  QHash<QString, qsizetype> byId;
  QHash<QString, QString> idOf;
  for (qsizetype i = 0; i < qsizetype(playlists_.size()); ++i) {
    FilePlaylist& f = playlists_[size_t(i)];
    QString id = IsPersistentId(f.fileId) ? f.fileId : QString();
    while (id.isEmpty() || byId.contains(id)) id = library.NewPersistentId();
    // Holds positions in playlists_, so every use must come before the insertion and the partition
    // further down, which shift them.
    byId.insert(id, i);
    // Links are looked up by the id the file wrote, even an unusable one: a folder called
    // "MY-FOLDER" gets a generated id and its children still find it. Of two equal ids, the first
    // keeps the link.
    if (!f.fileId.isEmpty() && !idOf.contains(f.fileId)) idOf.insert(f.fileId, id);
    f.playlist.id = id;
  }
  // Parents: only folders hold playlists, and a chain of folders never loops.
  for (FilePlaylist& f : playlists_) {
    if (f.fileParent.isEmpty()) continue;
    const QString parent = idOf.value(f.fileParent);
    if (parent.isEmpty() || playlists_[size_t(byId.value(parent))].playlist.special != PlaylistKind::Folder) {
      warnings_ << QStringLiteral("the playlist \"%1\" names a parent that is no folder; it is shown at the top")
                       .arg(f.playlist.name);
      continue;
    }
    f.playlist.parentId = parent;
  }
  for (FilePlaylist& f : playlists_) {
    QString at = f.playlist.parentId;
    // Climbs from parent to parent until the top or the playlist itself. The step bound ends a
    // climb into a loop further up that does not contain this playlist. With A in B and B in A, A
    // is met first and moved to the top; B then stays inside A.
    for (size_t steps = 0; !at.isEmpty() && steps <= playlists_.size(); ++steps) {
      if (at == f.playlist.id) {
        warnings_
            << QStringLiteral("the folder \"%1\" lies inside itself; it is shown at the top").arg(f.playlist.name);
        f.playlist.parentId.clear();
        break;
      }
      at = playlists_[size_t(byId.value(at))].playlist.parentId;
    }
  }

  const QString source = library.AddSource(QStringLiteral("Library"), SourceKind::Library);
  int missing = 0;
  bool master = false;
  for (FilePlaylist& f : playlists_) {
    master = master || f.playlist.special == PlaylistKind::Library;
    if (f.playlist.special == PlaylistKind::Folder) continue;  // a folder holds what its playlists hold
    for (const qint64 item : f.items) {
      const auto it = trackIds.constFind(item);
      if (it == trackIds.cend()) {
        ++missing;
      } else {
        // The 0 leaves the numbering of the entry to AddPlaylist.
        f.playlist.entries.push_back(PlaylistEntry{0, *it});
      }
    }
  }
  if (missing) warnings_ << QStringLiteral("%1 playlist items name no track and were left out").arg(missing);
  // Every library has its library playlist, listed first.
  if (!master) {
    FilePlaylist all;
    all.playlist.name = QStringLiteral("Library");
    all.playlist.special = PlaylistKind::Library;
    for (const Track& t : library.Tracks()) {
      // Streams are left out of the library playlist made here; a file's own one is taken as
      // listed.
      if (!t.IsStream()) all.playlist.entries.push_back(PlaylistEntry{0, t.id});
    }
    playlists_.insert(playlists_.begin(), std::move(all));
  }
  // A file's own library playlist may stand anywhere, so it is moved to the front; the stable form
  // keeps the others in the file's order.
  std::stable_partition(playlists_.begin(), playlists_.end(),
                        [](const FilePlaylist& f) { return f.playlist.special == PlaylistKind::Library; });
  for (FilePlaylist& f : playlists_) {
    // Set here, after the made-up library playlist has joined the list, so that it gets its source
    // too.
    f.playlist.sourceId = source;
    library.AddPlaylist(std::move(f.playlist));
  }
  return library;
}

LibraryFileResult Reader::Run() {
  LibraryFileResult result;
  bool tracks = false, playlists = false;
  if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("plist")) {
    Structure(QStringLiteral("the file is not a property list"));
  } else if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("dict")) {
    Structure(QStringLiteral("the property list does not start with a dictionary"));
  } else {
    QString key;
    while (!Failed() && NextPair(key)) {
      // Both a key and the right element are needed: a "Tracks" that is no dictionary is skipped
      // and does not count as found.
      const bool isDict = xml_.name() == QLatin1String("dict"), isArray = xml_.name() == QLatin1String("array");
      if (key == QLatin1String("Tracks") && isDict) {
        tracks = true;
        ReadTracks();
      } else if (key == QLatin1String("Playlists") && isArray) {
        playlists = true;
        ReadPlaylists();
      } else {
        xml_.skipCurrentElement();
      }
    }
    // One of the two sections is enough, even an empty one; a file with neither is refused rather
    // than read as an empty library.
    if (!Failed() && !tracks && !playlists)
      Structure(QStringLiteral("the file holds no \"Tracks\" and no \"Playlists\""));
  }
  if (Failed()) {
    // The parser's message goes first: broken XML also makes NextPair report a key without a
    // value, which would only be the consequence. The position is where the parser stopped.
    const QString why = xml_.hasError() ? xml_.errorString() : structure_;
    result.error = QStringLiteral("line %1, column %2: %3").arg(xml_.lineNumber()).arg(xml_.columnNumber()).arg(why);
    return result;
  }
  result.library = Build();
  result.ok = true;
  // Copied after Build, which adds warnings of its own to those from reading.
  result.warnings = warnings_;
  return result;
}

}  // namespace

LibraryFileResult ReadLibraryFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    LibraryFileResult result;
    result.error = QStringLiteral("cannot open it: %1").arg(file.errorString());
    return result;
  }
  // The file is read as a stream while parsing, so it has to stay open until Run returns.
  return Reader(file).Run();
}

}  // namespace reference_reader
