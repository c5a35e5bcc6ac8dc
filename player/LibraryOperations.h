#pragma once
#include "player/OperationTable.h"

// The library operations in three groups; AddLibraryOperations (OperationTable.h) adds all three.
namespace player {

// Lists for the browser: playlists, categories, a playlist's songs, searches, an album's songs and
// a track's tags and artwork key (BrowserQueryOperations.cpp).
void AddBrowserQueryOperations(OperationTable& table);
// Commands from the browser: play, add, make a playlist, toggle, reveal, export artwork
// (BrowserCommandOperations.cpp).
void AddBrowserCommandOperations(OperationTable& table);
// The lyrics playlist builder's three operations (LyricsPlaylistOperations.cpp).
void AddLyricsPlaylistOperations(OperationTable& table);

}  // namespace player
