#pragma once
#include "player/PlayerLibrary.h"

namespace player {

// The built-in library a fresh start plays from: made by code, the same on every run. About 240
// tracks by 24 artists on 34 albums over 10 genres, with composers, years, ratings (some derived
// from album ratings), lyrics, descriptions and comments on some tracks, artwork on most albums,
// internet radio stations with their stream titles, a podcast, two videos, and playlists: the
// library, Music, Movies, TV Shows, Podcasts, a folder of mixes, plain playlists, smart playlists
// and a party shuffle.
Library MakeSampleLibrary();

}  // namespace player
