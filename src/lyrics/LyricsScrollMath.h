#pragma once
#include <optional>

// The pane's scroll steps as plain arithmetic: positions run from 0 (top) to 1 (end).
namespace LyricsScrollMath {

// A wheel turn of deltaY lines of `textHeight` over an overflow of `scrollMax`, kept within 0 to 1;
// no step when there is nothing to scroll (scrollMax <= 0) or the turn is not a number.
std::optional<double> Wheel(double scroll, int deltaY, int textHeight, int scrollMax);

// The position for a key (character code 1, 4, 11, 12, 30, 31); none for any other key or when
// the step cannot be computed. `height` is the view's height in points.
std::optional<double> Key(int code, double scroll, double height, int textHeight, int scrollMax);

// The position for a thumb whose grab point is at y: (y - 2 - header - grab) / travel; none when
// the thumb cannot travel.
std::optional<double> FromThumbY(int y, int header, int grabOffset, int travel);

// One step of the 7-tick glide from `from` to `to` after `elapsed` ticks (0 to 7).
double Glide(double from, double to, long long elapsed);

}  // namespace LyricsScrollMath
