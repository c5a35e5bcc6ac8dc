#pragma once
#include <QHash>
#include <QString>

#include "player/PlayerLibrary.h"

namespace player {

// The status carries a signature of the current playlist on every request, and a digest over a
// playlist of many thousand entries costs far more than the rest of the status. The signature
// changes only with the playlist's revision, so each playlist's is kept until its revision moves.
// One cache serves one library: playlist ids are unique within it.
class PlaylistSignatures {
 public:
  QString Of(const Playlist& playlist);

 private:
  struct Kept {
    quint64 revision = 0;
    QString signature;
  };
  QHash<QString, Kept> kept_;
};

}  // namespace player
