// The list control's scrolling: keeping a row in view, the scroll animation, the scroll bar's thumb
// and the wheel, and the hit test they share with the pointer handling.
#include <QWheelEvent>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListScrolling.h"
#include "platform/Clock.h"

LargeListLayout LargeList::Layout() const {
  return LargeListLayout{metrics, rows.RowBottom, rows.RowMaxX, height(), bGridView};
}

int LargeList::RowAtXY(int x, int y, bool closest) { return LargeListHitTest::RowAtXY(Layout(), x, y, closest); }

void LargeList::ScrollToRow(int row, bool centre) {
  const std::optional<double> target = LargeListScrolling::ScrollToRow(Layout(), ScrollPosition(), row, centre, FooterSpace);
  // Set directly: the next paint shows it.
  if (target) SetScrollPosition(*target);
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
    Redraw();
    // The step is painted and the row loader runs while the tick passes.
    WaitTicks(1);
  }
  SetScrollPosition(target);
  Redraw();
}

void LargeList::ScrollFromY(int y) {
  const std::optional<double> position = LargeListScrolling::FromThumbY(y, input.iMouseOffsetY, metrics.iScrollMaxY);
  if (!position || *position == ScrollPosition()) return;
  if (input.bJumpToScroll) {
    input.bJumpToScroll = false;
    ScrollWithAnimation(*position);
  } else {
    SetScrollPosition(*position);
    Redraw();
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
  if (position) {
    SetScrollPosition(*position);
    // The hover follows the rows that moved under the pointer; one repaint shows both.
    const bool ignoring = IgnoreRedrawRequest;
    IgnoreRedrawRequest = true;
    HandleMouseMove(x, y);
    IgnoreRedrawRequest = ignoring;
    Redraw();
  }
  return true;
}
