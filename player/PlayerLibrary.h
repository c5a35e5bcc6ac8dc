#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "player/BlockStore.h"
#include "player/PersistentId.h"
#include "player/PooledText.h"
#include "player/RareValue.h"
#include "player/TrackLocation.h"

// The stand-in player's library: tracks with every field the operations read, playlists (with
// their folder parents, special kinds, smart rules and per-playlist repeat and shuffle) and sources.
namespace player {

enum class TrackKind : quint8 { File, Stream, Shared, AudioCD };
enum class VideoKind : quint8 { None, Movie, TVShow, MusicVideo };

// A library holds up to millions of tracks, so a track is kept small: the texts that repeat over
// many tracks are numbers in the text pool, those that most tracks leave empty cost a pointer, and
// only the title and the last part of the location have strings of their own.
struct Track {
  // The fields stand in an order that leaves no gaps between them.
  int id = 0;  // the track id the operations address ("trackid"); decimal text on the wire
  TrackKind kind = TrackKind::File;
  VideoKind video = VideoKind::None;
  bool compilation = false;
  bool podcast = false;
  PersistentId persistentId;  // the second identifier ("id"): 16 upper-case hex digits
  PooledText category;        // a stream's category, a podcast's feed name

  QString name;
  PooledText artist, albumArtist, album, composer, genre, grouping;
  int year = 0;
  int trackNumber = 0, trackCount = 0, discNumber = 0, discCount = 0;
  int artworkSeed = 0;  // the generated artwork's look

  double duration = 0;  // seconds; 0 for a stream (it never ends)
  double start = 0;     // the played part of the track, in seconds
  double finish = 0;    // 0 = the end of the track
  int bitRate = 0, sampleRate = 0;
  qint64 size = 0;

  int rating = 0;  // 0..100, 20 per star
  int albumRating = 0;
  int playedCount = 0, skippedCount = 0;
  bool ratingComputed = false;  // derived from the album rating, not set by the user
  bool albumRatingComputed = false;
  bool unplayed = false;  // a new (never played) podcast episode or track
  bool enabled = true;    // the track's check box
  bool hasArtwork = false;
  QDateTime playedDate, dateAdded;

  TrackLocation location;  // a file's path, or a stream's address
  RareValue<QString> comment, lyrics, description;
  RareValue<QStringList> streamTitles;  // what a stream announces in turn, "Artist - Title"

  double PlayedFinish() const { return finish > 0 ? finish : duration; }
  bool IsStream() const { return kind == TrackKind::Stream; }
};

// The special kinds a playlist can have; None is a plain (user) playlist.
enum class PlaylistKind {
  None,
  Library,
  Music,
  Movies,
  TVShows,
  Podcasts,
  Audiobooks,
  Books,
  Purchased,
  PartyShuffle,
  Genius,
  ITunesU,
  Folder,
  Radio,
};
// The word the player uses for a kind ("Music", "Podcasts", "folder" ...); empty for None.
QString SpecialKindWord(PlaylistKind kind);

enum class SourceKind { Library, RadioTuner, SharedLibrary, AudioCD };

struct PlaylistEntry {
  int entryId = 0;  // the entry's own id within its playlist (a track can stand in a playlist twice)
  int trackId = 0;
};

struct Playlist {
  QString id;  // 16 upper-case hex digits; what the operations address a playlist by
  QString name;
  QString parentId;  // the enclosing folder's id; empty at the top
  QString sourceId;  // the source the playlist belongs to
  PlaylistKind special = PlaylistKind::None;
  bool smart = false;
  bool visible = true;
  std::vector<PlaylistEntry> entries;
  // A smart playlist's rule: its entries are every track the rule accepts, in library order.
  std::function<bool(const Track&)> rule;

  // Per-playlist playback settings.
  bool shuffle = false;
  int repeat = 0;  // 0 off, 1 all, 2 one

  // Rises with every change of `entries`; players of the playlist use it to notice edits.
  quint64 revision = 0;
};

struct Source {
  QString id;
  QString name;
  SourceKind kind = SourceKind::Library;
};

class Library {
 public:
  // Tracks, playlists and sources in their order of creation (the order the player lists them in).
  const BlockStore<Track>& Tracks() const { return tracks_; }
  const std::vector<Playlist>& Playlists() const { return playlists_; }
  const std::vector<Source>& Sources() const { return sources_; }

  Track* FindTrack(int id);
  const Track* FindTrack(int id) const;
  // Where the track with this id sits in Tracks(), or -1.
  qsizetype TrackIndex(int id) const {
    const auto at = trackIndex_.constFind(id);
    return at == trackIndex_.cend() ? -1 : qsizetype(*at);
  }
  Track* FindTrack(const QString& id);  // by decimal track id or persistent id
  bool HasPersistentId(const PersistentId& id) const { return persistentIndex_.contains(id); }
  Playlist* FindPlaylist(const QString& id);
  const Playlist* FindPlaylist(const QString& id) const;
  const Source* FindSource(const QString& id) const;
  // How many of the tracks are internet streams, kept as tracks are added (a track's kind is set
  // before it is added and stays): the playlists' reply tells it on every reading, and counting a
  // million tracks then held the player for longer than the browser's first page takes.
  int StreamCount() const { return streams_; }
  // The main library playlist (every track), or null in an empty library.
  const Playlist* LibraryPlaylist() const;
  const Playlist* MusicPlaylist() const;

  // Building: each returns the new item's id. New ids are deterministic (a counter through a fixed
  // scramble), so the same library always has the same ids. A track that brings a positive id no
  // other track has keeps it (a library read from a file keeps the file's ids).
  int AddTrack(Track track);
  QString AddSource(const QString& name, SourceKind kind);
  QString AddPlaylist(Playlist playlist);
  // Appends a track to a plain playlist; returns the new entry id, 0 when there is no such playlist.
  int AppendEntry(const QString& playlistId, int trackId);
  // Makes a plain playlist hold exactly these tracks, in this order, each entry new; unknown track
  // ids are left out. False when there is no such plain playlist.
  bool ReplaceEntries(const QString& playlistId, const std::vector<int>& trackIds);
  // Re-evaluates every smart playlist (after a field a rule may read has changed).
  void RefreshSmartPlaylists();
  // Marks a playlist's entries as changed. The folders that hold it follow: a folder's entries are
  // the tracks of the playlists inside it, each once, in their order.
  void Touch(Playlist& playlist);
  // The first plain (not smart, not special) playlist with this name, ignoring letter case.
  Playlist* FindPlainPlaylistByName(const QString& name);

  // Ids in the player's text form.
  static QString TrackIdText(int id) { return QString::number(id); }
  QString NewPersistentId();

 private:
  void RefreshFolder(const QString& folderId, int depth);

  BlockStore<Track> tracks_;
  std::vector<Playlist> playlists_;
  std::vector<Source> sources_;
  // Positions in tracks_, kept in 32 bits: the indexes hold an entry per track.
  QHash<int, quint32> trackIndex_;
  QHash<PersistentId, quint32> persistentIndex_;
  QHash<QString, size_t> playlistIndex_;
  int streams_ = 0;
  int nextTrackId_ = 1001;
  int nextEntryId_ = 1;
  quint64 nextPersistent_ = 1;
};

}  // namespace player
