#pragma once
#include <QString>

#include "platform/Picture.h"

class LargeList;

// The picture a browser row shows until it has one of its own: a source kind code chosen by the
// row's kind (and, for albums and songs, by the kind of the playlist the level shows), drawn as the
// kind's plain icon or its no-artwork picture.
namespace BrowserPlaceholder {

// The code for a row. `rowPlaylistKind` is the kind of the playlist a "pls" row names (0 when the
// playlist list does not hold it); `levelPlaylistKind` the kind of the playlist the current level
// shows (0 when the level is not a playlist or the list does not hold it).
int CodeFor(const QString& rowKind, qint64 rowPlaylistKind, qint64 levelPlaylistKind);
// Plain icons only for rows of the home list not loaded yet.
bool PlainFor(bool rowLoaded, int historyPosition);

// The code and the plain flag of a row of the browser's list, from the browser's current level.
int CodeForRow(const LargeList& list, int row);
bool PlainForRow(const LargeList& list, int row);

// The picture for a code at an edge of `size` pixels, in the theme colour; with `plain` only a
// picture already made.
PicturePtr PlaceholderIconForCode(int code, int size, bool plain);

// Makes, ahead of the paint that shows them, the pictures the tracks of a playlist paint with at the
// list's next icon size: the list's button pictures and the songs' placeholder. Nothing before the
// list's first paint (its size is not known yet).
void PrepareForTracks(LargeList& list, const QString& playlistID);
// The same, in two event-loop turns of their own, posted now: the button pictures, then the
// placeholder. Each is a few milliseconds the first time in a process; apart, neither turn is long
// enough for the window to be felt to stop. Nothing is made if the list is gone by then.
void PrepareForTracksInTurns(LargeList* list, const QString& playlistID);

}  // namespace BrowserPlaceholder
