#pragma once
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <vector>

#include "controls/LargeListBlockArray.h"
#include "controls/LargeListRows.h"

// Where the list view's rows lie, kept from one paint to the next. Every paint leaves each row's
// place written (its bottom edge, whether it is on screen, no scaled icon kept for a hidden row):
// input handling and the row loader read them. With 100,000 rows, writing all of them on every
// paint cost many times the drawing itself, and a pointer move repaints a row or two. So the
// places are written again only when something they follow has changed: the rows, which of them
// are shown, the row height or the control's height. Bottoms are kept in the list's own
// coordinates, so a change of the scroll offset alone (each step of a scroll) moves no bottom: it
// only marks again which few rows are on screen, found by arithmetic over the shown rows.
class LargeListPlacement {
 public:
  struct Layout {
    quint64 generation = 0;  // the list's rows generation: a new one means other rows
    int count = 0;
    int rowHeight = 0;
    int height = 0;  // the control's
    int scrollOffset = 0;
    bool operator==(const Layout&) const = default;
  };

  // The number of shown rows. They are listed again only when the rows or the shown flags
  // changed since the last call, and only when some row is hidden: with every row shown (the usual
  // case) position and row are the same number, and a new list of 100,000 rows pays for no list of
  // them in its first paint.
  int ShownCount(const LargeListRows& rows, quint64 generation);
  // The row at position `index` among the shown rows (0 <= index < ShownCount()).
  int ShownRow(int index) const { return everyRowShown_ ? index : shown_[size_t(index)]; }
  // Every row is shown: position and row are the same number.
  bool EveryRowShown() const { return everyRowShown_; }
  // Counts the listings of the shown rows: another number means the positions may name other rows.
  quint64 Listing() const { return listing_; }
  // Writes the place of every row for `layout`, unless the places written last are still right.
  // ShownCount must have been called for the same rows first.
  void Place(LargeListRows& rows, const Layout& layout);
  // Another painter (the grid) wrote over the places.
  void Invalidate() { placed_.reset(); }

  // A row whose top lies at `top` is on screen (the judgement every painter makes).
  static bool OnScreen(int top, int rowHeight, int height) { return !(top + rowHeight < 0 || height < top); }

 private:
  int ShownTotal() const { return everyRowShown_ ? std::max(0, shownCount_) : int(shown_.size()); }
  void PlaceAll(LargeListRows& rows, const Layout& layout);
  void MarkOnScreen(LargeListRows& rows, const Layout& layout);

  LargeListBlockArray<int> shown_;  // empty while every row is shown; in blocks, as the rows' columns
  bool everyRowShown_ = true;
  std::optional<quint64> shownGeneration_;
  int shownCount_ = -1;
  size_t shownFlags_ = 0;  // a hash of the shown flags the list was made from
  quint64 listing_ = 0;
  std::optional<Layout> placed_;
  std::vector<int> onScreen_;  // the rows marked on screen by the last placing
};
