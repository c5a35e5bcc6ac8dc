#pragma once
#include <vector>

#include "core/TrackInfo.h"

// A list of songs with their ids, as the tunemarks and the recent songs are kept (song i has id i),
// taken as a value: a menu built over many turns of the event loop, or an import merged on a worker
// thread, works on such a copy while the lists themselves change.
struct TunemarkLists {
  std::vector<TrackInfo> songs;
  std::vector<qint64> ids;

  // Whether these are the very songs, every field alike, with the very ids.
  bool Holds(const std::vector<TrackInfo>& otherSongs, const std::vector<qint64>& otherIds) const;
};
