/*
 * Computes the pane's control states and the spread of a tick from its arguments alone, reading
 * the flat playlist as a tree in which a folder's contents are the deeper rows right after it.
 */
#include "prefs/KioskPaneRules.h"

namespace KioskPaneRules {

Enabled EnabledStates(bool hasBrowser, bool showPlaylists, bool searchHasSelection, bool targetHasSelection) {
  Enabled e;
  e.showPlaylists = hasBrowser;
  e.playlistList = hasBrowser && showPlaylists;
  e.canChangePlaylist = hasBrowser && showPlaylists;
  e.searchMenu = hasBrowser && searchHasSelection;
  e.targetMenu = hasBrowser && targetHasSelection;
  e.switchPlaylist = hasBrowser;
  return e;
}

std::vector<bool> SpreadTick(std::vector<bool> ticks, const std::vector<std::optional<qint64>>& levels,
                             const std::vector<bool>& selected, int clicked, bool allRows) {
  const int count = int(ticks.size());
  if (clicked < 0 || clicked >= count) return ticks;
  const bool tick = ticks[size_t(clicked)];
  if (allRows) return std::vector<bool>(ticks.size(), tick);
  auto isSelected = [&](int row) { return row < int(selected.size()) && selected[size_t(row)]; };
  auto levelOf = [&](int row) { return row < int(levels.size()) ? levels[size_t(row)] : std::nullopt; };
  const bool clickedSelected = isSelected(clicked);
  int row = 0;
  // With levels 0, 1, 2, 0 and only row 0 clicked, rows 1 and 2 take its tick; row 3 is not deeper
  // and ends the run.
  while (row < count) {
    const bool start = row == clicked || (clickedSelected && isSelected(row));
    if (!start) {
      ++row;
      continue;
    }
    ticks[size_t(row)] = tick;
    const std::optional<qint64> level = levelOf(row);
    ++row;
    if (!level) continue;
    while (row < count) {
      const std::optional<qint64> inner = levelOf(row);
      // The row that ends a run is not consumed, so the outer loop can still take it as a start
      // row.
      if (!inner || *inner <= *level) break;
      ticks[size_t(row)] = tick;
      ++row;
    }
  }
  return ticks;
}

}  // namespace KioskPaneRules
