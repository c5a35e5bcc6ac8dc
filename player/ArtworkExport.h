#pragma once
#include <QString>

#include "player/PlayerLibrary.h"

namespace player {

// Whether `path` names a file inside the application's cache folder (no links on the way out):
// the only place the player writes pictures to for the application.
bool InsideExportFolder(const QString& path);

// Writes a track's artwork as a JPEG picture at `path`, only inside the export folder. False when
// the track has no artwork, the path is elsewhere or the file could not be written.
bool ExportTrackArtwork(const Track& track, const QString& path);

}  // namespace player
