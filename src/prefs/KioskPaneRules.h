#pragma once
#include <QtGlobal>
#include <optional>
#include <vector>

// The Kiosk pane's decisions as plain functions: which controls the browser boxes enable, and how
// a click on one playlist's check box spreads over the list.
namespace KioskPaneRules {

struct Enabled {
  bool showPlaylists = false;  // "Show Playlists:"
  bool playlistList = false;
  bool canChangePlaylist = false;  // "Allow Switching Playlists"
  bool searchMenu = false;
  bool targetMenu = false;
  bool switchPlaylist = false;  // "Switch to this Playlist"
};

// The whole table at once: Has Browser enables Show Playlists, the list and Can Change (those two
// also needing Show Playlists), each popup when it holds a selection, and Switch Playlist.
Enabled EnabledStates(bool hasBrowser, bool showPlaylists, bool searchHasSelection, bool targetHasSelection);

// The ticks after the user set row `clicked` to `ticks[clicked]`. With `allRows` (Alt or Shift
// held) every row takes it. Otherwise the clicked row, and every other selected row when the
// clicked one is selected, are start rows: each takes the tick and spreads it to the rows that
// follow it at a deeper level. `levels` holds each row's folder level, or nothing for a playlist
// that has vanished: such a row ends a run (a start row without a level still takes its tick).
std::vector<bool> SpreadTick(std::vector<bool> ticks, const std::vector<std::optional<qint64>>& levels,
                             const std::vector<bool>& selected, int clicked, bool allRows);

}  // namespace KioskPaneRules
