#include "tunemarks/TunemarkLists.h"

#include <algorithm>

namespace {

// Every field a song's entry may show or act on. A copy shares its texts with the original, so
// comparing a list with a copy of itself compares no characters.
bool SameListedSong(const TrackInfo& a, const TrackInfo& b) {
  return a.Title == b.Title && a.Artist == b.Artist && a.Album == b.Album && a.AmazonURL == b.AmazonURL &&
         a.StreamURL == b.StreamURL && a.TrackID == b.TrackID && a.PlaylistID == b.PlaylistID &&
         a.TrackIndex == b.TrackIndex && a.RefID == b.RefID && a.Favorite == b.Favorite && a.iTunesURL == b.iTunesURL &&
         a.FromStream() == b.FromStream();
}

}  // namespace

bool TunemarkLists::Holds(const std::vector<TrackInfo>& otherSongs, const std::vector<qint64>& otherIds) const {
  return ids == otherIds &&
         std::equal(songs.begin(), songs.end(), otherSongs.begin(), otherSongs.end(), SameListedSong);
}
