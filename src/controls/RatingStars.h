#pragma once
#include <QRect>
#include <array>

// The arithmetic of the five-star rating row, on the player's scale of 0 to 100 (20 a star, 10 a
// half star), kept apart from the control so that it can be checked by tables.
namespace RatingStars {

// Part kinds: the pictures a position can show.
enum Kind { kEmptyMark = 1, kHalfStar = 2, kStar = 3, kCalculatedStar = 4 };

struct Part {
  int kind = kEmptyMark;
  int grey = 0;  // mask grey of the part: 0 opaque, 255 transparent
};

// What the next position shows with `halfStepsLeft` half stars still to draw. The editable look
// (while the pointer is over a row that may change) is brighter.
Part PartAt(int halfStepsLeft, bool canEdit, bool calculated);

// The five positions, left to right, for a rating: full stars, then a half star for a remaining
// ten, then empty marks. Units below ten are dropped (45 shows as 40); above 100 shows five stars.
std::array<Part, 5> Row(int rating, bool canEdit, bool calculated);

// Where position `index` (1 to 5) draws a part of partW x partH pixels in a row `rowWidth` x
// `rowHeight` pixels: fitted into its fifth of the row and the height, keeping its proportions,
// centred in both.
QRect PartRect(int index, int rowWidth, int rowHeight, int partW, int partH);

// The rating for a press at x (0 to drawWidth) in a row drawn drawWidth x drawHeight: whole stars,
// the n-th from the middle of the n-th fifth less a quarter of the height. -1 when the row has not
// been drawn yet (width 0): there is nothing to point at.
int ClickRating(int x, int drawWidth, int drawHeight);

}  // namespace RatingStars
