/*
 * Searches the list's parallel row columns by index for a highlighted row or a song's row, and
 * limits how far a walk through levels may go.
 */
#include "browser/BrowserLocate.h"

#include "controls/LargeListRows.h"
#include "core/TextHelpers.h"

namespace BrowserLocate {

namespace {

bool IsSong(const LargeListRows& rows, int row) {
  return Text::Equals(rows.Kind.At(size_t(row)).toString(), QStringLiteral("sng"));
}

}  // namespace

int LastHighlighted(const LargeListRows& rows) {
  for (int row = rows.Ubound(); row >= 0; --row) {
    if (rows.Highlighted[size_t(row)]) return row;
  }
  return -1;
}

int TrackRow(const LargeListRows& rows, const QString& trackID, const QString& trackIndex) {
  for (int row = 0; row < rows.Count(); ++row) {
    if (IsSong(rows, row) && Text::Equals(rows.Tag[size_t(row)], trackID) &&
        (trackIndex.isEmpty() || Text::Equals(rows.Tag2[size_t(row)], trackIndex))) {
      return row;
    }
  }
  // With no entry id, the first pass already matched on track id alone, so a second could find
  // nothing new.
  if (trackIndex.isEmpty()) return -1;
  for (int row = 0; row < rows.Count(); ++row) {
    if (IsSong(rows, row) && Text::Equals(rows.Tag[size_t(row)], trackID)) return row;
  }
  return -1;
}

bool WalkGuard::Reached(const QByteArray& pathKey) {
  // Counted before the look-up, so repeats use up the limit too: the 64th new key passes, the 65th
  // call returns false.
  if (++levels_ > kMaxLevels) return false;
  if (seen_.contains(pathKey)) return false;
  seen_.insert(pathKey);
  return true;
}

}  // namespace BrowserLocate
