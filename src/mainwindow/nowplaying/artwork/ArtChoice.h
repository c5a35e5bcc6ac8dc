#pragma once
#include <QString>
#include <QtGlobal>

// The pure decisions of the pending track's artwork: which cache file, whether it is fresh, which
// station badge a stream without artwork shows, the address the stream placeholder carries, and
// the name an exported picture is offered under.
namespace ArtChoice {

// Artist + album for the tracks of one album; title + artist + album for videos and streams, so each
// stream song and each video gets its own picture. A track that is no stream and has neither artist
// nor album is named by its own `trackID` (empty: unknown, then by its title), as its browser row
// names it, so the row shows its cover and two such tracks of one title never share a picture.
QString ArtKey(const QString& title, const QString& artist, const QString& album, qint64 trackKind, bool isVideo,
               const QString& trackID);

// A picture shown or written within the limit is fresh: 12 hours for a file with a picture, five
// minutes for a missing or empty one. `ageSeconds` may be negative (a clock set back).
bool IsStale(bool haveFile, bool fileHasBytes, qint64 ageSeconds);

struct Logo {
  QString picture;  // bundle picture name ("logo_rp"); empty for none
  QString key;      // the no-file art key it is shown under
};
// The badge of a stream without artwork: the three stations by address (given as tests), else
// broadcasters by title (letter case ignored), in a fixed order so that the more particular names
// win ("NPR News - KQED ..." shows the KQED badge).
Logo StationLogo(const QString& title, bool radioParadise, bool smoothJazz, bool smoothLounge);

// The stream address the placeholder shows: without its first "http://" and "www." and one
// trailing "/".
QString ShortAddress(const QString& urlFinal);

// "artist - album.type", or "title - artist.type" without an album; "/" and NUL, which no file
// name may hold, become "-".
QString ExportFileName(const QString& title, const QString& artist, const QString& album, const QString& type);

}  // namespace ArtChoice
