#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "player/PlayerLibrary.h"

// What the browser asks of the library, as plain lists: categories of a playlist, a playlist's
// songs, searches and an album's songs. The operations turn these into replies.
namespace player {

// The playlist a browser request names: the given id, or the library playlist for an empty id.
// Null for an id the library does not have.
const Playlist* ScopePlaylist(const Library& library, const QString& id);

// A playlist's tracks in its order (entries whose track is gone are left out).
std::vector<const Track*> PlaylistTracks(const Library& library, const Playlist& playlist);

// The categories the browser's home list offers, by their three-letter codes.
enum class Category { Artist, Album, Genre, Composer, Year };
std::optional<Category> CategoryFromCode(QStringView code);  // "art", "alm", "gnr", "cmp", "yer"
QString CategoryCode(Category category);
// A track's value in a category; empty for none (a year of 0 included).
QString CategoryValue(const Track& track, Category category);

// One row of a category list: a distinct value, a track that stands for it, and a line of detail.
struct CategoryRow {
  QString name;
  int trackId = 0;
  QString note;
};
// The distinct values of a category among a playlist's tracks (streams left out), in order of
// first appearance; values that differ only in letter case are one row.
std::vector<CategoryRow> CategoryRows(const Library& library, const Playlist& source, Category category);

// The line of detail under a song: its artist and album (a stream's category).
QString SongNote(const Track& track);

// What a search looks for, from its six-letter kind.
enum class SearchKind { Text, Album, Artist, Genre, Composer, Year, PodcastShows };
std::optional<SearchKind> SearchKindFromCode(QStringView code);  // "allall", "almall", ..., "plsalm"
// The tracks of `scope` that a search finds. A typed text matches tracks whose name, artist, album
// artist, album or composer hold each of its words; a category search matches the whole value
// (an album's songs in disc and track order); the podcast shows are all of the scope's tracks.
std::vector<const Track*> Search(const Library& library, const Playlist& scope, SearchKind kind, const QString& text);

// The songs of an album, first song first (disc, then track number), within a playlist or, without
// one, the whole library.
std::vector<const Track*> AlbumSongs(const Library& library, const Playlist* scope, const QString& album);

// Every playlist, each folder before what it holds (otherwise in the library's order).
std::vector<const Playlist*> PlaylistsParentsFirst(const Library& library);

}  // namespace player
