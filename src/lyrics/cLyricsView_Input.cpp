// Scrolling and input: the scroll position, the manual-scroll record that the karaoke tick
// respects, the mouse, wheel and keys, the header buttons' press and the contextual menu.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "lyrics/LyricsScrollMath.h"
#include "lyrics/cLyricsView.h"
#include "platform/Clock.h"
#include "platform/KeyText.h"

// Turns mouse, wheel and key events into moves of dScroll, a position from 0 to 1, and into header
// button clicks and menu commands. The Qt overrides at the end unpack each event and call the
// Event_ handlers, which test positions against the geo values left by the last paint. A press
// chooses between scroll bar, menu and button; the drag and release after it rely on that choice,
// held in bClickedScrollbar and sButtonClicked. Position changes end in SetScroll, which ignores
// NaN, clamps the rest and requests a repaint only when the view and its bar are showing.
void cLyricsView::SetScroll(double x) {
  if (std::isnan(x)) return;
  x = std::clamp(x, 0.0, 1.0);
  if (x == dScroll) return;
  dScroll = x;
  if (isVisible() && geo.scrollBarVisible) update();
}

// Blocks its caller until the glide ends. The start position is read once, so each step is worked
// out from the same two ends and the elapsed ticks, and a slow repaint skips steps instead of
// lengthening the glide.
void cLyricsView::ScrollWithAnimation(double target) {
  if (target == Scroll()) return;
  const qint64 start = Ticks();
  const double from = Scroll();
  // Seven ticks of glide; the wait lets timers and repaints run, and holds the user's input until
  // the end, as a blocking glide would.
  for (qint64 elapsed = 0; elapsed < 7; elapsed = Ticks() - start) {
    SetScroll(LyricsScrollMath::Glide(from, target, elapsed));
    ReDraw();
    WaitTicks(1);
  }
  // The loop stops without drawing elapsed 7 or later, so the exact target is set here.
  SetScroll(target);
  ReDraw();
}

void cLyricsView::UpdateManualScrollTime() { iLastManualScroll = Ticks(); }

// 0 is the mark for no manual scroll on record; Event_MouseUp writes it back after a scroll bar
// drag.
int cLyricsView::TimeSinceManualScroll() const { return iLastManualScroll == 0 ? 0 : int(Ticks() - iLastManualScroll); }

// Converts a pointer position into a scroll position, using the grip offset that Event_MouseDown
// stored. An empty result leaves both the position and the pending jump as they were.
void cLyricsView::ScrollFromY(int y) {
  const std::optional<double> x = LyricsScrollMath::FromThumbY(y, geo.headerHeight, iMouseOffsetY, geo.thumbTravel);
  if (!x) return;
  // Only the first move after a press outside the thumb glides. Clearing the flag makes the drag
  // that follows track the pointer directly.
  if (bJumpToScroll) {
    ScrollWithAnimation(*x);
    bJumpToScroll = false;
  } else {
    SetScroll(*x);
  }
}

void cLyricsView::SetPressed(const QString& tag) {
  if (sPressedButton == tag) return;
  sPressedButton = tag;
  ReDraw();
}

bool cLyricsView::Event_MouseDown(int x, int y, bool contextual) {
  // Qt reports logical positions while geo is in painted pixels, so with a retinaMultiple of 2 a
  // press at 150 is tested as 300. The max keeps an unset multiple from turning every position
  // into 0.
  const int m = std::max(1, retinaMultiple);
  x *= m, y *= m;
  setFocus(Qt::MouseFocusReason);
  bClickedScrollbar = x >= geo.scrollbarX && y > geo.headerHeight;
  sButtonClicked.clear();
  if (bClickedScrollbar) {
    bIsScrolling = true;
    // A press off the thumb takes hold of its middle and jumps there. A press on it keeps the
    // distance from its top, so the thumb does not shift under the pointer: with thumbTop 100 and
    // a press at 110 the offset is 10.
    if (y < geo.thumbTop || y > geo.thumbTop + geo.thumbLength) {
      iMouseOffsetY = geo.thumbLength / 2;
      bJumpToScroll = true;
      ScrollFromY(y);
    } else {
      iMouseOffsetY = y - geo.thumbTop;
    }
  } else if (contextual && y > geo.headerHeight && !InKiosk()) {
    ShowContextMenu(x, y);
  } else if (!InKiosk()) {
    // A contextual press on the header also lands here and counts as a button press. In kiosk mode
    // neither the menu nor the buttons respond, but the scroll bar still does.
    sButtonClicked = MouseInButton(x, y);
    if (!sButtonClicked.isEmpty()) SetPressed(sButtonClicked);
  }
  return true;
}

void cLyricsView::Event_MouseDrag(int x, int y) {
  const int m = std::max(1, retinaMultiple);
  x *= m, y *= m;
  if (bClickedScrollbar) {
    UpdateManualScrollTime();
    ScrollFromY(y);
  } else if (!sButtonClicked.isEmpty()) {
    // Sliding off the button releases its look and sliding back presses it again, because
    // sButtonClicked keeps the original choice for the whole drag.
    SetPressed(MouseInButton(x, y) == sButtonClicked ? sButtonClicked : QString());
  }
}

void cLyricsView::Event_MouseUp(int x, int y) {
  const int m = std::max(1, retinaMultiple);
  x *= m, y *= m;
  // Letting go of the scroll bar hands the text back to the karaoke tick at once.
  if (bClickedScrollbar) iLastManualScroll = 0;
  bIsScrolling = false;
  if (bClickedScrollbar || sButtonClicked.isEmpty()) return;
  // The button stays pressed while the owner handles the click (a menu it opens, say).
  if (MouseInButton(x, y) == sButtonClicked) DoButtonClicked(sButtonClicked);
  SetPressed(QString());
}

void cLyricsView::Event_MouseMove(int x, int) {
  // Without a visible bar scrollbarX lies past the right edge, so the whole width shows the
  // header; with one, moving onto the bar hides it.
  if (!InKiosk()) SetHeaderShown(x * std::max(1, retinaMultiple) < geo.scrollbarX);
}

void cLyricsView::Event_MouseExit() {
  if (!InKiosk()) SetHeaderShown(false);
}

bool cLyricsView::Event_MouseWheel(int, int, int, int deltaY) {
  // Recorded even when the text cannot move further, so a wheel turn at either end still counts as
  // manual scrolling.
  UpdateManualScrollTime();
  const std::optional<double> p = LyricsScrollMath::Wheel(Scroll(), deltaY, geo.textHeight, geo.scrollMax);
  if (p && *p != Scroll()) {
    SetScroll(*p);
    ReDraw();
  }
  return true;
}

bool cLyricsView::Event_KeyDown(const QString& key) {
  if (key.size() != 1) return false;
  const int code = key.at(0).unicode();
  // Only these six character codes scroll. For anything else the false return makes keyPressEvent
  // ignore the event, and Qt offers it to the parent widget.
  if (code != 1 && code != 4 && code != 11 && code != 12 && code != 30 && code != 31) return false;
  UpdateManualScrollTime();
  const std::optional<double> p = LyricsScrollMath::Key(code, Scroll(), height(), geo.textHeight, geo.scrollMax);
  if (p) ScrollWithAnimation(*p);
  return true;
}

void cLyricsView::ShowContextMenu(int x, int y) {
  const bool editable = !(PreventEdit && PreventEdit());
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The clipboard is read once, before the menu opens, so the text that enabled the paste item is
  // the same text that is sent on.
  const QString clip = clipboard ? clipboard->text() : QString();
  const QList<QPair<QString, bool>> items = {{QStringLiteral("copy"), !Text().isEmpty()},
                                             {QStringLiteral("pasta"), editable && !clip.isEmpty()},
                                             {QStringLiteral("clr"), editable && !Text().isEmpty()}};
  QString chosen;
  // When set, this callback replaces the menu and receives painted pixels. The QMenu branch
  // divides by the multiple first, since mapToGlobal expects logical positions.
  if (ChooseMenuItem) {
    chosen = ChooseMenuItem(items, x, y);
  } else {
    static const char* const kTitles[] = {"Copy", "Paste", "Clear"};
    QMenu menu(this);
    // kTitles runs parallel to items, so both must keep the same order; the first string of each
    // item is the key compared below.
    for (int i = 0; i < items.size(); ++i) {
      if (i == 2) menu.addSeparator();
      QAction* action = menu.addAction(QString::fromLatin1(kTitles[i]));
      action->setData(items[i].first);
      action->setEnabled(items[i].second);
    }
    const int m = std::max(1, retinaMultiple);
    if (QAction* picked = menu.exec(mapToGlobal(QPoint(x / m, y / m)))) chosen = picked->data().toString();
  }
  // A callback could return the key of a disabled item, which is dropped here. An empty choice,
  // from a dismissed menu, matches no key and does nothing.
  for (const auto& item : items)
    if (item.first == chosen && !item.second) return;
  if (chosen == QLatin1String("copy") && clipboard)
    clipboard->setText(Text());
  else if (chosen == QLatin1String("pasta"))
    Q_EMIT TextDropped(clip);
  else if (chosen == QLatin1String("clr"))
    Q_EMIT ButtonClicked(QStringLiteral("clr"), x, y);
}

// ---- Qt events onto the handlers.

void cLyricsView::mousePressEvent(QMouseEvent* e) {
  const bool contextual = e->button() == Qt::RightButton || (e->modifiers() & Qt::MetaModifier);
  Event_MouseDown(int(e->position().x()), int(e->position().y()), contextual);
}

void cLyricsView::mouseMoveEvent(QMouseEvent* e) {
  const int x = int(e->position().x()), y = int(e->position().y());
  // Moves without a button arrive only because the constructor turns mouse tracking on.
  if (e->buttons() != Qt::NoButton)
    Event_MouseDrag(x, y);
  else
    Event_MouseMove(x, y);
}

void cLyricsView::mouseReleaseEvent(QMouseEvent* e) { Event_MouseUp(int(e->position().x()), int(e->position().y())); }

void cLyricsView::leaveEvent(QEvent*) { Event_MouseExit(); }

void cLyricsView::wheelEvent(QWheelEvent* e) {
  // One notch (120 units) is one line; the wheel's downward turn moves the text on.
  const int lines = -e->angleDelta().y() / 120;
  if (lines != 0) Event_MouseWheel(0, 0, 0, lines);
  e->accept();
}

void cLyricsView::keyPressEvent(QKeyEvent* e) {
  if (!Event_KeyDown(KeyText(*e))) e->ignore();
}
