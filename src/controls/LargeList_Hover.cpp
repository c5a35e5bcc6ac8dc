// The list control's hover tracking: which row is under the pointer and whether the pointer is over
// one of its buttons or over the launch button. It runs on every pointer move, so it repaints only
// the rows whose look changes, and the whole control only when the launch button's look changes.
#include <QGuiApplication>

#include "controls/LargeList.h"
#include "controls/LargeListListGeometry.h"

namespace geometry = LargeListListGeometry;

namespace {

bool Inside(int x, int y, int left, int top, int w, int h) {
  return left <= x && x <= left + w && top <= y && y <= top + h;
}

}  // namespace

LargeList::RowButton LargeList::RowButtonAt(int row, int x, int y) {
  if (!rows.Contains(row)) return RowButton::None;
  const LargeListMetrics& m = metrics;
  const bool hasAdd = !rows.ButtonAdd.At(size_t(row)).isEmpty();
  if (bGridView) {
    // The grid painter left the hovered tile's button rectangles; the pictures' shapes decide.
    if (Inside(x, y, m.ButtonPlayX, m.ButtonPlayY, m.ButtonPlayW, m.ButtonPlayH) &&
        MaskHitXY(pButtonPlay, x - m.ButtonPlayX, y - m.ButtonPlayY, m.ButtonPlayW, m.ButtonPlayH)) {
      return RowButton::Play;
    }
    if (hasAdd && Inside(x, y, m.ButtonAddX, m.ButtonAddY, m.ButtonAddW, m.ButtonAddH) &&
        MaskHitXY(pButtonAddRef, x - m.ButtonAddX, y - m.ButtonAddY, m.ButtonAddW, m.ButtonAddH)) {
      return RowButton::Second;
    }
    return RowButton::None;
  }
  if (rows.ButtonPlay[size_t(row)] && geometry::InPlayZone(x, rows.Indent[size_t(row)], m.itemHeight)) {
    return RowButton::Play;
  }
  if (pButtonAdd && hasAdd && geometry::InAddZone(x, m.iScrollbarX, pButtonAdd->Width(), retinaMultiple)) {
    return RowButton::Second;
  }
  return RowButton::None;
}

void LargeList::HandleMouseMove(int x, int y) {
  // A press or a drag is handled elsewhere.
  if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
  LargeListInput& in = input;
  const int old = in.iMouseInRow;
  const int row = RowAtXY(x, y, false);
  // A row left behind needs a repaint only when it showed buttons; a stale row (the list changed)
  // counts as none.
  const bool oldIsRow = rows.Contains(old);
  const bool oldHadButtons = oldIsRow && (rows.ButtonPlay[size_t(old)] || !rows.ButtonAdd.At(size_t(old)).isEmpty());
  const bool oldNeedsRepaint = row != old && (!oldIsRow || oldHadButtons);

  const RowButton button = row >= 0 ? RowButtonAt(row, x, y) : RowButton::None;
  const bool inPlay = button == RowButton::Play;
  const bool inAdd = button == RowButton::Second;
  const bool hasPlay = rows.Contains(row) && rows.ButtonPlay[size_t(row)];
  const bool playChanged = inPlay != in.bMouseInButtonPlay || hasPlay != in.bMouseInHasButtonPlay;
  const bool addChanged = inAdd != in.bMouseInButtonAdd;
  in.bMouseInHasButtonPlay = hasPlay;

  // Between two rows without buttons nothing is recorded: neither row's look depends on the pointer.
  if (oldNeedsRepaint || playChanged || addChanged) {
    in.bMouseInButtonPlay = inPlay;
    in.bMouseInButtonAdd = inAdd;
    if (row != in.iMouseInRow) {
      ClearTextScrollerTimer(2);
      in.iMouseInRow = row;
    }
    if (oldNeedsRepaint) DrawItem(old);
    if (old != in.iMouseInRow || playChanged || addChanged) DrawItem(in.iMouseInRow);
  }

  const QString name = MouseInButton(x, y);
  if (name != ButtonHighlighted) {
    ButtonHighlighted = name;
    SetPointingHand(!name.isEmpty());
    Redraw();
  }
  SetPointingHand(inPlay || inAdd || !name.isEmpty());
}

// A press reads the buttons under its own point, not the flags of the last move: the rows may
// have moved under a still pointer since (a scroll, a list filled anew), and a window system may
// deliver a press with no move before it, or before the tile it moved onto was painted with its
// buttons. In grid view the pressed tile's buttons are placed first, where its paint puts them.
void LargeList::HoverAtPress(int row, int x, int y) {
  LargeListInput& in = input;
  if (bGridView) PlaceGridTileButtonsNow(row);
  const RowButton button = rows.Contains(row) ? RowButtonAt(row, x, y) : RowButton::None;
  const bool inPlay = button == RowButton::Play;
  const bool inAdd = button == RowButton::Second;
  in.bMouseInHasButtonPlay = rows.Contains(row) && rows.ButtonPlay[size_t(row)];
  if (inPlay == in.bMouseInButtonPlay && inAdd == in.bMouseInButtonAdd) return;
  in.bMouseInButtonPlay = inPlay;
  in.bMouseInButtonAdd = inAdd;
  if (rows.Contains(row)) DrawItem(row);
}

void LargeList::SetPointingHand(bool on) {
  if (on == pointingHand_) return;
  pointingHand_ = on;
  if (on) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}
