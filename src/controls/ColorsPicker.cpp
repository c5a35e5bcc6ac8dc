/*
 * Paints a strip of colour swatches and turns mouse and key input into edits of ColorList.
 * LayoutFor works out the swatch positions; DoPaint draws by them and keeps the left edges in
 * itemList_, which the mouse code searches, so a press is judged by what was last painted.
 * MouseDown decides whether MouseDrag and MouseUp run for the rest of a gesture. Draw only
 * schedules a paint, so itemList_ can lag behind ColorList, and an index found in it is checked
 * against ColorList before a colour is read or changed.
 */
#include "controls/ColorsPicker.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "controls/ColorSetManager.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/KeyCodes.h"

namespace {

const Color kBlack = Color::FromHex(0x000000);
const Color kPickerWhite = Color::FromHex(0xFFFFFF);

int Trunc(double v) { return int(v); }

// A 10 x 10 disc at half opacity with a white minus, and with `plus` the vertical bar too, whose
// inner part is more transparent than the disc.
PicturePtr MakeMark(bool plus) {
  constexpr int W = ColorsPicker::kMarkSize, H = ColorsPicker::kMarkSize;
  PicturePtr p = GlobalModule::NewPictureSafe(W, H, 32);
  Graphics& g = p->Surface();
  g.SetForeColor(kBlack);
  g.FillRect(0, 0, W, H);
  g.SetForeColor(kPickerWhite);
  g.FillRect(2, H / 2 - 1, W - 4, 2);
  if (plus) g.FillRect(W / 2 - 1, 2, 2, H - 4);
  // In a mask white hides and black shows: the white fill clears the corners, and 0xCCCCCC later
  // leaves the bars' inner part about a fifth opaque (1 - 204 / 255).
  Graphics& m = p->Mask()->Surface();
  m.SetForeColor(kPickerWhite);
  m.FillRect(0, 0, W, H);
  m.SetForeColor(Color::FromHex(0x7F7F7F));
  m.FillRoundRect(0, 0, W, H, W, H);
  if (plus) {
    m.SetForeColor(Color::FromHex(0xCCCCCC));
    m.FillRect(3, H / 2 - 1, W - 6, 2);
    m.FillRect(W / 2 - 1, 3, 2, H - 6);
  }
  return p;
}

PicturePtr MakeMenuArrow() {
  constexpr int W = 10, H = 6;
  PicturePtr p = GlobalModule::NewPictureSafe(W, H, 32);
  Graphics& g = p->Surface();
  g.SetForeColor(kBlack);
  g.FillRect(0, 0, W, H);
  Graphics& m = p->Mask()->Surface();
  m.SetForeColor(kPickerWhite);
  m.FillRect(0, 0, W, H);
  m.SetForeColor(Color::FromHex(0x7F7F7F));
  m.FillPolygon(QPolygon({QPoint(0, 0), QPoint(W, 0), QPoint(W / 2, H)}));
  return p;
}

}  // namespace

// Example: width 200, height 20, three colours, multiple, no menu. The strip starts at 11 and is
// 189 wide, the pitch is 185 / 3 = 61.67, and the lefts are 11, 72 and 134.
ColorsPicker::Layout ColorsPicker::LayoutFor(int width, int height, int colorCount, bool multiple, bool hasMenu) {
  Layout out;
  int n = colorCount - 1;
  int e;
  if (multiple) {
    out.removable = n > 0;
    e = width - kMarkSize - 1;
    out.stripX = kMarkSize + 1;
  } else {
    e = width;
    n = qMin(n, 0);  // only the first colour is shown
    out.removable = false;
  }
  if (hasMenu) e -= 11;
  out.stripWidth = e;
  if (n < 0) return out;
  // The 4 pixels held back leave 3 free columns at the right of the last swatch, matching the 3
  // that DoPaint leaves at the left of the first.
  out.pitch = (e - 4) / double(n + 1);
  // At a pitch of 13 the removal zone in MouseDown (13 wide, 14 high) takes up almost the whole
  // width of a swatch, so only a greater height leaves rows below it to click or drag.
  if (out.removable && !(out.pitch > 14)) out.removable = height > 16 && out.pitch > 12;
  // The sum stays fractional and is truncated only when stored. Adding a truncated pitch of 61
  // would put the third left at 133 instead of 134, and the error would grow with each swatch.
  double d = out.stripX;
  for (int i = 0; i <= n; ++i) {
    out.lefts << Trunc(d);
    d += out.pitch;
  }
  return out;
}

ColorsPicker::ColorsPicker(QWidget* parent) : Canvas(parent) {
  // The marks are made with the control rather than at its opening, so the mode can be set
  // before the control opens.
  pRemove = MakeMark(false);
  pAdd = MakeMark(true);
  setFocusPolicy(Qt::NoFocus);
}

void ColorsPicker::OpenControl() {
  // Both the owning window and showEvent come here; a second run would replace the colours set
  // since with the single black one.
  if (opened_) return;
  opened_ = true;
  SetAllowMultipleColors(true);
  ColorList = {kBlack};
  Canvas::OpenControl();
}

void ColorsPicker::showEvent(QShowEvent* e) {
  OpenControl();
  Canvas::showEvent(e);
}

void ColorsPicker::SetAllowMultipleColors(bool on) {
  if (on == bAllowMultipleColors) return;
  setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
  // Must equal the stripX of LayoutFor in both modes (11 or 0): DoPaint draws the strip and
  // swatches from this offset, while the hit test uses the lefts from the layout.
  iOffsetLeft = on ? pAdd->Width() + 1 : 0;
  bAllowMultipleColors = on;
  if (isVisible()) repaint();
}

void ColorsPicker::SetHasMenu(bool on) {
  if (on == bHasMenu) return;
  bHasMenu = on;
  if (isVisible()) repaint();
}

Color ColorsPicker::GetColor() const { return ColorList.isEmpty() ? kBlack : ColorList.first(); }

Color ColorsPicker::ColorAt(int index) const {
  return index >= 0 && index < ColorList.size() ? ColorList[index] : kBlack;
}

void ColorsPicker::SetColors(const QList<Color>& colors, bool raiseChanged) {
  if (ColorSetManager::ArrayToSet(colors) == ColorSetManager::ArrayToSet(ColorList)) return;
  // A copy, so the caller's list and the control's never change each other behind their backs.
  ColorList = colors.isEmpty() ? QList<Color>{kBlack} : colors;
  if (isVisible()) repaint();
  if (raiseChanged) Q_EMIT Changed();
}

// Qt repaints the whole control every time, so the marks are drawn on every paint.
void ColorsPicker::Draw() { update(); }

void ColorsPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  DoPaint(g);
}

void ColorsPicker::DoPaint(Graphics& g) {
  if (!isVisible()) return;
  const int gW = g.Width(), gH = g.Height();
  const Layout layout = LayoutFor(width(), height(), int(ColorList.size()), bAllowMultipleColors, bHasMenu);
  if (bAllowMultipleColors) g.DrawPicture(pAdd, 0, (gH - pAdd->Height()) / 2);
  if (bHasMenu) {
    if (!pMenu) pMenu = MakeMenuArrow();
    g.DrawPicture(pMenu, gW - pMenu->Width(), Trunc((gH - pMenu->Height()) / 2.0));
  }
  DrawRect(g, iOffsetLeft, layout.stripWidth);
  bHasRemoveButtons = layout.removable;
  itemList_ = layout.lefts;

  const double c = layout.pitch;
  bool markPending = bDoingDrag;
  double d = iOffsetLeft;
  for (int i = 0; i < layout.lefts.size(); ++i) {
    const Color colour = ColorAt(i);
    g.SetForeColor(colour);
    g.FillRect(Trunc(d + 3), 3, Trunc(c - 2), height() - 6);
    const double t = d + c;
    // Where the dragged swatch would land: the first swatch reaching right of the pointer.
    if (markPending && t > iMouseX) {
      g.SetForeColor(kBlack);
      // With Option the drop overwrites this swatch, so the whole of it is outlined; otherwise an
      // I-shaped bar stands at its left edge.
      if (optionHeld_) {
        g.DrawRect(Trunc(d + 2), 2, Trunc(c), gH - 4);
      } else {
        g.DrawRect(Trunc(d + 2), 2, 1, gH - 4);
        g.DrawRect(Trunc(d + 1), 2, 3, 1);
        g.DrawRect(Trunc(d + 1), gH - 3, 3, 1);
      }
      g.SetForeColor(colour);
      markPending = false;
    }
    if (layout.removable) g.DrawPicture(pRemove, Trunc(d + 2), 2);
    g.SetForeColor(colour);
    // Start and width are truncated separately, so the fill can end a column short: from 72.67
    // with a pitch of 61.67 it covers 75 to 133, and this adds 134.
    g.FillRect(Trunc(t), 3, 1, height() - 6);
    d = t;
  }
  if (bDoingDrag) {
    g.SetForeColor(ColorAt(iIndexClicked));
    g.FillRect(iBoxX, iBoxY, 8, 8);
    g.SetForeColor(Color::FromHex(0x7F7F7F));
    g.DrawRect(iBoxX - 1, iBoxY - 1, 10, 10);
  }
}

void ColorsPicker::DrawRect(Graphics& g, int x, int w) {
  const QPalette& pal = palette();
  QColor fill = pal.color(QPalette::Button);
  if (bIsDown) fill = QColor::fromHsvF(fill.hsvHueF(), fill.hsvSaturationF(), qMax(0.0, fill.valueF() - 0.2));
  g.SetForeColor(Color::FromQColor(fill));
  g.FillRect(x, 0, w, g.Height());
  // The frames overlap, so their order matters: the shadow frame covers the outer edge last,
  // leaving the first colour just inside the top and left, the second just inside the bottom and
  // right. Swapping the two makes the strip look sunken.
  if (isEnabled()) {
    Color first = Color::FromQColor(pal.color(QPalette::Light)), second = Color::FromQColor(pal.color(QPalette::Mid));
    if (bIsDown) std::swap(first, second);
    g.SetForeColor(first);
    g.DrawRect(x + 1, 1, w - 1, g.Height() - 1);
    g.SetForeColor(second);
    g.DrawRect(x, 0, w - 1, g.Height() - 1);
    g.SetForeColor(Color::FromQColor(pal.color(QPalette::Shadow)));
    g.DrawRect(x, 0, w, g.Height());
  } else {
    g.SetForeColor(Color::FromHex(0x999999));
    g.DrawRect(x, 0, w, g.Height());
  }
}

// The swatch under x: the last one whose left lies left of x, scanning down to `lowest`; -1 if none.
int ColorsPicker::SwatchAt(int x, int lowest) const {
  // A left equal to x does not count: with lefts 11, 72 and 134, x = 72 is still swatch 0 and x =
  // 73 is swatch 1. Anything past the right end is the last swatch.
  for (int i = int(itemList_.size()) - 1; i >= lowest; --i)
    if (itemList_[i] < x) return i;
  return -1;
}

bool ColorsPicker::ChooseColor(Color& colour, const QString& prompt) { return Dialogs::SelectColor(colour, prompt); }

// Answers whether the press starts a gesture. The menu zone, the add column and the remove marks
// are dealt with at the press and answer false, so no drag or release follows them.
bool ColorsPicker::MouseDown(int x, int y) {
  if (bHasMenu && x > width() - 11) {
    Q_EMIT MenuClicked();
    return false;
  }
  if (bAllowMultipleColors && x < iOffsetLeft) {
    const int top = (height() - pAdd->Height()) / 2;
    if (top < y && y < top + pAdd->Height() + 2) {
      if (AddColor && AddColor()) return false;
      // SelectingColor and SelectingColorDone enclose the dialog even when it is cancelled, so an
      // owner can pair them.
      Q_EMIT SelectingColor();
      Color colour = kBlack;
      if (ChooseColor(colour, QStringLiteral("Add a new color"))) {
        ColorList.append(colour);
        Draw();
        Q_EMIT Changed();
      }
      Q_EMIT SelectingColorDone();
    }
    return false;
  }
  iClickX = iMouseX = x;
  iClickY = iMouseY = y;
  // Outside the canvas: with its border the box spans -12 to -3, so it stays unseen until
  // MouseDrag places it.
  iBoxX = iBoxY = -11;
  // Until a swatch is pressed, the gesture carries none: a drop then moves nothing.
  iIndexClicked = -1;
  const int u = int(itemList_.size()) - 1;
  // A lone swatch has nowhere to move, so the press only lowers the strip and no drag begins.
  if (u == 0) {
    bIsDown = true;
    Draw();
    return true;
  }
  const int f = SwatchAt(x, 0);
  if (f < 0) return true;
  if (bHasRemoveButtons && x < itemList_[f] + 13 && y < 14) {
    bIsDown = false;
    // The sizes are tested after RemoveColor has run, so a handler that shortens the list and
    // answers false cannot leave f out of range. The last colour is never removed.
    if (!(RemoveColor && RemoveColor(f)) && f < ColorList.size() && ColorList.size() > 1) {
      ColorList.removeAt(f);
      Draw();
      Q_EMIT Changed();
    }
    return false;
  }
  bIsDown = true;
  Draw();
  iIndexClicked = f;
  bDoingDrag = true;
  return true;
}

void ColorsPicker::MouseDrag(int x, int y, bool option) {
  optionHeld_ = option;
  if (x == iMouseX && y == iMouseY) return;
  iMouseX = x;
  iMouseY = y;
  // A single colour behaves like a push button: leaving the control raises it, coming back lowers
  // it again, and MouseUp counts a click only while it is down.
  if (!bAllowMultipleColors) {
    const bool inside = 0 <= x && x <= width() && 0 <= y && y <= height();
    if (inside != bIsDown) {
      bIsDown = inside;
      Draw();
    }
    return;
  }
  if (bIsDown) {
    bIsDown = false;
    Draw();
  }
  // The box follows the pointer but stays inside the bevel: at width 200 its left goes no further
  // than 189, or 178 with the menu arrow.
  int bx = x - 5;
  if (bx < iOffsetLeft + 3)
    bx = iOffsetLeft + 3;
  else if (bHasMenu && bx > width() - 22)
    bx = width() - 22;
  else if (bx > width() - 11)
    bx = width() - 11;
  int by = y - 5;
  if (by < 3)
    by = 3;
  else if (by > height() - 11)
    by = height() - 11;
  if (bx != iBoxX || by != iBoxY) {
    iBoxX = bx;
    iBoxY = by;
    Draw();
  }
}

void ColorsPicker::MouseUp(int x, int y, bool option) {
  optionHeld_ = option;
  bDoingDrag = false;
  const int u = int(itemList_.size()) - 1;
  // With multiple colours only a release on the very pixel of the press is a click; one pixel of
  // movement makes it a drop.
  const bool click = (x == iClickX && y == iClickY) || (!bAllowMultipleColors && bIsDown);
  if (click) {
    bIsDown = false;
    Draw();
    const int i = SwatchAt(x, 0);
    if (i < 0 || i >= ColorList.size()) return;  // a swatch gone since the last paint is let be
    Q_EMIT SelectingColor();
    Color colour = ColorList[i];
    const bool chosen = ChooseColor(colour, QStringLiteral("Select a new color"));
    if (chosen) {
      ColorList[i] = colour;
      Draw();
    }
    Q_EMIT SelectingColorDone();
    if (chosen) Q_EMIT Changed();
    return;
  }
  if (u < 1) return;
  bIsDown = false;
  // Stopping the scan at 1 and raising -1 to 0 makes everything left of the second swatch, even
  // outside the control, count as the first.
  const int target = qMax(0, SwatchAt(x, 1));
  // The press may have named no swatch, or one removed since: only colours in the list move.
  const bool valid = iIndexClicked >= 0 && iIndexClicked < ColorList.size() && target < ColorList.size();
  bool changed = false;
  if (valid && target != iIndexClicked) {
    if (option)
      ColorList[target] = ColorList[iIndexClicked];
    else
      MoveColor(iIndexClicked, target);
    changed = true;
  }
  Draw();
  if (changed) Q_EMIT Changed();
}

// The colour ends at index `to` in both directions. In A B C D, moving 0 to 2 inserts at 3 and
// removes 0, giving B C A D; moving 3 to 1 inserts at 1 and removes 4, giving A D B C.
void ColorsPicker::MoveColor(int from, int to) {
  const Color k = ColorList[from];
  if (to >= from) {
    ColorList.insert(to + 1, k);
    ColorList.removeAt(from);
  } else {
    ColorList.insert(to, k);
    ColorList.removeAt(from + 1);
  }
  Draw();
}

bool ColorsPicker::KeyDown(const QString& key) {
  if (bAllowMultipleColors) return false;
  const char16_t code = KeyCodes::Code(key);
  if (code != u' ' && code != KeyCodes::kReturn && code != KeyCodes::kEnter) return false;
  // The strip looks pressed for a moment, as a button does, before the dialog opens.
  bIsDown = true;
  repaint();
  QEventLoop wait;
  // Whole-number arithmetic makes this 33 milliseconds. Events still run during the wait, which is
  // why the colour is read only afterwards.
  QTimer::singleShot(2 * 1000 / 60, &wait, &QEventLoop::quit);
  wait.exec();
  bIsDown = false;
  Draw();
  Color colour = GetColor();
  if (ChooseColor(colour, QStringLiteral("Select a new color"))) {
    if (ColorList.isEmpty())
      ColorList.append(colour);
    else
      ColorList[0] = colour;
    Draw();
    Q_EMIT Changed();
  }
  return true;
}

void ColorsPicker::mousePressEvent(QMouseEvent* e) {
  optionHeld_ = e->modifiers() & Qt::AltModifier;
  const QPoint p = e->position().toPoint();
  pressTaken_ = MouseDown(p.x(), p.y());
}

void ColorsPicker::mouseMoveEvent(QMouseEvent* e) {
  if (!pressTaken_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint p = e->position().toPoint();
  MouseDrag(p.x(), p.y(), e->modifiers() & Qt::AltModifier);
}

void ColorsPicker::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressTaken_) return;
  // Cleared before MouseUp, which may open the dialog: moves and releases arriving meanwhile then
  // find no gesture to continue.
  pressTaken_ = false;
  const QPoint p = e->position().toPoint();
  MouseUp(p.x(), p.y(), e->modifiers() & Qt::AltModifier);
}

void ColorsPicker::keyPressEvent(QKeyEvent* e) {
  QString key;
  switch (e->key()) {
    case Qt::Key_Space:
      key = QStringLiteral(" ");
      break;
    case Qt::Key_Return:
      key = KeyCodes::Key(KeyCodes::kReturn);
      break;
    case Qt::Key_Enter:
      key = KeyCodes::Key(KeyCodes::kEnter);
      break;
    default:
      break;
  }
  // Keys not mapped above leave `key` empty and are ignored, so Qt offers them to the parent
  // widget.
  if (!key.isEmpty() && KeyDown(key))
    e->accept();
  else
    e->ignore();
}
