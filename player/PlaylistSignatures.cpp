/*
 * Hands out playlist signatures, recomputing one only when none is kept or the playlist's revision
 * differs from the kept one.
 */
#include "player/PlaylistSignatures.h"

#include "player/StatusReport.h"

namespace player {

QString PlaylistSignatures::Of(const Playlist& playlist) {
  const auto it = kept_.constFind(playlist.id);
  if (it != kept_.cend() && it->revision == playlist.revision) return it->signature;
  const QString signature = PlaylistSignature(playlist);
  kept_.insert(playlist.id, Kept{playlist.revision, signature});
  return signature;
}

}  // namespace player
