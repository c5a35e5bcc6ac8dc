#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>

class LargeListRows;

// Finding a track's row in the browser's lists, as plain questions over the rows, and the guard
// that ends a walk through the levels when it stops leading anywhere new.
namespace BrowserLocate {

// The highest-indexed row marked as leading to the playing track; -1 when none is.
int LastHighlighted(const LargeListRows& rows);
// The song row of a track: its id and, when given, its entry id in the playlist; failing the
// entry id, the first song row of its id. -1 when the list has none. Letter case is ignored.
int TrackRow(const LargeListRows& rows, const QString& trackID, const QString& trackIndex);

// A walk opens one level after another. It may go on while it is below the depth limit and every
// level it reaches is new: a row that opens its own list again would otherwise loop for ever.
class WalkGuard {
 public:
  static constexpr int kMaxLevels = 64;
  // Notes the level reached (by its path key); false when the walk must stop.
  bool Reached(const QByteArray& pathKey);

 private:
  QSet<QByteArray> seen_;
  int levels_ = 0;
};

}  // namespace BrowserLocate
