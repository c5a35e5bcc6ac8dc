#pragma once
#include <QString>

// The playing playlist's fingerprint (the status's "pls"), which the poll keeps to tell an edit of
// the playing playlist from the same contents seen again. Pure function.
namespace PlaylistFingerprint {

// The fingerprint to keep once the playing playlist becomes another one. On a switch from a
// playlist the poll knew, the kept one stays: the new playlist's first status then differs from
// it, and the browser's levels of that playlist, which may have been read long before, are
// rebuilt. The first playlist since the program started is kept with its own fingerprint: the
// browser reads its lists from this player now, and a rebuild would only ask for them again.
QString KeptOnPlaylistChange(const QString& previousPlaylistID, const QString& keptFingerprint,
                             const QString& statusFingerprint);

}  // namespace PlaylistFingerprint
