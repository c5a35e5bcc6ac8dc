#pragma once

// What others read of the position bar: the track's length in seconds, whether the user may move
// it (which also needs the bar enabled), whether it shows (with the bar or floating alone), and
// whether it follows the player (the bar is enabled, or the position bar floats alone).
struct PositionBarView {
  double duration = 0;
  bool changeAllowed = false;
  bool shown = false;
  bool followsPlayer = false;
};
