#pragma once
#include "player/PlayerLibrary.h"

namespace player {

// A large library made by code for measuring: `trackCount` music tracks by about one artist per
// forty tracks, on albums of 8 to 16 tracks, over 24 genres, some 300 composers and 70 years, with
// ratings, play counts and artwork; and the library, Music, twenty plain playlists (five of them in
// a folder), a party shuffle and two smart playlists. About one title in twenty holds the word
// "Love". The same count gives the same library every time.
Library MakeLargeLibrary(int trackCount);

// The word that many titles of the large library hold, for searches that find a lot.
inline constexpr const char16_t* kLargeLibraryCommonWord = u"love";

}  // namespace player
