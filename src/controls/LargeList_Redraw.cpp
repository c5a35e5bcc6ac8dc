// The list control's painting entry and its repaint requests: single rows, the whole control, and
// the queue through which the row loader asks for both without painting itself.
#include <QDebug>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListGridGeometry.h"
#include "controls/LargeListListGeometry.h"
#include "core/Preferences.h"
#include "core/RetinaSupport.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

// A request waits this long, so that the row loader's burst of requests ends in one repaint.
constexpr int kRefreshDelayMs = 10;

// The size of the window the control is placed in, without a menu bar the window carries on top.
QSize WindowContentSize(const QWidget& control) {
  const QWidget* window = control.window();
  QSize size = window->size();
  if (const QLayout* layout = window->layout(); layout && layout->menuBar() && layout->menuBar()->isVisible()) {
    size.rheight() -= layout->menuBar()->height();
  }
  return size;
}

}  // namespace

void LargeList::SetUpRefreshTimers() {
  for (QTimer* timer : {&tmrUpdateItems, &tmrCallRedraw}) {
    timer->setSingleShot(true);
    timer->setInterval(kRefreshDelayMs);
    connect(timer, &QTimer::timeout, this,
            [this, timer] { EventBoundary::Run("LargeList refresh timer", [&] { RefreshTimerAction(timer); }); });
  }
}

// ---- painting ----

void LargeList::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  EventBoundary::Run("LargeList.Paint", [&] { PaintHandler(g, e->region()); });
}

void LargeList::PaintHandler(Graphics& g, const QRegion& region) {
  if (SurpressDrawEvents) {
    paintSuppressed_ = true;
    return;
  }
  retinaMultiple = RetinaSupport::GetRetinaMultiple(g);
  if (bAnimationActive) {
    // The transition's frame is all there is to see; the window shows it when this paint ends.
    DrawAnimationFrame(g);
    return;
  }
  const std::vector<QRect> areas = PaintAreas(region, size());
  if (areas.empty()) {
    Draw(g, -1, -1, -1, -1);
    return;
  }
  for (const QRect& area : areas) Draw(g, area.x(), area.y(), area.width(), area.height());
}

std::vector<QRect> LargeList::PaintAreas(const QRegion& region, const QSize& size) {
  if (region.isEmpty() || (QRegion(QRect(QPoint(0, 0), size)) - region).isEmpty()) return {};
  return std::vector<QRect>(region.begin(), region.end());
}

int LargeList::GetTextScaled(const Graphics* g) const {
  if (parentWidget()) {
    const QSize window = WindowContentSize(*this);
    return static_cast<int>((window.width() + window.height()) * 0.015);
  }
  if (!g) return 0;
  return static_cast<int>((g->Width() + g->Height()) * 0.015);
}

// The painters' own geometry at the control's size, as the next paint of the whole control will
// find it.
int LargeList::NextIconSize() const {
  if (retinaMultiple < 1 || IconWH < 1) return 0;
  const int textScaled = parentWidget() ? GetTextScaled(nullptr) : static_cast<int>((width() + height()) * 0.015);
  if (bGridView) {
    const LargeListGridGeometry::Tiles tiles = LargeListGridGeometry::TileSize(
        textScaled, ScaleMultiplierForDisplay(), width(), height(), BorderLeft ? 1 : 0, Preferences::UIScale);
    return tiles.Fits() ? LargeListGridGeometry::IconWH(tiles, retinaMultiple) : 0;
  }
  const int rowHeight = LargeListListGeometry::RowHeight(textScaled, ScaleMultiplierForDisplay(), AutofitRows, height(),
                                                         FooterSpace, ListCount());
  return (rowHeight - 4) * retinaMultiple;
}

void LargeList::ClearCache() {
  pScroller = nullptr;
  pNoIcon = nullptr;
  buttonSets_.clear();
  pHighlight = nullptr;
  pHighlightGrid = nullptr;
}

// ---- repainting now ----

void LargeList::Refresh() { update(); }

void LargeList::RefreshRect(const QRect& area) { update(area); }

void LargeList::Redraw() {
  if (IsDrawing() || IgnoreRedrawRequest) return;
  Refresh();
}

void LargeList::EndDrawSuppression() {
  SurpressDrawEvents = false;
  if (!paintSuppressed_) return;
  paintSuppressed_ = false;
  Refresh();
}

void LargeList::DrawItem(int row) {
  if (IgnoreRedrawRequest || !rows.Contains(row)) return;
  // A row changed while a transition covers the window (the row loader fills in the home list's
  // pictures during the first one) is owed its repaint when the transition ends, as a whole paint
  // is: dropped, the row kept its old look until the pointer passed over it.
  if (SurpressDrawEvents) {
    paintSuppressed_ = true;
    return;
  }
  // Everything runs on the main thread, so no other single-row repaint can be under way here.
  iDoingDraw = std::max<qint64>(1, Ticks());
  const int maxY = RowMaxY(row);
  const int height = metrics.itemHeight;
  if (bGridView) {
    const int width = metrics.itemWidth;
    RefreshRect(QRect(rows.RowMaxX[row] + 1 - width, maxY + 1 - height, width - 2, height - 2));
  } else {
    RefreshRect(QRect(1, maxY - height, metrics.iScrollbarX - 1, height));
  }
  iDoingDraw = 0;
}

// ---- repainting later ----

void LargeList::RequestDrawItem(int row) {
  redrawItemQueue.Append(row);
  if (!tmrUpdateItems.isActive()) tmrUpdateItems.start();
}

void LargeList::FlushDrawItemQueue() {
  tmrUpdateItems.stop();
  for (const int row : redrawItemQueue.TakeNewestFirst()) {
    if (!CheckRow(row, "FlushDrawItemQueue")) continue;
    DrawItem(row);
  }
  // Rows queued while the flush ran get a flush of their own instead of waiting for the next request.
  if (!redrawItemQueue.Empty()) tmrUpdateItems.start();
}

void LargeList::RequestRedraw() { tmrCallRedraw.start(); }

void LargeList::RefreshTimerAction(QTimer* timer) {
  if (isAnimating()) {
    timer->start();
    return;
  }
  if (timer == &tmrUpdateItems) {
    FlushDrawItemQueue();
  } else if (timer == &tmrCallRedraw) {
    Redraw();
  }
}
