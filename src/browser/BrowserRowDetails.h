#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The plain decisions of a row's details (its picture and station count), apart from the player
// and the files they come from.
namespace BrowserRowDetails {

// What a row of this kind gets: a keyword picture (genres, radio categories), a station picture,
// an album cover, a song cover, or nothing ("list_" rows, artists, years, playlists ...).
enum class Road { None, Genre, Station, Album, Song };
Road RoadFor(const QString& kind);

// The reply cache key of an album's first song, which is also the argument that asks the player
// for it: "almsng", then the playlist id and ":" when the level shows a playlist, then the title.
QString AlbumSongKey(const QString& levelKind, const QString& levelTarget, const QString& albumTitle);

// The station count of a radio category row by its tag: the favourites or recent stations when
// there are any, else a directory listing's count text ("12" reads "12 stations"; a text that
// already names its unit stays). None when there is nothing to show.
struct RadioCounts {
  qint64 favorites = 0;
  qint64 recent = 0;
  QStringList listingIDs;
  QStringList listingCounts;
};
std::optional<QString> StationCountText(const QString& tag, const RadioCounts& counts);

// A playlist of movies (2) or TV shows (3) shows its posters as they are, not rounded.
bool ShowsPostersUnrounded(std::optional<qint64> playlistKind);

}  // namespace BrowserRowDetails
