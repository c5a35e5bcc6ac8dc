#include "mainwindow/nowplaying/PlaylistFingerprint.h"

namespace PlaylistFingerprint {

QString KeptOnPlaylistChange(const QString& previousPlaylistID, const QString& keptFingerprint,
                             const QString& statusFingerprint) {
  // Nothing kept and no playlist before: no status has named a playlist since the start. After
  // the player went away and came back the kept fingerprint is still there, and the lists read
  // from the earlier player are rebuilt as after any switch.
  const bool firstPlaylist = previousPlaylistID.isEmpty() && keptFingerprint.isEmpty();
  return firstPlaylist ? statusFingerprint : keptFingerprint;
}

}  // namespace PlaylistFingerprint
