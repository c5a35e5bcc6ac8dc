/*
 * Keeps tracks, playlists and sources in lists that are only added to, with hash indexes from id
 * to position for tracks and playlists. A change to a stored playlist's entries ends in a raised
 * revision: Touch raises it and has RefreshFolder rebuild the enclosing folder, which climbs on to
 * that folder's own parent. RefreshSmartPlaylists runs the rules over the tracks and touches the
 * playlists that came out different. Playlists sit in a vector, so a Playlist pointer must not be
 * kept across AddPlaylist.
 */
#include "player/PlayerLibrary.h"

#include <QSet>

namespace player {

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
  const auto it = trackIndex_.constFind(id);
  return it == trackIndex_.cend() ? nullptr : &tracks_[*it];
}

const Track* Library::FindTrack(int id) const { return const_cast<Library*>(this)->FindTrack(id); }

Track* Library::FindTrack(const QString& id) {
  // Track ids are short decimal numbers; persistent ids are 16 hex digits.
  bool numeric = false;
  // Nine characters fit an int (at most 999999999), and the limit keeps a 16-digit persistent id
  // made of decimal digits alone from being read as a track id.
  const int n = id.trimmed().size() <= 9 ? id.trimmed().toInt(&numeric) : 0;
  if (numeric) return FindTrack(n);
  const std::optional<PersistentId> persistent = PersistentId::FromText(id.trimmed());
  const auto it = persistent ? persistentIndex_.constFind(*persistent) : persistentIndex_.cend();
  return it == persistentIndex_.cend() ? nullptr : &tracks_[*it];
}

Playlist* Library::FindPlaylist(const QString& id) {
  // Ids are compared in upper case, so a playlist must be stored under an upper-case id to be
  // found.
  const auto it = playlistIndex_.constFind(id.trimmed().toUpper());
  return it == playlistIndex_.cend() ? nullptr : &playlists_[*it];
}

const Playlist* Library::FindPlaylist(const QString& id) const { return const_cast<Library*>(this)->FindPlaylist(id); }

const Source* Library::FindSource(const QString& id) const {
  for (const Source& s : sources_) {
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
  // Without a Music playlist the whole library stands in for it; the result is still null when
  // that is absent too.
  return LibraryPlaylist();
}

// Multiplying by an odd number and the XOR are both one-to-one in 64 bits, so different counter
// values never give the same id. The first id, from counter 1, is C420B9677F4A7C15.
QString Library::NewPersistentId() {
  // A fixed odd multiplier scatters consecutive numbers over the whole 64-bit range.
  const quint64 value = (nextPersistent_++ * 0x9E3779B97F4A7C15ULL) ^ 0x5A17C0DE00000000ULL;
  return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0')).toUpper();
}

int Library::AddTrack(Track track) {
  // A zero, negative or already used id is replaced by the next free number: if a file's track
  // holds 1001, the first track without an id gets 1002.
  if (track.id <= 0 || trackIndex_.contains(track.id)) {
    while (trackIndex_.contains(nextTrackId_)) ++nextTrackId_;
    track.id = nextTrackId_++;
  }
  if (track.persistentId.isEmpty()) track.persistentId = *PersistentId::FromText(NewPersistentId());
  // The size before the push is the position the track is about to take, so both indexes must be
  // filled first.
  trackIndex_.insert(track.id, quint32(tracks_.size()));
  persistentIndex_.insert(track.persistentId, quint32(tracks_.size()));
  if (track.IsStream()) ++streams_;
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
    // 0 means no id yet; entries that bring an id keep it.
    if (e.entryId == 0) e.entryId = nextEntryId_++;
  }
  playlistIndex_.insert(playlist.id, playlists_.size());
  playlists_.push_back(std::move(playlist));
  const QString id = playlists_.back().id;
  const bool folder = playlists_.back().special == PlaylistKind::Folder;
  // The playlist must already be stored here, because the refresh walks the stored ones.
  if (playlists_.back().smart && playlists_.back().rule) RefreshSmartPlaylists();
  // A folder read before its contents fills as they arrive; one read after them fills now.
  if (folder) RefreshFolder(id, 0);
  // Looked up again by id, as the argument was moved from. This also raises the revision of a
  // playlist the refresh has just touched, and brings the enclosing folder up to date.
  Touch(*FindPlaylist(id));
  return id;
}

int Library::AppendEntry(const QString& playlistId, int trackId) {
  Playlist* p = FindPlaylist(playlistId);
  // Smart playlists and folders are refused because their entries are derived and the next refresh
  // would drop the addition. Other special kinds are accepted here, unlike in ReplaceEntries.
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
    for (const PlaylistEntry& e : p.entries) oldEntry.insert(e.trackId, e.entryId);
    for (const Track& t : tracks_) {
      if (!p.rule(t)) continue;
      const int entryId = oldEntry.value(t.id, 0);
      // Entry ids are handed out from 1, so 0 from the lookup means the track is new. If entries 7
      // and 8 held tracks 1001 and 1002 and the rule now takes 1002 and 1003, entry 8 stays and
      // 1003 gets a fresh id.
      fresh.push_back(PlaylistEntry{entryId ? entryId : nextEntryId_++, t.id});
    }
    const bool changed =
        fresh.size() != p.entries.size() ||
        !std::equal(fresh.begin(), fresh.end(), p.entries.begin(), [](const PlaylistEntry& a, const PlaylistEntry& b) {
          return a.entryId == b.entryId && a.trackId == b.trackId;
        });
    // An unchanged playlist keeps its revision, so whatever is cached by revision stays valid.
    if (changed) {
      p.entries = std::move(fresh);
      Touch(p);
    }
  }
}

bool Library::ReplaceEntries(const QString& playlistId, const std::vector<int>& trackIds) {
  Playlist* p = FindPlaylist(playlistId);
  if (!p || p->smart || p->special != PlaylistKind::None) return false;
  p->entries.clear();
  // A track id given twice makes two entries, and an empty list empties the playlist.
  for (int id : trackIds) {
    if (FindTrack(id)) p->entries.push_back(PlaylistEntry{nextEntryId_++, id});
  }
  Touch(*p);
  return true;
}

Playlist* Library::FindPlainPlaylistByName(const QString& name) {
  for (Playlist& p : playlists_) {
    if (!p.smart && p.special == PlaylistKind::None && p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  }
  return nullptr;
}

void Library::Touch(Playlist& playlist) {
  ++playlist.revision;
  if (!playlist.parentId.isEmpty()) RefreshFolder(playlist.parentId, 1);
}

void Library::RefreshFolder(const QString& folderId, int depth) {
  Playlist* folder = FindPlaylist(folderId);
  // The depth bound stops a chain of parents that loops back on itself.
  if (!folder || folder->special != PlaylistKind::Folder || depth > int(playlists_.size())) return;
  QHash<int, int> oldEntry;
  for (const PlaylistEntry& e : folder->entries) oldEntry.insert(e.trackId, e.entryId);
  std::vector<PlaylistEntry> fresh;
  QSet<int> seen;
  for (const Playlist& child : playlists_) {
    // Only direct children are read; a nested folder contributes the entries already merged into
    // it. Letter case is ignored, as in FindPlaylist.
    if (&child == folder || child.parentId.compare(folder->id, Qt::CaseInsensitive) != 0) continue;
    for (const PlaylistEntry& e : child.entries) {
      // The first occurrence decides the place: children holding tracks 1, 2 and 2, 3 give 1, 2,
      // 3.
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
  // An unchanged folder ends the climb, since its parents would see no difference.
  if (same) return;
  folder->entries = std::move(fresh);
  // Raised here and not through Touch, which would start the depth again at 1 and defeat the
  // bound.
  ++folder->revision;
  if (!folder->parentId.isEmpty()) RefreshFolder(folder->parentId, depth + 1);
}

}  // namespace player
