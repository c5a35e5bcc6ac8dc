#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarksPane.h"

namespace LinkManager {

// Without a window no song is on display: an empty record.
TrackInfo GetTrackInfoForCurrentTrack() { return TunemarksPane::SongOnDisplay(); }

}  // namespace LinkManager
