/*
 * Computes a grid's tile measurements and coordinates without drawing anything or keeping any
 * state between calls. The Tiles that TileSize returns feed the icon size and the layout;
 * PlaceTiles and TilesPerLine share one line-end test, so full lines worked out by arithmetic
 * match those walked row by row. Within a tile, ArtFor gives the artwork rectangle on which the
 * button functions centre themselves, and the text functions work from the tile's left edge and
 * width.
 */
#include "controls/LargeListGridGeometry.h"

#include <algorithm>

namespace LargeListGridGeometry {

Tiles TileSize(int textScaled, double scale, int width, int height, int leftInset, double uiScale) {
  Tiles t;
  t.textUnit = int(textScaled * scale);
  t.scrollBarWidth = int(std::max(t.textUnit / 2.0, 8.0));
  t.tilesWidth = width - t.scrollBarWidth - 4 - leftInset;
  double w = int(std::max(6.0 * t.textUnit, 64.0));
  double h = int(4.0 * t.textUnit * (uiScale >= 200 ? 1.5 : 1.0));
  // Shrinking scales both sides by the same ratio, so a tile squeezed by the band's width also
  // gets lower, and the height test below starts from that reduced size.
  if (const double r = t.tilesWidth / w; r < 1) {
    w = int(w * r);
    h = int(h * r);
  }
  if (const double r = h > 0 ? height / h : 1; r < 1) {
    w = int(w * r);
    h = int(h * r);
  }
  t.itemWidth = int(w);
  t.itemHeight = int(h);
  // Leaves columns at 0, which makes Fits() false, and keeps the next line from dividing by zero.
  if (t.itemWidth < 1 || t.tilesWidth < 1) return t;
  t.columns = t.tilesWidth / t.itemWidth;
  // A band of 486 with tiles of 120 holds 4 and leaves 6 over; each tile gains int(1.5) = 1, so 4
  // x 121 = 484 still fits.
  if (t.columns > 0) t.itemWidth += int(double(t.tilesWidth - t.columns * t.itemWidth) / t.columns);
  return t;
}

int IconWH(const Tiles& tiles, int multiple) {
  // Takes 85 % of the width or the height less one text unit, whichever is smaller: a 121 x 80
  // tile with a text unit of 20 gives 60, or 120 device pixels at a multiple of 2.
  const double side = std::max(std::min(tiles.itemWidth * 0.85, double(tiles.itemHeight - tiles.textUnit)), 16.0);
  return int(side * multiple);
}

double FitTitleSize(int itemHeight, double uiScale, const std::function<double(double)>& textHeightAt) {
  const int target = int(itemHeight * 0.15);
  const double floor = uiScale < 100 ? 11 : 13;
  double size = floor;
  if (textHeightAt(size) < target) {
    // Up until the line is higher than the target, then one back; a font that stops growing must not
    // hold the paint.
    const double limit = target * 4.0 + 8;
    do {
      size += 1;
    } while (textHeightAt(size) <= target && size < limit);
    size = std::max(size - 1, 1.0);
  }
  return int(std::max(size, floor));
}

int ItemHeightFloor(int itemHeight, int iconPoints, int textHeight) {
  return std::max(itemHeight, iconPoints + 10 + 2 * textHeight);
}

namespace {

// A line that holds a tile at `left` ends after it when the next would pass the band's edge.
bool LineEndsAfter(int left, const Tiles& t) { return left + t.itemWidth + t.itemWidth > t.tilesWidth + 2; }

// Walks the shown rows in order as the tiles are laid out: `place` gets each tile's left, top,
// column and line code; a divider bar's line top goes to `bar`.
template <typename Place, typename Bar>
void Walk(const std::vector<bool>& visible, const std::vector<bool>& divider, int leftInset, const Tiles& t, int top,
          Place place, Bar bar) {
  // The code is line x 1000 + column, so the third tile of the second line gets 2003.
  int left = leftInset;
  int column = 1;
  int lineCode = 1000;
  for (size_t row = 0; row < visible.size(); ++row) {
    // A hidden row is skipped before its divider flag is read, so its divider neither ends a line
    // nor adds a bar.
    if (!visible[row]) continue;
    place(row, left, top, column + lineCode);
    const bool lineEnds = LineEndsAfter(left, t);
    left += t.itemWidth;
    ++column;
    // A divider on a tile that already fills its line causes one break, not two.
    if (lineEnds || divider[row]) {
      left = leftInset;
      top += t.itemHeight;
      column = 1;
      lineCode += 1000;
      if (divider[row]) bar(top);
    }
  }
}

}  // namespace

Places PlaceTiles(const std::vector<bool>& visible, const std::vector<bool>& divider, int leftInset, const Tiles& tiles,
                  int scrollOffset) {
  Places p;
  p.columnRow.assign(visible.size(), -1);
  p.maxX.assign(visible.size(), -1);
  p.maxY.assign(visible.size(), -1);
  int position = 0;
  Walk(
      visible, divider, leftInset, tiles, -scrollOffset,
      [&](size_t row, int left, int top, int code) {
        // Column 1 marks a new line: six shown rows at four a line give the starts 0 and 4, and
        // the closing count after the walk adds 6.
        if (code % 1000 == 1) p.lineStarts.push_back(position);
        ++position;
        p.columnRow[row] = code;
        p.maxX[row] = left + tiles.itemWidth;
        p.maxY[row] = top + tiles.itemHeight;
        // Adding the scroll back makes the total height independent of the scroll position.
        p.totalRowsHeight = top + scrollOffset + tiles.itemHeight;
      },
      [&](int top) { p.dividerTops.push_back(top); });
  p.lineStarts.push_back(position);
  return p;
}

int TilesPerLine(int leftInset, const Tiles& tiles) {
  // Without a positive width the loop below would never move right and never end.
  if (tiles.itemWidth <= 0) return 1;
  int count = 1;
  for (int left = leftInset; !LineEndsAfter(left, tiles); left += tiles.itemWidth) ++count;
  return count;
}

TileArt ArtFor(QSize picture, int iconPoints, int tileLeft, int tileTop, int itemWidth) {
  TileArt a;
  int artWidth = iconPoints, artHeight = iconPoints;
  const bool hasPicture = picture.width() > 0 && picture.height() > 0;
  if (hasPicture) {
    const double s = std::min(double(iconPoints) / picture.height(), double(iconPoints) / picture.width());
    artWidth = int(picture.width() * s);
    artHeight = int(picture.height() * s);
  }
  // Artwork thinner than 4 points on either side gets the full square's frame: 600 x 20 pixels in
  // a 60 point square shrinks to 60 x 2, and the box becomes 68 x 68.
  const int boxArtWidth = artWidth < 4 || artHeight < 4 ? iconPoints : artWidth;
  const int boxArtHeight = artWidth < 4 || artHeight < 4 ? iconPoints : artHeight;
  const int boxWidth = boxArtWidth + 8;
  const int boxHeight = boxArtHeight + 8;
  a.box = QRect(int(tileLeft + itemWidth / 2.0 - boxWidth / 2.0),
                int(tileTop + 1 + (iconPoints + 8) / 2.0 - boxHeight / 2.0), boxWidth, boxHeight);
  // Measured from the full square, not the fitted artwork, so titles under wide and tall pictures
  // line up.
  a.textTop = tileTop + iconPoints + 9;
  a.art = hasPicture ? QRect(int(tileLeft + itemWidth / 2.0 - (artWidth / 2)),
                             int(tileTop + 5 + iconPoints / 2.0 - artHeight / 2.0), artWidth, artHeight)
                     : a.box;
  return a;
}

QRect PlayButtonRect(QSize playPixels, int multiple, bool hasAdd, int iconPoints, QRect art) {
  double scale = 1.0 / std::max(1, multiple);
  if (hasAdd) {
    const double m = std::max(16.0, iconPoints / 2.0);
    // The cap at 1 means the image is shrunk to fit but never enlarged.
    scale = std::min({1.0, m / playPixels.width(), m / playPixels.height()});
  }
  const int w = int(playPixels.width() * scale);
  const int h = int(playPixels.height() * scale);
  const int y = int(art.y() + art.height() / 2.0 - h / 2.0);
  // With artwork at x 30 and 60 wide the dividing line is at 66: a play button 30 wide spans 34 to
  // 64, and the add button starts at 68.
  const int x = hasAdd ? int(art.x() + art.width() * 0.6 - w - 2) : int(art.x() + art.width() / 2.0 - w / 2.0);
  return QRect(x, y, w, h);
}

QRect AddButtonRect(QSize addPixels, bool hasPlay, int iconPoints, QRect art) {
  const double m = std::max(12.0, iconPoints / 3.0);
  const double scale = std::min({1.0, m / addPixels.width(), m / addPixels.height()});
  const int w = int(addPixels.width() * scale);
  const int h = int(addPixels.height() * scale);
  const int y = int(art.y() + art.height() / 2.0 - h / 2.0);
  const int x = hasPlay ? int(art.x() + art.width() * 0.6 + 2) : int(art.x() + art.width() / 2.0 - w / 2.0);
  return QRect(x, y, w, h);
}

int DotSize(bool unplayed, int itemWidth, int itemHeight) {
  return unplayed ? int(std::max((itemWidth + itemHeight) * 0.03, 4.0)) : 0;
}

int TextWidth(int itemWidth, int dotSize) { return itemWidth - 8 - dotSize; }

int TitleX(int tileLeft, int itemWidth, int dotSize, int titleWidth, int titleLength, int compression) {
  const double centre = (tileLeft + 4) + (itemWidth - 8) / 2.0;
  int x = int(centre - titleWidth / 2);
  // A title too wide for its room is centred by its width after tightening, then moved 5 left; the
  // final max keeps it clear of the margin and the dot.
  if ((itemWidth - 8) - dotSize < titleWidth) x = int(centre - (titleWidth - titleLength * compression) / 2 - 5);
  return std::max(tileLeft + 4 + dotSize, x);
}

int SubTitleX(int tileLeft, int itemWidth, int textWidth, int subWidth, int subLength, int compression) {
  const double centre = (tileLeft + 4) + (itemWidth - 8) / 2.0;
  if (textWidth < subWidth) {
    // The 3 comes off after the clamp, so an overlong subtitle can start 1 point inside the tile,
    // where a fitting one starts at 4 or more.
    return int(std::max(double(tileLeft + 4), centre - (subWidth - subLength * compression) / 2.0) - 3);
  }
  return int(std::max(double(tileLeft + 4), centre - subWidth / 2.0));
}

double SubTextSize(int titleTextSize) { return std::max(titleTextSize * 0.75, 9.0); }

}  // namespace LargeListGridGeometry
