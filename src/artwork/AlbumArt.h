#pragma once
// Artwork lookup for tracks that the player has no picture for. Its text clean-up is shared with
// the rest of the program and lives in core.
#include <QFileInfo>
#include <QString>

#include "core/AlbumArt_Cleanup.h"

namespace AlbumArt {

// Stops a running internet artwork lookup. The lookup is not built yet, so none ever runs.
inline void CancelLookup() {}

// The cached artwork file for a name (a track's artist and album, or what the player names it):
// the cache name of the text with ".jpg", in the cache folder, whether it exists or not. An empty
// file when there is no cache folder. `noUpdate`: only the file is wanted, nothing else changes.
QFileInfo LookupFile(const QString& name, bool noUpdate);

}  // namespace AlbumArt
