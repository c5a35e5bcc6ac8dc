#pragma once
#include <QString>

#include "player/PooledText.h"

namespace player {

// Where a track lies, a file's path or a stream's address, kept as its folder (the same for every
// track of an album, so a number in the text pool) and its own last part: a path is most of what
// a track of a large library holds, and most of the path is its folder. It reads as the whole text.
class TrackLocation {
 public:
  TrackLocation() = default;
  TrackLocation(const QString& location) { *this = location; }  // NOLINT: stands in for a QString
  TrackLocation& operator=(const QString& location);

  QString Text() const { return folder_.Text() + leaf_; }
  operator QString() const { return Text(); }  // NOLINT: reads as the text it stands for
  bool isEmpty() const { return folder_.isEmpty() && leaf_.isEmpty(); }

  friend bool operator==(const TrackLocation& a, const TrackLocation& b) {
    return a.folder_ == b.folder_ && a.leaf_ == b.leaf_;
  }
  friend bool operator==(const TrackLocation& a, const QString& b);

 private:
  PooledText folder_;  // up to and with the last '/'
  QString leaf_;
};

}  // namespace player
