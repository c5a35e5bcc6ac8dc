// The list view's frame: the area to paint, the background, the empty state, the row and scroll
// metrics that input handling reads back until the next paint, the row pass, the filler stripes
// below the last row, the scroll bar, the border line and the launch button.
#include <algorithm>

#include "controls/LargeList.h"
#include "controls/LargeListCompression.h"
#include "controls/LargeListListGeometry.h"
#include "controls/LargeListListPaint.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace geometry = LargeListListGeometry;

void LargeList::DrawList(Graphics& g, int x, int y, int width, int height) {
  if (g.Width() < 1 || g.Height() < 1) return;
  const bool fullRedraw = x == -1 && y == -1 && width == -1 && height == -1;
  const std::optional<QRect> area = geometry::PaintArea(g.Width(), g.Height(), x, y, width, height);
  if (!area) return;
  LargeListListPaint p{g};
  p.fullRedraw = fullRedraw;
  p.areaX = area->x(), p.areaY = area->y(), p.areaWidth = area->width(), p.areaHeight = area->height();
  const LargeListCompressionScope compression;

  p.listBackColor = ColorScheme::SidebarBackgroundLighter;
  p.lastRow = ListUbound();
  p.leftInset = BorderLeft ? 1 : 0;

  if (p.lastRow >= 0) DrawListRowMetrics(p);
  const int visibleRows = placement_.ShownCount(rows, rowsGeneration_);
  geometry::Scroll scroll = geometry::ScrollFor(p.rowHeight, visibleRows, g.Height(), FooterSpace, ScrollPosition());
  metrics.iTotalRowsHeight = scroll.totalRowsHeight;
  metrics.iScrollMax = scroll.scrollMax;
  metrics.iScrollOffset = scroll.scrollOffset;
  // The rows are laid out at this size now: a row waiting to be centred is centred in them.
  if (fullRedraw && p.lastRow >= 0 && p.rowHeight > 0 && CentreRowLaidOut(g.Height())) {
    scroll = geometry::ScrollFor(p.rowHeight, visibleRows, g.Height(), FooterSpace, ScrollPosition());
    metrics.iScrollOffset = scroll.scrollOffset;
  }
  p.scrollBarShown = metrics.iScrollMax > 0;
  p.scrollBarWidth = p.scrollBarShown ? geometry::ScrollBarWidth(p.rowHeight) : 0;
  p.rowsWidth = p.scrollBarShown ? g.Width() - p.scrollBarWidth - 4 - p.leftInset : g.Width() - p.leftInset;

  IconWH = (p.rowHeight - 4) * retinaMultiple;
  if (p.lastRow >= 0) DrawCheckCaches(IconWH);
  DrawListIconCache(p);
  p.stripeColor = geometry::StripeColor(ColorScheme::ThemeIsDark, p.listBackColor);

  DrawListBackground(p, visibleRows);
  if (fullRedraw && p.lastRow == -1 && !EmptyMessage().isEmpty()) DrawListEmptyState(g);
  DrawListRows(p, visibleRows);
  if (AlternatingRows) DrawListStripes(p);
  // A scroll step repaints the scroll bar's column after moving the rows.
  if (fullRedraw || p.areaX + p.areaWidth > metrics.iScrollbarX) DrawListScrollBar(p);
  if (fullRedraw) {
    g.SetForeColor(ColorScheme::GetBorderColor());
    g.FillRect(0, 0, 1, g.Height());
    shownFrame_ = ShownFrame{true,
                             metrics.iScrollOffset,
                             g.Width(),
                             g.Height(),
                             p.rowHeight,
                             visibleRows,
                             std::min(metrics.iScrollbarX, g.Width()),
                             rowsGeneration_};
  }
  DrawLaunchButton(g, p.areaX, p.areaY, p.areaWidth, p.areaHeight);
  // After a scroll step the rows on screen are new all the same: the row loader hears of them.
  const bool completesFrame = fullRedraw || movedSinceDraw_;
  movedSinceDraw_ = false;
  if (completesFrame && !SurpressDrawEvents) Q_EMIT DidDraw();
}

// Every row's place is written (again only when it moved), then only the rows meeting the area are
// painted: a pointer move repaints one row of 100,000 without a pass over the others.
void LargeList::DrawListRows(LargeListListPaint& p, int shownRows) {
  gridLayout_.Invalidate();  // the rows' places replace the grid's
  if (p.lastRow < 0 || p.rowHeight <= 0) return;
  placement_.Place(rows, {rowsGeneration_, rows.Count(), p.rowHeight, p.g.Height(), metrics.iScrollOffset});
  p.visibleIndex = shownRows - 1;  // the stripes below go on from the last row
  // An area right of the rows (the scroll bar's column after a scroll step) paints none of them.
  if (shownRows == 0 || p.areaX >= p.leftInset + p.rowsWidth) return;
  const auto [first, last] = DrawnRowSpan(p, shownRows);
  for (int index = first; index <= last; ++index) {
    p.row = placement_.ShownRow(index);
    p.visibleIndex = index - 1;  // the row's place counts it
    DrawListRow(p);
  }
  p.visibleIndex = shownRows - 1;  // the stripes below go on from the last row
}

// The shown rows (by position) a paint of the area draws: one more on either side of those it meets.
std::pair<int, int> LargeList::DrawnRowSpan(const LargeListListPaint& p, int shownRows) const {
  const int offset = metrics.iScrollOffset;
  const int first = std::clamp((p.areaY + offset) / p.rowHeight - 1, 0, shownRows - 1);
  const int last = std::clamp((p.areaY + p.areaHeight + offset) / p.rowHeight + 1, 0, shownRows - 1);
  return {first, last};
}

// The list's background over the area. Where the row pass will paint rows, each row lays its own
// background (plain, stripe or selection), so the frame leaves their band alone: filling it first
// and then again under every stripe was a third of a whole paint's fills. Translucent colours
// blend with what lies under them, so with those the frame fills everything as before.
void LargeList::DrawListBackground(LargeListListPaint& p, int shownRows) {
  Graphics& g = p.g;
  const QRect area(std::max(p.areaX, p.leftInset), p.areaY, p.areaWidth, p.areaHeight);
  p.rowsBand = QRect();
  const bool rowsDrawn = p.lastRow >= 0 && p.rowHeight > 0 && shownRows > 0 && p.areaX < p.leftInset + p.rowsWidth;
  if (rowsDrawn && p.listBackColor.IsOpaque() && p.stripeColor.IsOpaque()) {
    const auto [first, last] = DrawnRowSpan(p, shownRows);
    const int offset = metrics.iScrollOffset;
    const QRect rows(p.leftInset, first * p.rowHeight - offset, p.rowsWidth, (last - first + 1) * p.rowHeight);
    p.rowsBand = rows.intersected(area);
  }
  g.SetForeColor(p.listBackColor);
  for (const QRect& part : QRegion(area).subtracted(p.rowsBand)) {
    g.FillRect(part.x(), part.y(), part.width(), part.height());
  }
}

void LargeList::DrawListEmptyState(Graphics& g) {
  ClearTextScrollerTimerAll();
  const QString message = EmptyMessage();
  g.SetForeColor(ColorScheme::SidebarSubTitle);
  g.SetTextSize(std::max(13, GetTextScaled(&g)));
  // Down one point at a time while too wide, to no less than 12.
  while (g.StringWidth(message) > g.Width() && g.TextSize() >= 13) g.SetTextSize(g.TextSize() - 1);
  const int wrap = g.Width() - 4;
  const int baseline = int(g.Height() / 2.0 - g.TextHeight() / 2 + g.TextAscent());
  g.DrawString(message, int(std::max(2.0, g.Width() / 2.0 - g.StringWidth(message) / 2)), baseline, wrap);
  const double messageBottom = baseline - g.TextAscent() + g.StringHeight(message, wrap);

  g.SetTextSize(std::max(9.0, g.TextSize() / 2));
  const double subBaseline = messageBottom + g.TextAscent();
  g.DrawString(EmptyMessageSub, int(std::max(2.0, g.Width() / 2.0 - g.StringWidth(EmptyMessageSub) / 2)), subBaseline,
               wrap);
  const int subBottom = int(subBaseline - g.TextAscent() + g.StringHeight(EmptyMessageSub, wrap));

  const int a = int(g.TextAscent());
  const geometry::ProgressBar bar = geometry::ProgressBarFor(Progress, g.Width(), subBottom, a);
  if (bar.hasOutline) {
    g.SetForeColor(ColorScheme::SidebarSubTitle);
    g.DrawRoundRect(bar.outline.x(), bar.outline.y(), bar.outline.width(), bar.outline.height(), a, a);
  }
  if (!bar.fill.isNull()) g.FillRoundRect(bar.fill.x(), bar.fill.y(), bar.fill.width(), bar.fill.height(), a, a);
}

void LargeList::DrawListRowMetrics(LargeListListPaint& p) {
  Graphics& g = p.g;
  p.rowHeight = geometry::RowHeight(GetTextScaled(&g), ScaleMultiplierForDisplay(), AutofitRows, g.Height(),
                                    FooterSpace, p.lastRow + 1);
  metrics.itemHeight = p.rowHeight;
  // The fit depends only on the row height, the font and the surface's resolution.
  g.SetTextSize(100);
  const QFont font = g.Font();
  // Every paint asks, a one-row repaint too; the same question as last time is answered without
  // spelling the font out as a key.
  thread_local struct {
    int rowHeight = -1, multiple = 0;
    QFont font;
    TextFit fit;
  } last;
  if (last.rowHeight != p.rowHeight || last.multiple != retinaMultiple || !(last.font == font)) {
    const QString key = QStringLiteral("%1|%2|%3").arg(p.rowHeight).arg(retinaMultiple).arg(font.toString());
    auto found = textFitCache_.constFind(key);
    if (found == textFitCache_.constEnd()) {
      TextFit fit;
      fit.size = geometry::FitTextSize(p.rowHeight, [&g](double size) {
        g.SetTextSize(size);
        return g.TextHeight();
      });
      g.SetTextSize(fit.size);
      fit.height = g.TextHeight();
      fit.ascent = g.TextAscent();
      found = textFitCache_.insert(key, fit);
    }
    last.rowHeight = p.rowHeight, last.multiple = retinaMultiple, last.font = font, last.fit = *found;
  }
  g.SetTextSize(last.fit.size);
  p.rowTextSize = int(last.fit.size);
  p.textBaseline = geometry::TextBaseline(p.rowHeight, last.fit.height, last.fit.ascent);
}

void LargeList::DrawListIconCache(LargeListListPaint& p) {
  p.visibleIndex = -1;
  // While the window is resized live the rows keep the icon size they had: nothing is dropped or
  // scaled until the resize ends.
  p.iconRequestSize = FastResize ? iLastIconWH : IconWH;
  if (p.iconRequestSize != iLastIconWH) {
    rows.pIconCache.ClearValues();
  }
  if (!FastResize || iLastIconWH == 0) iLastIconWH = IconWH;
}

void LargeList::DrawListStripes(LargeListListPaint& p) {
  if (p.rowHeight <= 0) return;
  const int lastStripe = int(p.g.Height() / double(p.rowHeight) * 2);
  for (int i = p.visibleIndex + 1; i <= lastStripe; ++i) {
    const int top = i * p.rowHeight - metrics.iScrollOffset;
    if (!(p.areaY < top + p.rowHeight && top < p.areaY + p.areaHeight)) break;
    // The parity goes on from the rows above, so the alternation has no seam below the last row.
    if (i % 2 == 0) continue;
    p.g.SetForeColor(p.stripeColor);
    p.g.FillRect(p.leftInset, top, p.rowsWidth, p.rowHeight);
  }
}

void LargeList::DrawListScrollBar(LargeListListPaint& p) {
  Graphics& g = p.g;
  if (!p.scrollBarShown) {
    metrics.iScrollbarX = g.Width() + 1;
    return;
  }
  const geometry::Thumb thumb =
      geometry::ThumbFor(g.Height(), metrics.iTotalRowsHeight, p.scrollBarWidth, ScrollPosition());
  metrics.iScrollBarHeight = thumb.length;
  metrics.iScrollMaxY = thumb.travel;
  metrics.iScrollPositionY = thumb.top;
  // The thumb picture is made once per size.
  if (!pScroller || pScroller->Width() != p.scrollBarWidth || pScroller->Height() != thumb.length) {
    pScroller = GlobalModule::NewPictureSafe(p.scrollBarWidth, thumb.length, 32);
    if (pScroller) {
      if (const PicturePtr mask = pScroller->Mask()) {
        Graphics& m = mask->Surface();
        m.ClearRect(0, 0, pScroller->Width(), pScroller->Height());
        m.SetForeColor(Color::FromHex(0x7F7F7F));
        m.FillRoundRect(0, 0, pScroller->Width(), pScroller->Height(), p.scrollBarWidth, p.scrollBarWidth);
      }
      Graphics& face = pScroller->Surface();
      face.SetForeColor(ColorScheme::SidebarTitle);
      face.FillRect(0, 0, pScroller->Width(), pScroller->Height());
    }
  }
  metrics.iScrollbarX = g.Width() - p.scrollBarWidth - 4;
  g.SetForeColor(ColorScheme::SidebarSubTitle2);
  g.FillRect(metrics.iScrollbarX, 1, 1, g.Height() - 2);
  if (pScroller) g.DrawPicture(pScroller, g.Width() - p.scrollBarWidth - 2, metrics.iScrollPositionY + 2);
}
