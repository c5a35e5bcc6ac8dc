#pragma once
#include <optional>

// What the position bar is told when the track's position, its length or whether the user may
// move it changes, and how the bar is redrawn afterwards. A field left empty keeps what the bar
// has, so one report can carry only what it learnt.
struct PositionUpdate {
  enum class Redraw {
    None,
    Now,
    // Only when what the bar shows differs from what it painted last.
    WhenChanged,
    // As WhenChanged, but painted at once rather than at the next paint event.
    WhenChangedPaintNow,
  };

  std::optional<double> position;  // seconds
  std::optional<double> duration;  // seconds
  std::optional<bool> allowChange;
  Redraw redraw = Redraw::None;
};
