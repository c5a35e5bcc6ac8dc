#pragma once
// Artwork lookup for tracks that the player has no picture for. Its text clean-up is shared with
// the rest of the program and lives in core.
#include "core/AlbumArt_Cleanup.h"

namespace AlbumArt {

// Stops a running internet artwork lookup. The lookup is not built yet, so none ever runs.
inline void CancelLookup() {}

}  // namespace AlbumArt
