/*
 * Splits a location after its last '/' and compares the two parts with a whole text without
 * joining them.
 */
#include "player/TrackLocation.h"

namespace player {

TrackLocation& TrackLocation::operator=(const QString& location) {
  // Without a '/', lastIndexOf gives -1, so cut is 0 and the whole text is the leaf.
  const qsizetype cut = location.lastIndexOf(QLatin1Char('/')) + 1;
  folder_ = location.left(cut);
  leaf_ = location.mid(cut);
  leaf_.squeeze();
  return *this;
}

bool operator==(const TrackLocation& a, const QString& b) {
  const QString& folder = a.folder_.Text();
  // The sizes are compared first, as sliced() needs b to be at least as long as the folder.
  return b.size() == folder.size() + a.leaf_.size() && QStringView(b).left(folder.size()) == folder &&
         QStringView(b).sliced(folder.size()) == a.leaf_;
}

}  // namespace player
