// The list control's pointer: presses, clicks and double clicks, drag selection, the row buttons
// and check boxes, hover tracking, the pointer entering and leaving, and focus.
#include <QGuiApplication>
#include <QMouseEvent>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/ShellState.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/PointerKeys.h"

namespace {

// Outside the control, drag steps select one row per this many ticks, pacing the scroll they cause.
constexpr qint64 kDragStepTicks = 10;
// In touch mode a tap this soon after a list animation ended only selects.
constexpr qint64 kTouchSettleTicks = 10;

}  // namespace

// ---- the events as the window system delivers them ----

void LargeList::SetUpInput() {
  // Hover tracking needs the moves without a button held.
  setMouseTracking(true);
  // A press taken brings the drag steps and the release of the same gesture.
  connect(this, &Canvas::MouseDrag, this,
          [this](int x, int y) { EventBoundary::Run("LargeList.MouseDrag", [&] { HandleMouseDrag(x, y); }); });
  connect(this, &Canvas::MouseUp, this, [this](int x, int y) {
    tmrDragOutside.stop();
    EventBoundary::Run("LargeList.MouseUp", [&] { HandleMouseUp(x, y); });
  });
  tmrDragOutside.setInterval(1000 / 60);
  connect(&tmrDragOutside, &QTimer::timeout, this, [this] {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return tmrDragOutside.stop();
    EventBoundary::Run("LargeList.MouseDrag", [&] { HandleMouseDrag(input.iLastMouseX, input.iLastMouseY); });
  });
}

void LargeList::mousePressEvent(QMouseEvent* e) {
  pressIsContextual_ = PointerKeys::IsContextualClick(e->button(), e->modifiers());
  EventBoundary::Run("LargeList.MouseDown", [&] { Canvas::mousePressEvent(e); });
}

void LargeList::mouseReleaseEvent(QMouseEvent* e) {
  input.releaseEventMs = qint64(e->timestamp());
  Canvas::mouseReleaseEvent(e);
  input.releaseEventMs = 0;
}

void LargeList::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() != Qt::NoButton) return Canvas::mouseMoveEvent(e);
  const QPoint p = e->position().toPoint();
  EventBoundary::Run("LargeList.MouseMove", [&] { HandleMouseMove(p.x(), p.y()); });
}

void LargeList::enterEvent(QEnterEvent*) {
  setCursor(Qt::ArrowCursor);
  pointingHand_ = false;
}

void LargeList::leaveEvent(QEvent*) {
  EventBoundary::Run("LargeList.MouseExit", [&] { HandleMouseExit(); });
}

void LargeList::focusInEvent(QFocusEvent*) {
  input.hasFocus = true;
  if (!SurpressDrawEvents) Refresh();
}

void LargeList::focusOutEvent(QFocusEvent*) {
  input.hasFocus = false;
  if (!SurpressDrawEvents) Refresh();
}

// ---- press ----

bool LargeList::HandleMouseDown(int x, int y) {
  LargeListInput& in = input;
  in.iLastDragTick = 0;
  in.iClickMouseX = x;
  in.iClickMouseY = y;
  in.bClickedScrollbar = x >= metrics.iScrollbarX;
  in.iLastMouseX = in.bClickedScrollbar ? -1 : x;
  in.iLastMouseY = in.bClickedScrollbar ? -1 : y;
  // The launch button, when the pointer was seen over it.
  const QString button = MouseInButton(x, y);
  if (!button.isEmpty() && button == ButtonHighlighted) {
    ClickButton(button);
    return false;
  }
  if (delegate_) delegate_->ResetIdleTimer();
  setFocus(Qt::MouseFocusReason);
  in.iListIndexWas = ListIndex();
  const int row = RowAtXY(x, y, false);
  in.iMouseClickRow = row;
  in.iMouseInRow = row;
  HoverAtPress(row, x, y);
  const bool inRows = !in.bClickedScrollbar;
  if (row >= 0 && inRows && BrowserPreferences::DisplayCheckboxes && rows.RowChecked[row].has_value()) {
    const int h = metrics.itemHeight;
    const int x0 = static_cast<int>(h + rows.Indent[row] / 3.0 * h);
    if (x0 < x && x < x0 + h / 2.0) {
      Q_EMIT ButtonAction(row, QStringLiteral(" checkbox"));
      return false;
    }
  }
  if (row == -1 && inRows) {
    SetListIndex(-1, true, true);
    return true;
  }
  const bool menuButton =
      row >= 0 && rows.ButtonAdd[row] == QLatin1String("add") && in.bMouseInButtonAdd && !ShellState::KioskMode;
  if (inRows && (pressIsContextual_ || menuButton)) {
    SetListIndex(row, true, true);
    ShowRowMenu(row, mapToGlobal(QPoint(x, y)) + QPoint(0, 2));
    return false;
  }
  if (inRows && PointerKeys::CommandKeyDown() && row == ListIndex()) {
    SetListIndex(-1, true, true);
    return false;
  }
  in.bDidDrag = false;
  if (in.bClickedScrollbar) {
    if (metrics.iScrollPositionY <= y && y <= metrics.iScrollPositionY + metrics.iScrollBarHeight) {
      in.iMouseOffsetY = y - metrics.iScrollPositionY;
    } else {
      // A press beside the thumb brings the thumb's middle to the pointer.
      in.iMouseOffsetY = metrics.iScrollBarHeight / 2;
      in.bJumpToScroll = true;
      ScrollFromY(y);
    }
  } else if (!BrowserPreferences::TouchMode) {
    ClickRow(x, y, false);
  }
  return true;
}

// ---- release ----

bool LargeList::ClickActivates(qint64 now, qint64 lastClickTick, qint64 doubleClickTicks) {
  // No earlier click: a first click just after the program started is not the second of a pair.
  return lastClickTick != 0 && now - lastClickTick < doubleClickTicks;
}

void LargeList::HandleMouseUp(int x, int y) {
  LargeListInput& in = input;
  if (in.bDidDrag || in.bClickedScrollbar) return;
  // A click only when the pointer stayed within a pixel of the press.
  if (!CloseTo(in.iClickMouseX, x, 2) || !CloseTo(in.iClickMouseY, y, 2)) return;
  const int row = RowAtXY(x, y, false);
  if (row == -1 || row != in.iMouseClickRow) return;
  if (row != ListIndex()) SetListIndex(row, true, true);
  const bool wasSelected = in.iListIndexWas == ListIndex();
  if (rows.ButtonPlay[row] && in.bMouseInButtonPlay) {
    if (wasSelected) BlinkItem(-1);
    Q_EMIT ButtonAction(row, QStringLiteral("play"));
    return;
  }
  if (!rows.ButtonAdd.At(row).isEmpty() && in.bMouseInButtonAdd) {
    if (wasSelected) BlinkItem(-1);
    Q_EMIT ButtonAction(row, rows.ButtonAdd[row]);
    return;
  }
  DrawItem(row);
  const qint64 now = Ticks();
  const bool activates =
      BrowserPreferences::TouchMode ? now - metrics.iAnimationEndAtTick > kTouchSettleTicks : CompletesPair(row, now);
  // A third click starts a new pair; in touch mode every tap stands alone.
  const bool startsPair = !activates || BrowserPreferences::TouchMode;
  in.iLastClickTick = startsPair ? now : 0;
  in.iLastClickRow = row;
  in.lastClickEventMs = startsPair ? in.releaseEventMs : 0;
  if (activates) Q_EMIT Action();
}

// A second click on the row of the last one within the system's interval. Rows that moved under
// the pointer between the two (a list filled or changed meanwhile) leave another row there: that
// click only selects. The interval is measured between the clicks as the user made them when the
// window system gave both their times, so a program busy between them (a list's transition runs
// for a quarter of a second) does not part a pair; otherwise it is measured as they are handled.
bool LargeList::CompletesPair(int row, qint64 now) const {
  const LargeListInput& in = input;
  if (row != in.iLastClickRow || in.iLastClickTick == 0) return false;
  const qint64 interval = CarbonDeclares::GetDoubleClickTime();
  if (in.releaseEventMs > 0 && in.lastClickEventMs > 0)
    return ClickActivates(in.releaseEventMs, in.lastClickEventMs, interval * 1000 / 60);
  return ClickActivates(now, in.iLastClickTick, interval);
}

// ---- drag ----

void LargeList::HandleMouseDrag(int x, int y) {
  LargeListInput& in = input;
  if (x == in.iLastMouseX && y == in.iLastMouseY && !in.bDidDrag) return;
  in.iLastMouseX = x;
  in.iLastMouseY = y;
  if (in.bClickedScrollbar) {
    ScrollFromY(y);
    return;
  }
  const qint64 now = Ticks();
  const bool inside = 0 <= y && y <= height();
  if (inside) {
    tmrDragOutside.stop();
  } else if (!tmrDragOutside.isActive()) {
    tmrDragOutside.start();
  }
  if (!inside && now - in.iLastDragTick <= kDragStepTicks) return;
  in.bDidDrag = true;
  // Selecting scrolls the row into view, so a pointer held beyond an edge walks the selection.
  ClickRow(x, y, true);
  in.iLastDragTick = now;
}

// ---- hover ----

void LargeList::HandleMouseExit() {
  LargeListInput& in = input;
  if (in.iMouseInRow == -1) return;
  ClearTextScrollerTimer(2);
  const int old = in.iMouseInRow;
  in.iMouseInRow = -1;
  if (old != ListIndex()) DrawItem(old);
}

// ---- flashing a row ----

void LargeList::BlinkItem(int row) {
  if (row == -1) row = ListIndex();
  if (!rows.Contains(row) || !isVisible() || !window()->isVisible()) return;
  const quint64 generation = RowsGeneration();
  SetListIndex(-1, true, false);
  WaitTicks(kBlinkTicks);
  // Timers run while it waits: a list filled anew meanwhile keeps its own selection.
  if (generation != RowsGeneration()) return;
  SetListIndex(row, true, false);
  WaitTicks(kBlinkTicks);
}
