#pragma once
#include <QString>
#include <QStringList>

#include "player/PlayerLibrary.h"

namespace player {

// The names leading from the export folder (the application's cache folder, the only place the
// player writes pictures to for the application) down to `path`: the folders on the way, then the
// file's name. Empty when `path` is not an absolute path below that folder, or steps out of it.
QStringList StepsBelowExportFolder(const QString& path);

// Writes a track's artwork as a JPEG picture at `path`, only inside the export folder, with mode
// 0600. The folder is opened once and the way down is taken through it without following links,
// so a folder swapped for a link meanwhile cannot send the picture elsewhere. False when the track
// has no artwork, the path is elsewhere or the file could not be written.
bool ExportTrackArtwork(const Track& track, const QString& path);

}  // namespace player
