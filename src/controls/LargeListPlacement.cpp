#include "controls/LargeListPlacement.h"

#include <algorithm>
#include <functional>

namespace {

// A hash of the shown flags, read a word at a time: far cheaper than a pass over the rows. Every
// paint asks (a pointer move's one-row repaint too), so the words go through four independent
// lanes, at a third of the library's hash (one long chain; a tenth of such a repaint at 100,000 rows).
size_t ShownFlagsHash(const std::vector<bool>& flags) {
#if defined(__GLIBCXX__)
  const auto* words = flags.begin()._M_p;
  static_assert(sizeof(*words) == sizeof(quint64));
  constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ULL;
  // The shift before each multiply spreads a change in a word's top bits down, so two changes in
  // different words cannot cancel out the way a plain xor-and-multiply lets them.
  auto mix = [](quint64 state, quint64 word) {
    state ^= word;
    state ^= state >> 29;
    return state * kMultiplier;
  };
  const size_t wholeWords = flags.size() / 64;
  // Four named lanes: the processor runs their multiplies side by side (an array of lanes is
  // turned into vector code that multiplies 64-bit numbers slowly, no faster than one chain).
  quint64 a = 1, b = 2, c = 3, d = 4;
  size_t i = 0;
  for (; i + 4 <= wholeWords; i += 4) {
    a = mix(a, words[i]);
    b = mix(b, words[i + 1]);
    c = mix(c, words[i + 2]);
    d = mix(d, words[i + 3]);
  }
  for (; i < wholeWords; ++i) a = mix(a, words[i]);
  // The last word's bits past the end are not flags: only the flags' own bits count.
  if (const size_t tail = flags.size() % 64) b = mix(b, words[i] & ((quint64(1) << tail) - 1));
  const quint64 h = mix(mix(mix(mix(flags.size(), a), b), c), d);
  return size_t(h ^ (h >> 32));
#else
  return std::hash<std::vector<bool>>{}(flags);
#endif
}

}  // namespace

int LargeListPlacement::ShownCount(const LargeListRows& rows, quint64 generation) {
  const size_t flags = ShownFlagsHash(rows.RowVisible);
  if (shownGeneration_ == generation && shownCount_ == rows.Count() && shownFlags_ == flags) {
    return ShownTotal();
  }
  shown_.clear();
  const int count = int(std::count(rows.RowVisible.begin(), rows.RowVisible.end(), true));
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
