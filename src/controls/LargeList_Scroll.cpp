// The list control's scrolling: keeping a row in view, the scroll animation, the scroll bar's thumb
// and the wheel, and the hit test they share with the pointer handling.
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListListGeometry.h"
#include "controls/LargeListScrolling.h"
#include "platform/Clock.h"

LargeListLayout LargeList::Layout() const {
  return LargeListLayout{metrics, rows.RowBottom, rows.RowMaxX, height(), bGridView};
}

int LargeList::RowAtXY(int x, int y, bool closest) { return LargeListHitTest::RowAtXY(Layout(), x, y, closest); }

void LargeList::ScrollToRow(int row, bool centre) {
  // The layout read here is the last paint's. A walk through levels holds the paints: the level
  // it ends on has not been laid out yet, nor has a size the list took since, and a centre taken
  // from the level before put the row anywhere. The first whole paint of the rows centres it again
  // (CentreRowLaidOut); until then a scroll to show the same row keeps it waiting.
  if (locatedRow_ != row) locatedRow_.reset();
  if (centre) {
    centreAtPaint_ = rows.Contains(row) ? std::optional<int>(row) : std::nullopt;
  } else if (centreAtPaint_ != row) {
    centreAtPaint_.reset();
  }
  const std::optional<double> target =
      LargeListScrolling::ScrollToRow(Layout(), ScrollPosition(), row, centre, FooterSpace);
  // Set directly: the next paint shows it.
  if (target) selection_.SetScrollPosition(*target, Ticks());
}

void LargeList::CentreLocatedRow(int row) {
  ScrollToRow(row, true);
  locatedRow_ = centreAtPaint_;
}

// Called by a whole paint once it has laid the rows out at `height`: the row waiting to be centred
// is centred in that layout. True when that moved the scroll position.
bool LargeList::CentreRowLaidOut(int height) {
  if (!centreAtPaint_) return false;
  const int row = *std::exchange(centreAtPaint_, std::nullopt);
  // A row without a place (filtered out of the grid) has nowhere to be centred.
  if (!rows.Contains(row) || (bGridView && rows.RowBottom[size_t(row)] < 0)) return false;
  const LargeListLayout laidOut{metrics, rows.RowBottom, rows.RowMaxX, height, bGridView};
  const std::optional<double> target =
      LargeListScrolling::ScrollToRow(laidOut, ScrollPosition(), row, true, FooterSpace);
  if (!target) return false;
  selection_.SetScrollPosition(*target, Ticks());
  return true;
}

void LargeList::ScrollWithAnimation(double target) {
  if (target == ScrollPosition()) return;
  if (IgnoreRedrawRequest) {
    SetScrollPosition(target);
    return;
  }
  const double from = ScrollPosition();
  const qint64 start = Ticks();
  for (qint64 elapsed = 0; elapsed < LargeListScrolling::kAnimationTicks; elapsed = Ticks() - start) {
    SetScrollPosition(LargeListScrolling::AnimationPosition(from, target, elapsed));
    ShowScrollStep();
    // The step is painted and the row loader runs while the tick passes.
    WaitTicks(1);
  }
  SetScrollPosition(target);
  ShowScrollStep();
}

// A step by less than the list's height keeps the rows already on screen: their pixels move and
// only the rows uncovered (and the scroll bar) are painted. Anything else is a whole repaint.
void LargeList::ShowScrollStep() {
  if (IsDrawing() || IgnoreRedrawRequest) return;
  if (!MoveShownRows()) Redraw();
}

// Moves the shown frame's rows to the current scroll position, when they can be moved.
bool LargeList::MoveShownRows() {
  const std::optional<int> pixels = ScrollStepPixels();
  if (!pixels || std::abs(*pixels) >= shownFrame_.height) return false;
  ShownFrame& frame = shownFrame_;
  frame.offset += *pixels;
  movedSinceDraw_ = true;
  // Hit tests and row repaints asked for before the next paint find the rows where they now show.
  metrics.iScrollOffset = frame.offset;
  // The border column at the left edge stays where it is.
  if (*pixels != 0) MoveRows(QRect(1, 0, frame.rowsRight - 1, frame.height), -*pixels);
  if (frame.rowsRight < frame.width)
    RefreshRect(QRect(frame.rowsRight, 0, frame.width - frame.rowsRight, frame.height));
  return true;
}

// How far the shown frame's rows move for the current scroll position; nothing when the frame's
// rows no longer hold (the grid, changed rows or size, a transition or held paints showing
// something else).
std::optional<int> LargeList::ScrollStepPixels() {
  const ShownFrame& frame = shownFrame_;
  if (!frame.valid || bGridView || bAnimationActive || SurpressDrawEvents) return std::nullopt;
  if (frame.generation != rowsGeneration_ || frame.rowHeight <= 0) return std::nullopt;
  if (frame.shownRows != placement_.ShownCount(rows, rowsGeneration_)) return std::nullopt;
  const int offset =
      LargeListListGeometry::ScrollFor(frame.rowHeight, frame.shownRows, frame.height, FooterSpace, ScrollPosition())
          .scrollOffset;
  return offset - frame.offset;
}

void LargeList::MoveRows(const QRect& area, int dy) { scroll(0, dy, area); }

void LargeList::ScrollFromY(int y) {
  const std::optional<double> position = LargeListScrolling::FromThumbY(y, input.iMouseOffsetY, metrics.iScrollMaxY);
  if (!position || *position == ScrollPosition()) return;
  if (input.bJumpToScroll) {
    input.bJumpToScroll = false;
    ScrollWithAnimation(*position);
  } else {
    SetScrollPosition(*position);
    ShowScrollStep();
  }
}

void LargeList::wheelEvent(QWheelEvent* e) {
  const QPoint p = e->position().toPoint();
  const double deltaY = LargeListScrolling::WheelDeltaY(e->angleDelta(), e->pixelDelta());
  bool handled = false;
  EventBoundary::Run("LargeList.MouseWheel", [&] { handled = HandleMouseWheel(p.x(), p.y(), 0, deltaY); });
  e->setAccepted(handled);
}

bool LargeList::HandleMouseWheel(int x, int y, double, double deltaY) {
  const std::optional<double> position = LargeListScrolling::AfterWheel(ScrollPosition(), deltaY, metrics.iScrollMax);
  if (!position) return true;
  SetScrollPosition(*position);
  // The hover follows the rows that moved under the pointer: when the rows' pixels moved, the row
  // it left and the row it found are repainted in their new places.
  if (!IsDrawing() && !IgnoreRedrawRequest && MoveShownRows()) {
    HandleMouseMove(x, y);
    return true;
  }
  // Otherwise one whole repaint shows both. The hover is found where the rows will be: in the
  // list view the rows' places still hold at the new offset; the grid's tiles keep their places
  // and move by the offset its paint will take.
  if (!IsDrawing() && !IgnoreRedrawRequest) {
    if (const std::optional<int> pixels = ScrollStepPixels()) {
      metrics.iScrollOffset = shownFrame_.offset + *pixels;
    } else if (bGridView) {
      metrics.iScrollOffset = int(std::clamp(ScrollPosition(), 0.0, 1.0) * metrics.iScrollMax);
    }
  }
  const bool ignoring = IgnoreRedrawRequest;
  IgnoreRedrawRequest = true;
  HandleMouseMove(x, y);
  IgnoreRedrawRequest = ignoring;
  Redraw();
  return true;
}
