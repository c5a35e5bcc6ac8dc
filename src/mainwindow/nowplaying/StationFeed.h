#pragma once
#include <QString>
#include <QtGlobal>

// The feed station's now-playing record ("/now_playing.xml"): its fields' escapes, and what one
// record does to the pending track, the position bar and the station clock offset. Pure: the
// caller fetches the record and applies the result.
namespace StationFeed {

// Undoes the escapes of one feed field: entities, backquotes and backslash escapes.
QString CleanupRPtag(const QString& text);

struct Input {
  QString body;                  // the whole reply; empty after a failed request
  QString title, album, artist;  // the pending track before the record
  quint32 previousEnd = 0;       // the refresh time of the record read before; 0 when none
  double barDuration = 0;        // what the position bar shows now
  qint32 offset = 0;             // the learned station clock offset (station time minus ours), seconds
  double now = 0;                // our Unix time, seconds
};

struct Result {
  QString title, album, artist;
  bool changed = false;        // a song field differs from the pending track's
  quint32 start = 0, end = 0;  // the song's start and the record's refresh time
  bool setDuration = false;
  double duration = 0;
  bool learnOffset = false;
  qint32 offset = 0;         // the offset to use from now on (learned or as before)
  double position = 0;       // seconds into the song by the station's clock
  bool clearRating = false;  // no rating in the record
  QString rating;            // 0 to 100 without leading zeros; set when not clearRating
};

// The song change is taken to start when it is first seen, so the offset is learned only at a
// change seen while the station was already followed, and only from a record with usable times
// (both set, refresh not before start). A refresh before the start gives an unknown duration (0).
Result Apply(const Input& in);

// Seconds into the station's current song at our Unix time `now`: 0 while no record has given a
// start (none read yet, or the last read failed), since the station's clock says nothing then.
double Position(double now, quint32 start, qint32 offset);

// Whether the record is due again: our time plus the offset is past the refresh time.
bool RefreshDue(double now, qint32 offset, quint32 end);

}  // namespace StationFeed
