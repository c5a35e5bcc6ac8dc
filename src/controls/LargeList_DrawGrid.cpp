// The grid view's frame: the tile size, the tiles' places that keyboard moves, hit tests and the row
// loader read back (laid out again only when they change: LargeListGridLayout), the background and
// empty state, the pass over the tiles on screen, the divider bars, the thumb, the border line and
// the launch button. The tiles' own look is in LargeList_DrawGridTile.cpp.
#include <algorithm>

#include "controls/LargeList.h"
#include "controls/LargeListCompression.h"
#include "controls/LargeListGridGeometry.h"
#include "controls/LargeListGridPaint.h"
#include "controls/LargeListListGeometry.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "platform/Graphics.h"

namespace grid = LargeListGridGeometry;

void LargeList::DrawGrid(Graphics& g, int x, int y, int width, int height) {
  if (g.Width() < 1 || g.Height() < 1) return;
  const std::optional<QRect> area = LargeListListGeometry::PaintArea(g.Width(), g.Height(), x, y, width, height);
  if (!area) return;
  LargeListGridPaint p{g};
  p.fullRedraw = x == -1 && y == -1 && width == -1 && height == -1;
  p.areaX = area->x(), p.areaY = area->y(), p.areaWidth = area->width(), p.areaHeight = area->height();
  if (p.fullRedraw) {
    // The hovered tile's buttons are forgotten until a tile draws them again.
    LargeListMetrics& m = metrics;
    m.ButtonPlayX = m.ButtonPlayY = m.ButtonPlayW = m.ButtonPlayH = -1;
    m.ButtonAddX = m.ButtonAddY = m.ButtonAddW = m.ButtonAddH = -1;
  }
  shownFrame_.valid = false;  // the grid's frames are painted whole at every scroll step
  const LargeListCompressionScope compression;
  p.listBackColor = ColorScheme::SidebarBackgroundLighter;
  g.SetForeColor(p.listBackColor);
  g.SetTextSize(GetTextScaled(&g));
  p.lastRow = ListUbound();
  p.leftInset = BorderLeft ? 1 : 0;
  p.tiles = grid::TileSize(GetTextScaled(&g), ScaleMultiplierForDisplay(), g.Width(), g.Height(), p.leftInset,
                           Preferences::UIScale);

  if (p.tiles.Fits()) {
    metrics.itemWidth = p.tiles.itemWidth;
    IconWH = grid::IconWH(p.tiles, retinaMultiple);
    if (p.lastRow >= 0) DrawCheckCaches(IconWH);
    if (p.lastRow >= 0) {
      p.titleTextSize = int(GridTitleTextSize(g, p.tiles.itemHeight));
      g.SetTextSize(p.titleTextSize);
    }
    p.iconPoints = int(IconWH / double(std::max(1, retinaMultiple)));
    p.tiles.itemHeight = grid::ItemHeightFloor(p.tiles.itemHeight, p.iconPoints, int(g.TextHeight()));
    metrics.itemHeight = p.tiles.itemHeight;
  }
  // Without room for a tile of a point nothing is laid out: every row is off screen.
  placement_.ShownCount(rows, rowsGeneration_);
  gridLayout_.Update(rows, placement_, rowsGeneration_, p.leftInset, p.tiles);
  metrics.iTotalRowsHeight = gridLayout_.TotalRowsHeight();
  metrics.iScrollMax = std::max(metrics.iTotalRowsHeight - (g.Height() - FooterSpace), 0);
  metrics.iScrollOffset = int(std::clamp(ScrollPosition(), 0.0, 1.0) * metrics.iScrollMax);
  // The tiles are laid out at this size now: a row waiting to be centred is centred in them.
  if (p.fullRedraw && p.tiles.Fits() && CentreRowLaidOut(g.Height())) {
    metrics.iScrollOffset = int(std::clamp(ScrollPosition(), 0.0, 1.0) * metrics.iScrollMax);
  }
  p.scrollBarShown = metrics.iScrollMax > 0;

  // While the window is resized live the tiles keep the icon size they had.
  p.iconRequestSize = FastResize ? iLastIconWH : IconWH;
  if (p.iconRequestSize != iLastIconWH) {
    rows.pIconCache.ClearValues();
  }
  if (!FastResize || iLastIconWH == 0) iLastIconWH = IconWH;

  g.SetForeColor(p.listBackColor);
  if (p.fullRedraw) {
    g.FillRect(p.leftInset, 0, g.Width() - p.leftInset, g.Height());
    if (p.lastRow == -1 && !EmptyMessage().isEmpty()) DrawListEmptyState(g);
  } else {
    g.FillRect(p.areaX, p.areaY, p.areaWidth, p.areaHeight);
  }
  DrawGridTiles(p);
  if (p.fullRedraw) {
    DrawGridScrollBar(p);
    g.SetForeColor(ColorScheme::GetBorderColor());
    g.DrawLine(0, 0, 0, g.Height());
  }
  if (!p.tiles.Fits()) return;
  DrawLaunchButton(g, p.areaX, p.areaY, p.areaWidth, p.areaHeight);
  if (p.fullRedraw && !SurpressDrawEvents) Q_EMIT DidDraw();
}

double LargeList::GridTitleTextSize(Graphics& g, int itemHeight) {
  // The fit depends only on the tile height, the interface scale, the font and the resolution.
  g.SetTextSize(100);
  const QString key = QStringLiteral("grid|%1|%2|%3|%4")
                          .arg(itemHeight)
                          .arg(Preferences::UIScale)
                          .arg(retinaMultiple)
                          .arg(g.Font().toString());
  auto found = textFitCache_.constFind(key);
  if (found == textFitCache_.constEnd()) {
    TextFit fit;
    fit.size = grid::FitTitleSize(itemHeight, Preferences::UIScale, [&g](double size) {
      g.SetTextSize(size);
      return double(int(g.TextHeight()));
    });
    found = textFitCache_.insert(key, fit);
  }
  return found->size;
}

void LargeList::DrawGridTiles(LargeListGridPaint& p) {
  Graphics& g = p.g;
  placement_.Invalidate();  // the tiles' places replace the list view's
  const QRect area(p.areaX, p.areaY, p.areaWidth, p.areaHeight);
  const int offset = metrics.iScrollOffset;
  for (const int row : gridLayout_.PlaceOnScreen(rows, placement_, offset, g.Height(), area)) {
    p.row = row;
    p.tileLeft = rows.RowMaxX[size_t(row)] - p.tiles.itemWidth;
    p.tileTop = rows.RowBottom[size_t(row)] - offset - p.tiles.itemHeight;
    DrawGridTileStart(p);
    DrawGridTileButtons(p);
    DrawGridTileTexts(p);
  }
  // A row that ends its line leaves a bar above the next line.
  for (const int top : gridLayout_.DividerTopsOnScreen(offset, g.Height())) {
    g.SetForeColor(ColorScheme::SidebarSubTitle2);
    g.FillRect(4, top - 3, p.tiles.tilesWidth - 8, 2);
  }
}

void LargeList::DrawGridScrollBar(LargeListGridPaint& p) {
  Graphics& g = p.g;
  if (!p.scrollBarShown) {
    metrics.iScrollbarX = g.Width() + 1;
    return;
  }
  const int width = p.tiles.scrollBarWidth;
  const LargeListListGeometry::Thumb thumb =
      LargeListListGeometry::ThumbFor(g.Height(), metrics.iTotalRowsHeight, width, ScrollPosition());
  metrics.iScrollBarHeight = thumb.length;
  metrics.iScrollMaxY = thumb.travel;
  metrics.iScrollPositionY = thumb.top;
  metrics.iScrollbarX = g.Width() - width - 4;
  g.SetForeColor(ColorScheme::SidebarSubTitle);
  g.FillRoundRect(g.Width() - width - 2, thumb.top + 2, width, thumb.length, width, width);
}
