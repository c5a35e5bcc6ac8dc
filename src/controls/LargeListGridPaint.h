#pragma once
#include <QRect>

#include "controls/LargeListGridGeometry.h"
#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;

// One grid paint's quantities: set once by the grid painter, read by the tile painters, and the
// per-tile values a tile's start hands to its content. They live for one paint only.
struct LargeListGridPaint {
  Graphics& g;
  int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
  bool fullRedraw = false;
  int lastRow = -1;  // the rows counted once when the paint began
  int leftInset = 0;
  Color listBackColor;
  LargeListGridGeometry::Tiles tiles;
  int iconPoints = 0;
  int titleTextSize = 0;
  bool scrollBarShown = false;
  int iconRequestSize = 0;

  // The tile being painted.
  int row = 0;
  int tileLeft = 0, tileTop = 0;
  PicturePtr tilePicture;
  LargeListGridGeometry::TileArt art;
  Color selectionColor;
};
