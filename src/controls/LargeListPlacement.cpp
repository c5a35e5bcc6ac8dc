#include "controls/LargeListPlacement.h"

#include <functional>

int LargeListPlacement::ShownCount(const LargeListRows& rows, quint64 generation) {
  // The hash reads the flags a word at a time: far cheaper than a pass over the rows.
  const size_t flags = std::hash<std::vector<bool>>{}(rows.RowVisible);
  if (shownGeneration_ == generation && shownCount_ == rows.Count() && shownFlags_ == flags) {
    return int(shown_.size());
  }
  shown_.clear();
  for (int row = 0; row < rows.Count(); ++row) {
    if (rows.RowVisible[size_t(row)]) shown_.push_back(row);
  }
  shownGeneration_ = generation;
  shownCount_ = rows.Count();
  shownFlags_ = flags;
  placed_.reset();  // rows hidden or shown since: every row's place changes
  return int(shown_.size());
}

void LargeListPlacement::Place(LargeListRows& rows, const Layout& layout) {
  if (placed_ == layout) return;
  Layout scrolled = layout;
  if (placed_) scrolled.scrollOffset = placed_->scrollOffset;
  if (placed_ == scrolled) {
    MoveShown(rows, layout);
  } else {
    PlaceAll(rows, layout);
  }
  placed_ = layout;
}

void LargeListPlacement::PlaceAll(LargeListRows& rows, const Layout& layout) {
  onScreen_.clear();
  int index = 0;
  for (int row = 0; row < rows.Count(); ++row) {
    const size_t r = size_t(row);
    if (!rows.RowVisible[r]) {
      // A hidden row takes no place: later rows close up and its scaled icon goes.
      if (rows.pIconCache[r]) rows.pIconCache[r] = nullptr;
      rows.RowOnScreen[r] = false;
      rows.RowMaxY[r] = -1;
      continue;
    }
    const int top = index++ * layout.rowHeight - layout.scrollOffset;
    rows.RowMaxY[r] = top + layout.rowHeight;
    const bool onScreen = OnScreen(top, layout.rowHeight, layout.height);
    rows.RowOnScreen[r] = onScreen;
    if (onScreen) onScreen_.push_back(row);
  }
}

void LargeListPlacement::MoveShown(LargeListRows& rows, const Layout& layout) {
  for (const int row : onScreen_) rows.RowOnScreen[size_t(row)] = false;
  onScreen_.clear();
  const int h = layout.rowHeight;
  for (size_t index = 0; index < shown_.size(); ++index) {
    const int top = int(index) * h - layout.scrollOffset;
    const size_t r = size_t(shown_[index]);
    rows.RowMaxY[r] = top + h;
    // Only the few rows on screen are marked; the rest were cleared above.
    if (OnScreen(top, h, layout.height)) {
      rows.RowOnScreen[r] = true;
      onScreen_.push_back(int(r));
    }
  }
}
