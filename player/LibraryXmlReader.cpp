#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "player/LibraryXml.h"
#include "player/LibraryXmlFields.h"
#include "player/LibraryXmlLocation.h"
#include "player/PlistPullParser.h"

namespace player {

namespace {

using LibraryXmlFields::Field;
using LibraryXmlFields::kDistinguishedKinds;
using LibraryXmlFields::KindKey;
using LibraryXmlFields::KindNumber;
using LibraryXmlFields::kPlaylistKindKeys;
using LibraryXmlFields::kTrackFields;
using LibraryXmlFields::kTrackTypes;
using LibraryXmlFields::kVideoKeys;
using LibraryXmlFields::Milliseconds;
using LibraryXmlFields::TypeName;
using LibraryXmlFields::VideoKey;

enum class ValueType { String, Integer, Date, True, Array, Other };

// One value of the property list as it is read: its kind, its text (valid until the next read) and,
// for an array, the strings it holds.
struct Value {
  ValueType type = ValueType::Other;
  std::string_view text;
  QStringList items;
  bool IsTrue() const { return type == ValueType::True; }
  std::optional<qint64> Integer() const;
};

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<qint64> Value::Integer() const {
  if (type != ValueType::Integer) return std::nullopt;
  std::string_view digits = Trimmed(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  qint64 n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return n;
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Milliseconds as the file gives them, as a number of any form.
std::optional<double> DecimalNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

// A date as the file writes it, "2021-06-01T20:15:00Z", read without building a parser for each;
// any other form goes through Qt's reading of ISO dates.
QDateTime Date(std::string_view text) {
  text = Trimmed(text);
  const auto digits = [&](size_t at, size_t count) {
    int n = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  if (text.size() == 20 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
      text[19] == 'Z') {
    const QDate day(digits(0, 4), digits(5, 2), digits(8, 2));
    const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
    if (day.isValid() && time.isValid()) return QDateTime(day, time, Qt::UTC);
  }
  return QDateTime::fromString(Utf8(text), Qt::ISODate);
}

struct FileTrack {
  Track track;
  qint64 fileId = 0;
  bool hasSeed = false;
  bool typeGiven = false;           // the file names the track's type
  std::optional<TrackKind> typeOf;  // the type it names, when the player knows it
};

struct FilePlaylist {
  Playlist playlist;
  QString fileId, fileParent;
  std::vector<int> items;  // the file's track ids; 0 for one no track can have
};

// Persistent ids travel inside packed arguments, so only plain hex digits are kept.
bool IsPersistentId(const QString& id) { return PersistentId::FromText(id).has_value(); }

// The same look for every track of an album when the file says nothing of it.
int AlbumSeed(const Track& t) {
  quint32 hash = 2166136261u;
  for (const QChar c : t.albumArtist.Text() + QLatin1Char('/') + t.album.Text())
    hash = (hash ^ c.unicode()) * 16777619u;
  return int(hash & 0x7FFFFFFF);
}

// The track keys with rules of their own (see ApplyKey).
enum class OwnRule { TrackId, PersistentId, TrackType, Location, Disabled, ArtworkCount, Video };

// What the player reads of a track key: a field of the table, or a rule of its own.
struct TrackKey {
  const Field* field = nullptr;
  std::optional<OwnRule> rule;
};

// Track keys by their text, found without making a string of the key; null for one the player
// does not know.
const TrackKey* FindTrackKey(std::string_view key) {
  static const std::unordered_map<std::string_view, TrackKey> kKeys = [] {
    std::unordered_map<std::string_view, TrackKey> keys;
    for (const Field& f : kTrackFields) keys.emplace(f.key, TrackKey{&f, std::nullopt});
    const std::pair<const char*, OwnRule> rules[] = {
        {"Track ID", OwnRule::TrackId},     {"Persistent ID", OwnRule::PersistentId},
        {"Track Type", OwnRule::TrackType}, {"Location", OwnRule::Location},
        {"Disabled", OwnRule::Disabled},    {"Artwork Count", OwnRule::ArtworkCount},
    };
    for (const auto& [key, rule] : rules) keys.emplace(key, TrackKey{nullptr, rule});
    for (const VideoKey& video : kVideoKeys) keys.emplace(video.key, TrackKey{nullptr, OwnRule::Video});
    return keys;
  }();
  const auto it = kKeys.find(key);
  return it == kKeys.end() ? nullptr : &it->second;
}

// Texts that repeat over many tracks, by their bytes in the file: each is decoded and pooled once.
class PooledTexts {
 public:
  PooledText Of(std::string_view text) {
    const auto it = known_.find(text);
    if (it != known_.end()) return it->second;
    const PooledText pooled(Utf8(text));
    known_.emplace(std::string(text), pooled);
    return pooled;
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, PooledText, Hash, std::equal_to<>> known_;
};

class Reader {
 public:
  Reader(QIODevice& device, qsizetype textLimit) : xml_(device, textLimit), textLimit_(textLimit) {}
  LibraryFileResult Run();

 private:
  bool Failed() const { return xml_.HasError() || !structure_.isEmpty(); }
  void Structure(const QString& why) {
    if (structure_.isEmpty()) structure_ = why;
  }
  bool NextPair(std::string& key);                  // in a dict: reads a key and moves to its value's start
  std::string_view ReadText(std::string_view key);  // of the element just started, the value of `key`
  void TellOddities();
  Value ReadValue(std::string_view key);
  void ReadTracks();
  void ReadTrack(const std::string& dictKey);
  void ApplyField(FileTrack& file, const Field& field, const Value& v);
  void ApplyKey(FileTrack& file, OwnRule rule, std::string_view key, const Value& v);
  void AddTrack(FileTrack&& file, const std::string& dictKey);
  void ReadPlaylists();
  void ReadPlaylist();
  std::vector<int> ReadItems();
  std::optional<int> LibraryTrackId(int fileId) const;
  int ResolveItems();
  Library Build();

  PlistPullParser xml_;
  QString structure_;
  Library library_;
  // The file's track ids the library could not keep (taken by an earlier track), to the ids given
  // instead; and the ids given so, which name no track of the file.
  QHash<int, int> movedIds_;
  QSet<int> givenIds_;
  std::vector<FilePlaylist> playlists_;
  QStringList warnings_;
  PooledTexts pooled_;
  qsizetype textLimit_;
  qint64 textsCut_ = 0;
};

// A text past the limit is cut, so that one absurd value cannot take the player's memory; the
// track keeps the rest of its fields. The first is told with its place, the others counted.
std::string_view Reader::ReadText(std::string_view key) {
  const std::string_view text = xml_.ReadText();
  if (!xml_.TextCut()) return text;
  if (textsCut_++ == 0) {
    const PlistPullParser::Place at = xml_.TextStart();
    warnings_ << QStringLiteral(
                     "line %1, column %2: the text of \"%3\" is %4 bytes long; only its first %5 bytes are kept")
                     .arg(at.line)
                     .arg(at.column)
                     .arg(Utf8(key.substr(0, 64)))
                     .arg(xml_.TextBytes())
                     .arg(text.size());
  }
  return text;
}

// What XML does not allow but reading passes over is told once per file, where it was first met.
void Reader::TellOddities() {
  if (textsCut_ > 1)
    warnings_
        << QStringLiteral("%1 more texts longer than %2 bytes were cut likewise").arg(textsCut_ - 1).arg(textLimit_);
  if (const std::optional<PlistPullParser::Oddity>& odd = xml_.FirstOddity()) {
    warnings_ << QStringLiteral("line %1, column %2: %3; the file holds what XML does not allow, read as it stands")
                     .arg(odd->place.line)
                     .arg(odd->place.column)
                     .arg(odd->what);
  }
}

bool Reader::NextPair(std::string& key) {
  if (!xml_.NextStartElement()) return false;
  if (xml_.Name() != "key") {
    Structure(QStringLiteral("a dictionary holds <%1> where a key belongs").arg(Utf8(xml_.Name())));
    return false;
  }
  key = ReadText("key");
  if (Failed()) return false;
  if (!xml_.NextStartElement()) {
    Structure(QStringLiteral("the key \"%1\" has no value").arg(Utf8(key)));
    return false;
  }
  return true;
}

Value Reader::ReadValue(std::string_view key) {
  Value v;
  const std::string_view type = xml_.Name();
  if (type == "array") {
    v.type = ValueType::Array;
    while (xml_.NextStartElement()) {
      if (xml_.Name() == "string") {
        v.items << Utf8(ReadText(key));
      } else {
        xml_.SkipElement();
      }
    }
  } else if (type == "dict") {
    xml_.SkipElement();
  } else {
    v.type = type == "string"    ? ValueType::String
             : type == "integer" ? ValueType::Integer
             : type == "date"    ? ValueType::Date
             : type == "true"    ? ValueType::True
                                 : ValueType::Other;
    v.text = ReadText(key);
  }
  return v;
}

void Reader::ReadTracks() {
  std::string key;
  while (!Failed() && NextPair(key)) {
    if (xml_.Name() == "dict") {
      ReadTrack(key);
    } else {
      xml_.SkipElement();
    }
  }
}

void Reader::ApplyField(FileTrack& file, const Field& field, const Value& v) {
  Track& t = file.track;
  std::visit(
      [&](auto m) {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, QString Track::*>) {
          if (v.type == ValueType::String) t.*m = Utf8(v.text);
        } else if constexpr (std::is_same_v<M, PooledText Track::*>) {
          if (v.type == ValueType::String) t.*m = pooled_.Of(v.text);
        } else if constexpr (std::is_same_v<M, RareValue<QString> Track::*>) {
          if (v.type == ValueType::String) t.*m = Utf8(v.text);
        } else if constexpr (std::is_same_v<M, int Track::*>) {
          if (const auto n = v.Integer(); n && *n >= INT_MIN && *n <= INT_MAX) t.*m = int(*n);
        } else if constexpr (std::is_same_v<M, qint64 Track::*>) {
          if (const auto n = v.Integer()) t.*m = *n;
        } else if constexpr (std::is_same_v<M, bool Track::*>) {
          t.*m = v.IsTrue();
        } else if constexpr (std::is_same_v<M, QDateTime Track::*>) {
          if (v.type != ValueType::Date) return;
          if (const QDateTime when = Date(v.text); when.isValid()) t.*m = when;
        } else if constexpr (std::is_same_v<M, RareValue<QStringList> Track::*>) {
          t.*m = v.items;
        } else {
          const std::optional<double> ms = DecimalNumber(v.text);
          if (ms && *ms >= 0 && *ms < 1e12) t.*(m.member) = *ms / 1000.0;
        }
      },
      field.member);
}

// The keys with rules of their own.
void Reader::ApplyKey(FileTrack& file, OwnRule rule, std::string_view key, const Value& v) {
  Track& t = file.track;
  switch (rule) {
    case OwnRule::TrackId:
      file.fileId = v.Integer().value_or(0);
      break;
    case OwnRule::PersistentId:
      if (const auto id = PersistentId::FromLatin1(v.text.data(), qsizetype(v.text.size()))) t.persistentId = *id;
      break;
    case OwnRule::TrackType:
      file.typeGiven = !v.text.empty();
      file.typeOf.reset();
      for (const TypeName& name : kTrackTypes) {
        if (v.text == name.name) file.typeOf = name.kind;
      }
      break;
    case OwnRule::Location:
      t.location = LibraryXmlLocation::FromFile(QByteArrayView(v.text.data(), qsizetype(v.text.size())));
      break;
    case OwnRule::Disabled:
      t.enabled = !v.IsTrue();
      break;
    case OwnRule::ArtworkCount:
      t.hasArtwork = v.Integer().value_or(0) > 0;
      break;
    case OwnRule::Video:
      for (const VideoKey& video : kVideoKeys) {
        if (key == video.key && v.IsTrue()) t.video = video.kind;
      }
      break;
  }
}

void Reader::ReadTrack(const std::string& dictKey) {
  FileTrack file;
  std::string key;
  while (!Failed() && NextPair(key)) {
    const TrackKey* known = FindTrackKey(key);
    if (!known) {
      xml_.SkipElement();  // a key the player does not know: passed over unread
      continue;
    }
    const Value v = ReadValue(key);
    if (known->field) {
      ApplyField(file, *known->field, v);
      file.hasSeed = file.hasSeed || key == "Artwork Seed";
    } else {
      ApplyKey(file, *known->rule, key, v);
    }
  }
  if (!Failed()) AddTrack(std::move(file), dictKey);
}

// Tracks go into the library as they are read, so that a large file is never held twice.
void Reader::AddTrack(FileTrack&& file, const std::string& dictKey) {
  Track& t = file.track;
  if (file.fileId <= 0) {
    const auto [end, error] = std::from_chars(dictKey.data(), dictKey.data() + dictKey.size(), file.fileId);
    if (error != std::errc() || end != dictKey.data() + dictKey.size()) file.fileId = 0;
  }
  if (file.fileId <= 0 || file.fileId > INT_MAX) {
    warnings_ << QStringLiteral("a track without a usable id (\"%1\") was left out").arg(Utf8(dictKey));
    return;
  }
  const QString location = t.location;
  const bool web = location.startsWith(QLatin1String("http:")) || location.startsWith(QLatin1String("https:"));
  t.kind = file.typeOf.value_or(!file.typeGiven && web ? TrackKind::Stream : TrackKind::File);
  if (t.hasArtwork && !file.hasSeed) t.artworkSeed = AlbumSeed(t);

  const int fileId = int(file.fileId);
  const bool seen = LibraryTrackId(fileId).has_value();
  if (seen) warnings_ << QStringLiteral("the track id %1 appears twice; playlists name the first of them").arg(fileId);
  if (!t.persistentId.isEmpty() && library_.HasPersistentId(t.persistentId)) t.persistentId = PersistentId();
  t.id = fileId;
  const int id = library_.AddTrack(std::move(t));
  if (id == fileId) return;
  givenIds_.insert(id);
  if (!seen) movedIds_.insert(fileId, id);
}

// The library's track for a track id of the file, the first track that had it.
std::optional<int> Reader::LibraryTrackId(int fileId) const {
  if (const auto it = movedIds_.constFind(fileId); it != movedIds_.cend()) return *it;
  if (givenIds_.contains(fileId) || !library_.FindTrack(fileId)) return std::nullopt;
  return fileId;
}

std::vector<int> Reader::ReadItems() {
  std::vector<int> items;
  while (!Failed() && xml_.NextStartElement()) {
    if (xml_.Name() != "dict") {
      xml_.SkipElement();
      continue;
    }
    std::string key;
    while (!Failed() && NextPair(key)) {
      const Value v = ReadValue(key);
      if (key != "Track ID") continue;
      const qint64 id = v.Integer().value_or(0);
      items.push_back(id > 0 && id <= INT_MAX ? int(id) : 0);
    }
  }
  return items;
}

void Reader::ReadPlaylists() {
  while (!Failed() && xml_.NextStartElement()) {
    if (xml_.Name() == "dict") {
      ReadPlaylist();
    } else {
      xml_.SkipElement();
    }
  }
}

void Reader::ReadPlaylist() {
  FilePlaylist file;
  Playlist& p = file.playlist;
  p.name = QStringLiteral("Untitled Playlist");
  bool master = false;
  std::optional<PlaylistKind> marked, numbered;
  std::string key;
  while (!Failed() && NextPair(key)) {
    if (key == "Playlist Items" && xml_.Name() == "array") {
      file.items = ReadItems();
      continue;
    }
    const Value v = ReadValue(key);
    if (key == "Name") {
      p.name = Utf8(v.text);
    } else if (key == "Playlist Persistent ID") {
      file.fileId = Utf8(Trimmed(v.text)).toUpper();
    } else if (key == "Parent Persistent ID") {
      file.fileParent = Utf8(Trimmed(v.text)).toUpper();
    } else if (key == "Visible") {
      p.visible = v.IsTrue();
    } else if (key == "Smart Info" || key == "Smart Criteria" || (key == "Smart" && v.IsTrue())) {
      p.smart = true;
    } else if (key == "Distinguished Kind") {
      for (const KindNumber& k : kDistinguishedKinds) {
        if (v.Integer() == k.number) numbered = k.kind;
      }
    } else if (v.IsTrue()) {
      for (const KindKey& k : kPlaylistKindKeys) {
        if (key != k.key) continue;
        if (k.kind == PlaylistKind::Library) master = true;
        if (!marked) marked = k.kind;
      }
    }
  }
  if (Failed()) return;
  p.special = master ? PlaylistKind::Library : marked ? *marked : numbered.value_or(PlaylistKind::None);
  playlists_.push_back(std::move(file));
}

// Playlist items name the file's track ids: each becomes an entry of the library's track, and
// those that name no track are counted.
int Reader::ResolveItems() {
  int missing = 0;
  for (FilePlaylist& f : playlists_) {
    if (f.playlist.special == PlaylistKind::Folder) continue;  // a folder holds what its playlists hold
    f.playlist.entries.reserve(f.items.size());
    for (const int item : f.items) {
      if (const std::optional<int> id = LibraryTrackId(item)) {
        f.playlist.entries.push_back(PlaylistEntry{0, *id});
      } else {
        ++missing;
      }
    }
    f.items = std::vector<int>();
  }
  return missing;
}

Library Reader::Build() {
  Library& library = library_;
  // Playlist ids: the file's, unless unusable or taken twice.
  QHash<QString, qsizetype> byId;
  QHash<QString, QString> idOf;
  for (qsizetype i = 0; i < qsizetype(playlists_.size()); ++i) {
    FilePlaylist& f = playlists_[size_t(i)];
    QString id = IsPersistentId(f.fileId) ? f.fileId : QString();
    while (id.isEmpty() || byId.contains(id)) id = library.NewPersistentId();
    byId.insert(id, i);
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
  const int missing = ResolveItems();
  bool master = false;
  for (const FilePlaylist& f : playlists_) master = master || f.playlist.special == PlaylistKind::Library;
  if (missing) warnings_ << QStringLiteral("%1 playlist items name no track and were left out").arg(missing);
  // Every library has its library playlist, listed first.
  if (!master) {
    FilePlaylist all;
    all.playlist.name = QStringLiteral("Library");
    all.playlist.special = PlaylistKind::Library;
    for (const Track& t : library.Tracks()) {
      if (!t.IsStream()) all.playlist.entries.push_back(PlaylistEntry{0, t.id});
    }
    playlists_.insert(playlists_.begin(), std::move(all));
  }
  std::stable_partition(playlists_.begin(), playlists_.end(),
                        [](const FilePlaylist& f) { return f.playlist.special == PlaylistKind::Library; });
  for (FilePlaylist& f : playlists_) {
    f.playlist.sourceId = source;
    library.AddPlaylist(std::move(f.playlist));
  }
  return std::move(library_);
}

LibraryFileResult Reader::Run() {
  LibraryFileResult result;
  bool tracks = false, playlists = false;
  if (!xml_.NextStartElement() || xml_.Name() != "plist") {
    Structure(QStringLiteral("the file is not a property list"));
  } else if (!xml_.NextStartElement() || xml_.Name() != "dict") {
    Structure(QStringLiteral("the property list does not start with a dictionary"));
  } else {
    std::string key;
    while (!Failed() && NextPair(key)) {
      const bool isDict = xml_.Name() == "dict", isArray = xml_.Name() == "array";
      if (key == "Tracks" && isDict) {
        tracks = true;
        ReadTracks();
      } else if (key == "Playlists" && isArray) {
        playlists = true;
        ReadPlaylists();
      } else {
        xml_.SkipElement();
      }
    }
    if (!Failed() && !tracks && !playlists)
      Structure(QStringLiteral("the file holds no \"Tracks\" and no \"Playlists\""));
  }
  if (Failed()) {
    const QString why = xml_.HasError() ? xml_.ErrorString() : structure_;
    result.error = QStringLiteral("line %1, column %2: %3").arg(xml_.LineNumber()).arg(xml_.ColumnNumber()).arg(why);
    return result;
  }
  result.library = Build();
  TellOddities();
  result.ok = true;
  result.warnings = warnings_;
  return result;
}

}  // namespace

LibraryFileResult ReadLibraryXml(QIODevice& device, qsizetype textLimit) { return Reader(device, textLimit).Run(); }

LibraryFileResult ReadLibraryFile(const QString& path, qsizetype textLimit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    LibraryFileResult result;
    result.error = QStringLiteral("cannot open it: %1").arg(file.errorString());
    return result;
  }
  return ReadLibraryXml(file, textLimit);
}

}  // namespace player
