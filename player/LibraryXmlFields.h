#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <variant>

#include "player/PlayerLibrary.h"

// The track fields of the library file that map one to one onto a member of Track, shared by the
// reader and the writer. Fields with their own rules (ids, type, location, video kind, the check
// box, artwork) are handled by each side beside this table.
namespace player::LibraryXmlFields {

// Seconds kept as a double, written as whole milliseconds.
struct Milliseconds {
  double Track::*member;
};

using Member =
    std::variant<QString Track::*, PooledText Track::*, RareValue<QString> Track::*, int Track::*, qint64 Track::*,
                 bool Track::*, QDateTime Track::*, RareValue<QStringList> Track::*, Milliseconds>;

struct Field {
  const char* key;
  Member member;
};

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
inline const TypeName kTrackTypes[] = {
    {"File", TrackKind::File},
    {"URL", TrackKind::Stream},
    {"Remote", TrackKind::Shared},
    {"Audio CD", TrackKind::AudioCD},
};

struct VideoKey {
  const char* key;
  VideoKind kind;
};
inline const VideoKey kVideoKeys[] = {
    {"Movie", VideoKind::Movie},
    {"TV Show", VideoKind::TVShow},
    {"Music Video", VideoKind::MusicVideo},
};

}  // namespace player::LibraryXmlFields
