#include "controls/LargeListGridLayout.h"

#include <algorithm>

#include "controls/LargeListFlagHash.h"

namespace grid = LargeListGridGeometry;

void LargeListGridLayout::Update(LargeListRows& rows, const LargeListPlacement& shown, quint64 generation,
                                 int leftInset, const grid::Tiles& tiles) {
  // The hash reads the flags a word at a time: far cheaper than a pass over the rows.
  const Key key{.generation = generation,
                .count = rows.Count(),
                .shownListing = shown.Listing(),
                .dividers = LargeListFlagHash::Of(rows.HasDivider),
                .leftInset = leftInset,
                .itemWidth = tiles.itemWidth,
                .itemHeight = tiles.itemHeight,
                .tilesWidth = tiles.tilesWidth,
                .fits = tiles.Fits()};
  if (laidOut_ == key) return;
  laidOut_.reset();  // until every place is written
  itemWidth_ = tiles.itemWidth;
  itemHeight_ = tiles.itemHeight;
  onScreen_.clear();
  rows.RowOnScreen.assign(size_t(rows.Count()), false);
  if (!tiles.Fits()) {
    rows.ColumnRow.Fill(-1);
    rows.RowMaxX.Fill(-1);
    rows.RowBottom.Fill(-1);
    lineStarts_.clear();
    dividerTops_.clear();
    totalRowsHeight_ = 0;
    laidOut_ = key;
    return;
  }
  if (shown.EveryRowShown() && LargeListFlagHash::AllAre(key.dividers, rows.HasDivider.size(), false)) {
    LayOutFullLines(rows, leftInset, tiles);
    laidOut_ = key;
    return;
  }
  grid::Places places = grid::PlaceTiles(rows.RowVisible, rows.HasDivider, leftInset, tiles, 0);
  for (size_t r = 0; r < rows.RowVisible.size(); ++r) {
    if (!rows.RowVisible[r] && rows.pIconCache[r]) rows.pIconCache[r] = nullptr;
  }
  rows.ColumnRow = std::move(places.columnRow);
  rows.RowMaxX = std::move(places.maxX);
  rows.RowBottom = std::move(places.maxY);
  lineStarts_ = std::move(places.lineStarts);
  dividerTops_ = std::move(places.dividerTops);
  totalRowsHeight_ = places.totalRowsHeight;
  laidOut_ = key;
}

void LargeListGridLayout::LayOutFullLines(LargeListRows& rows, int leftInset, const grid::Tiles& tiles) {
  const int count = rows.Count();
  const int perLine = grid::TilesPerLine(leftInset, tiles);
  const int lines = (count + perLine - 1) / perLine;
  // The places PlaceTiles would write, as the rules they follow.
  rows.ColumnRow.FillLines(1001, 1, perLine, 1000);
  rows.RowMaxX.FillLines(leftInset + tiles.itemWidth, tiles.itemWidth, perLine, 0);
  rows.RowBottom.FillLines(tiles.itemHeight, 0, perLine, tiles.itemHeight);
  lineStarts_.clear();
  lineStarts_.reserve(size_t(lines) + 1);
  for (int line = 0; line < lines; ++line) lineStarts_.push_back(line * perLine);
  lineStarts_.push_back(count);
  dividerTops_.clear();
  totalRowsHeight_ = lines * tiles.itemHeight;
}

std::vector<int> LargeListGridLayout::PlaceOnScreen(LargeListRows& rows, const LargeListPlacement& shown,
                                                    int scrollOffset, int height, const QRect& area) {
  for (const int row : onScreen_) rows.RowOnScreen[size_t(row)] = false;
  onScreen_.clear();
  std::vector<int> meeting;
  const int lines = int(lineStarts_.size()) - 1;
  const int h = itemHeight_;
  if (lines < 1 || h <= 0) return meeting;
  // Line i has its top at i x h - scrollOffset on screen: only lines from about scrollOffset / h to
  // (scrollOffset + height) / h can show. One line either side is looked at too, and the judgement
  // itself is made tile by tile as the painter always made it.
  const int firstLine = std::clamp(scrollOffset / h - 1, 0, lines - 1);
  const int lastLine = std::clamp((scrollOffset + height) / h + 1, 0, lines - 1);
  const int right = area.x() + area.width(), bottom = area.y() + area.height();
  for (int index = lineStarts_[size_t(firstLine)]; index < lineStarts_[size_t(lastLine) + 1]; ++index) {
    const int row = shown.ShownRow(index);
    const size_t r = size_t(row);
    const int maxX = rows.RowMaxX.At(r);
    const int maxY = rows.RowBottom.At(r) - scrollOffset;
    const int left = maxX - itemWidth_, top = maxY - h;
    if (!(top < height && maxY > 0)) continue;
    rows.RowOnScreen[r] = true;
    onScreen_.push_back(row);
    if (!(right < left || bottom < top || maxX < area.x() || maxY < area.y())) meeting.push_back(row);
  }
  return meeting;
}

std::vector<int> LargeListGridLayout::DividerTopsOnScreen(int scrollOffset, int height) const {
  // A bar covers the two lines of points from 3 above its line's top: one more than a tile away
  // from the control's edges shows nothing.
  const int margin = std::max(itemHeight_, 4);
  const auto from = std::lower_bound(dividerTops_.begin(), dividerTops_.end(), scrollOffset - margin);
  const auto to = std::upper_bound(from, dividerTops_.end(), scrollOffset + height + margin);
  std::vector<int> tops;
  for (auto top = from; top != to; ++top) tops.push_back(*top - scrollOffset);
  return tops;
}
