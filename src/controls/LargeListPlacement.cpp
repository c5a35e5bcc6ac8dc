#include "controls/LargeListPlacement.h"

#include <algorithm>

#include "controls/LargeListFlagHash.h"

int LargeListPlacement::ShownCount(const LargeListRows& rows, quint64 generation) {
  // The hash reads the flags a word at a time: far cheaper than a pass over the rows.
  const size_t flags = LargeListFlagHash::Of(rows.RowVisible);
  if (shownGeneration_ == generation && shownCount_ == rows.Count() && shownFlags_ == flags) {
    return ShownTotal();
  }
  shown_.clear();
  // Every row shown (the usual case, and a level shown again from the history) is told by the hash.
  const bool all = LargeListFlagHash::AllAre(flags, rows.RowVisible.size(), true);
  const int count = all ? rows.Count() : int(std::count(rows.RowVisible.begin(), rows.RowVisible.end(), true));
  everyRowShown_ = count == rows.Count();
  if (!everyRowShown_) {
    shown_.reserve(size_t(count));
    for (int row = 0; row < rows.Count(); ++row) {
      if (rows.RowVisible[size_t(row)]) shown_.push_back(row);
    }
  }
  shownGeneration_ = generation;
  shownCount_ = rows.Count();
  shownFlags_ = flags;
  ++listing_;
  placed_.reset();  // rows hidden or shown since: every row's place changes
  return ShownTotal();
}

void LargeListPlacement::Place(LargeListRows& rows, const Layout& layout) {
  if (placed_ == layout) return;
  Layout scrolled = layout;
  if (placed_) scrolled.scrollOffset = placed_->scrollOffset;
  if (placed_ == scrolled && layout.rowHeight > 0) {
    MarkOnScreen(rows, layout);
  } else {
    PlaceAll(rows, layout);
  }
  placed_ = layout;
}

void LargeListPlacement::PlaceAll(LargeListRows& rows, const Layout& layout) {
  onScreen_.clear();
  // With every row shown the bottoms are one row height apart: the column keeps that rule instead
  // of a number per row.
  if (everyRowShown_) rows.RowBottom.Fill(layout.rowHeight, layout.rowHeight);
  int index = 0;
  for (int row = 0; row < rows.Count(); ++row) {
    const size_t r = size_t(row);
    if (!rows.RowVisible[r]) {
      // A hidden row takes no place: later rows close up and its scaled icon goes.
      if (rows.pIconCache[r]) rows.pIconCache[r] = nullptr;
      rows.RowOnScreen[r] = false;
      rows.RowBottom[r] = -1;
      continue;
    }
    const int bottom = ++index * layout.rowHeight;
    if (!everyRowShown_) rows.RowBottom[r] = bottom;
    const bool onScreen = OnScreen(bottom - layout.rowHeight - layout.scrollOffset, layout.rowHeight, layout.height);
    rows.RowOnScreen[r] = onScreen;
    if (onScreen) onScreen_.push_back(row);
  }
}

void LargeListPlacement::MarkOnScreen(LargeListRows& rows, const Layout& layout) {
  for (const int row : onScreen_) rows.RowOnScreen[size_t(row)] = false;
  onScreen_.clear();
  // The shown row at position i has its top at i * h - offset: only positions from about
  // (offset - h) / h to (height + offset) / h can be on screen. One position either side is looked
  // at too, and the judgement itself is the painters' own.
  const int h = layout.rowHeight;
  const int last = ShownTotal() - 1;
  const int from = std::clamp((layout.scrollOffset - h) / h - 1, 0, std::max(0, last));
  const int to = std::clamp((layout.height + layout.scrollOffset) / h + 1, -1, last);
  for (int index = from; index <= to; ++index) {
    if (!OnScreen(index * h - layout.scrollOffset, h, layout.height)) continue;
    const int row = ShownRow(index);
    rows.RowOnScreen[size_t(row)] = true;
    onScreen_.push_back(row);
  }
}
