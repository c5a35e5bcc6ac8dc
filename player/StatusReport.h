#pragma once
#include <QByteArray>
#include <QString>

#include "player/PlaybackEngine.h"
#include "player/PlayerLibrary.h"
#include "player/PlaylistSignatures.h"

namespace player {

// The status text: tagged fields in a fixed order. Identifiers, the state and numbers come first
// and every field that holds library text (names, titles, comments, addresses) after them, so a
// title that looks like a tag can never stand in for an identifier: readers take a tag's first
// occurrence. The playlist's signature comes from `signatures`, which keeps it between requests.
QByteArray BuildStatusText(Library& library, PlaybackEngine& engine, PlaylistSignatures& signatures);

// "n of m", the form of the count replies.
QString CountText(int n, int of);
// The player's class name of a track: "file track", "URL track", "shared track", "audio CD track".
QString TrackClassName(const Track& track);
// A signature of a playlist's contents: changes whenever its entries change.
QString PlaylistSignature(const Playlist& playlist);

}  // namespace player
