#pragma once
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

#include "controls/LargeListBlockArray.h"

// The grid view's paint arithmetic as plain functions of plain values: the tile size, the tiles'
// places, where a tile's artwork, frame box, buttons and texts go. Divisions are real; int( )
// truncates toward zero wherever a coordinate or size is kept, as the painter does.
namespace LargeListGridGeometry {

struct Tiles {
  int textUnit = 0;
  int scrollBarWidth = 0;
  int tilesWidth = 0;  // the band the tiles are laid out in
  int itemWidth = 0;
  int itemHeight = 0;
  int columns = 0;
  // A control too narrow or too low for a tile of a point has no columns: nothing can be laid out.
  bool Fits() const { return columns > 0; }
};
// The tile size from the text unit and the interface scale, fitted to the control's width and
// height, the leftover width spread over the tiles of a line.
Tiles TileSize(int textScaled, double scale, int width, int height, int leftInset, double uiScale);
// The artwork square's edge in device pixels.
int IconWH(const Tiles& tiles, int multiple);
// The title size: the largest whose line is not higher than 15 % of the tile, never below 11 (13 from
// an interface scale of 100). `textHeightAt` gives the line height at a size.
double FitTitleSize(int itemHeight, double uiScale, const std::function<double(double size)>& textHeightAt);
// The tile is at least high enough for the artwork and two lines of text.
int ItemHeightFloor(int itemHeight, int iconPoints, int textHeight);

// Every row's tile: its code (1000 x line + column, both from 1), right and bottom edges with the
// scroll applied; -1 three times for a hidden row. A row with a divider ends its line; the bars lie
// 3 points above the top of the line that follows. Every line is one tile high, so line i (from 0)
// has its top at i x tile height less the scroll.
struct Places {
  // A value for every row, in blocks as the rows' own columns that take them over.
  LargeListBlockArray<int> columnRow, maxX, maxY;
  std::vector<int> dividerTops;
  // Each line's first tile as its position among the shown rows (the n-th shown row is at n - 1),
  // then the number of tiles: line i holds the positions [lineStarts[i], lineStarts[i + 1]).
  std::vector<int> lineStarts;
  int totalRowsHeight = 0;  // lines x tile height, 0 with no shown row
};
Places PlaceTiles(const std::vector<bool>& visible, const std::vector<bool>& divider, int leftInset, const Tiles& tiles,
                  int scrollOffset);
// The tiles a line holds when no divider ends it early, as PlaceTiles lays them out (at least one).
int TilesPerLine(int leftInset, const Tiles& tiles);

// The tile's artwork fitted into the iconPoints square and centred, and the rounded frame box
// around it. Without a picture (an empty size) the box is that of a full square, and the artwork
// rectangle is the box.
struct TileArt {
  QRect box;
  QRect art;
  int textTop = 0;
};
TileArt ArtFor(QSize picture, int iconPoints, int tileLeft, int tileTop, int itemWidth);

// The hovered tile's buttons, centred on its artwork; with both, the play button left and the
// add-kind button right of the line at 60 % of the artwork's width.
QRect PlayButtonRect(QSize playPixels, int multiple, bool hasAdd, int iconPoints, QRect art);
QRect AddButtonRect(QSize addPixels, bool hasPlay, int iconPoints, QRect art);

// Texts under the artwork.
int DotSize(bool unplayed, int itemWidth, int itemHeight);
int TextWidth(int itemWidth, int dotSize);
int TitleX(int tileLeft, int itemWidth, int dotSize, int titleWidth, int titleLength, int compression);
int SubTitleX(int tileLeft, int itemWidth, int textWidth, int subWidth, int subLength, int compression);
double SubTextSize(int titleTextSize);

}  // namespace LargeListGridGeometry
