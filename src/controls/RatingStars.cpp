/*
 * Turns a rating into five star pictures, their places in the row, and a click back into a rating.
 * Row counts the rating in half stars and hands PartAt what is left at each position, so 50 is 5
 * half steps and the positions see 5, 3, 1, 0, 0: two stars, a half, two empty marks.
 */
#include "controls/RatingStars.h"

#include <algorithm>
#include <cmath>

namespace RatingStars {

Part PartAt(int halfStepsLeft, bool canEdit, bool calculated) {
  if (halfStepsLeft <= 0) return {kEmptyMark, canEdit ? 0x7F : 0xCF};
  const int grey = canEdit ? 0x00 : 0x7F;
  if (halfStepsLeft == 1) return {kHalfStar, grey};
  return {calculated ? kCalculatedStar : kStar, grey};
}

std::array<Part, 5> Row(int rating, bool canEdit, bool calculated) {
  std::array<Part, 5> row;
  int halfSteps = std::max(0, rating / 10);
  for (Part& part : row) {
    part = PartAt(halfSteps, canEdit, calculated);
    halfSteps = std::max(0, halfSteps - 2);
  }
  return row;
}

QRect PartRect(int index, int rowWidth, int rowHeight, int partW, int partH) {
  if (partW <= 0 || partH <= 0) return {};
  const double cell = rowWidth / 5.0;
  const double scale = std::min(cell / partW, double(rowHeight) / partH);
  const int dw = int(partW * scale), dh = int(partH * scale);
  // index counts from 1, so index * cell - cell / 2 is the middle of that fifth.
  const int x = int(std::trunc(index * cell - cell / 2)) - dw / 2;
  const int y = int(std::trunc(rowHeight / 2.0)) - dh / 2;
  return QRect(x, y, dw, dh);
}

int ClickRating(int x, int drawWidth, int drawHeight) {
  if (drawWidth <= 0) return -1;
  x = std::clamp(x, 0, drawWidth);
  // A row higher than a fifth of its width would reach past five stars at its right end.
  return std::min(100, int(std::round((x + drawHeight * 0.25) / drawWidth * 5) * 20));
}

}  // namespace RatingStars
