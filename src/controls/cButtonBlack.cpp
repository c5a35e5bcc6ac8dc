#include "controls/cButtonBlack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>

#include "controls/ScaledPictureCache.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/CarbonWindowAttributes.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/KeyText.h"

namespace {

// Mask greys of the pill: 20 % opaque pressed, about 7 % at rest.
constexpr Color kPressedGrey = Color::FromHex(0xCCCCCC);
constexpr Color kRestingGrey = Color::FromHex(0xEEEEEE);

// Waits until `ticks` more ticks have passed while timers and the cooperative threads go on; the
// user's input waits until after. A clock that does not move (a test's stopped clock nobody
// advances) ends the wait after a second rather than never.
void WaitTicksLettingOthersRun(qint64 ticks) {
  const qint64 end = Ticks() + ticks;
  QElapsedTimer backstop;
  backstop.start();
  QTimer wake;
  wake.setSingleShot(true);
  while (Ticks() < end && !backstop.hasExpired(1000)) {
    // The wake-up makes sure the wait for events below ends when the ticks are due.
    wake.start(int(std::max<qint64>(1, ((end - Ticks()) * 1000 + 59) / 60)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace

void cButtonBlack::OpenControl() {
  // The pill exists before the owner's Open sees the button; at multiple 1 until the first paint.
  retinaMultiple = 1;
  setFocusPolicy(Qt::NoFocus);
  Render(-1, -1);
  cDisplayCanvas::OpenControl();
}

void cButtonBlack::SetIcon(const PicturePtr& picture) {
  pImage = ImagePlayUtilityLibrary::ModernizePicture(picture);
  pImageCache.reset();
  pBuffer.reset();
}

void cButtonBlack::Redraw() { repaint(); }

void cButtonBlack::SetDown(bool down) {
  bDown = down;
  Redraw();
}

void cButtonBlack::Push() {
  SetDown(true);
  // However Action ends, the button is not left drawn pressed.
  struct Release {
    cButtonBlack* button;
    ~Release() { button->SetDown(false); }
  } release{this};
  WaitTicksLettingOthersRun(3);
  Q_EMIT Action();
}

void cButtonBlack::Render(int w, int h) {
  const int m = std::max(1, retinaMultiple);
  if (w == -1) w = width() * m;
  if (h == -1) h = height() * m;
  if (w < 1 || h < 1) return;
  PicturePtr p = GlobalModule::NewPictureSafe(w, h, 32);
  if (!p) return;
  bEnabled = isEnabled();
  bBufferDown = bDown;
  Graphics& g = p->Surface();
  g.SetForeColor(ColorScheme::Title);
  g.FillRect(0, 0, w, h);
  Graphics& mask = p->Mask()->Surface();
  mask.SetForeColor(Color::Rgb(255, 255, 255));
  mask.FillRect(0, 0, w, h);
  // Corners as high as the picture: both ends are half circles.
  mask.SetForeColor(bDown ? kPressedGrey : kRestingGrey);
  mask.FillRoundRect(0, 0, w, h, h, h);
  pBuffer = p;
}

cButtonBlack::IconPlace cButtonBlack::FitIcon(const QRect& area, int iconWidth, int iconHeight) {
  IconPlace place;
  if (iconWidth < 1 || iconHeight < 1) return place;
  const double w = area.width(), h = area.height();
  place.scale = std::min((w - 2) * 0.5 / iconWidth, (h - 3) * 0.5 / iconHeight);
  const int iw = int(iconWidth * place.scale), ih = int(iconHeight * place.scale);
  place.rect = QRect(area.x() + int(w / 2 - iw / 2.0), area.y() + int(h / 2 - ih / 2.0), iw, ih);
  return place;
}

// ---- Mouse, focus and keys.

void cButtonBlack::mousePressEvent(QMouseEvent* e) {
  contextualClick_ = e->button() == Qt::RightButton || e->modifiers().testFlag(Qt::ControlModifier);
  cDisplayCanvas::mousePressEvent(e);
}

bool cButtonBlack::HandleMouseDown(int x, int y) {
  ResetIdle();
  if (MouseDown && MouseDown(x, y)) return false;
  if (contextualClick_) return false;
  SetDown(true);
  return true;
}

void cButtonBlack::HandleMouseDrag(int x, int y) {
  const bool inside = Inside(x, y, width(), height());
  if (inside != bDown) SetDown(inside);
}

void cButtonBlack::HandleMouseUp(int x, int y) {
  if (bDown) SetDown(false);
  if (Inside(x, y, width(), height())) Q_EMIT Action();
}

// The asynchronous-drag attribute is off while the pointer is over an enabled button, so a press
// there is not taken for a window drag.
void cButtonBlack::enterEvent(QEnterEvent* e) {
  if (window() && isEnabled()) CarbonWindowAttributes::Attribute(window(), CarbonWindowAttributes::kAsyncDrag, false);
  cDisplayCanvas::enterEvent(e);
}

void cButtonBlack::leaveEvent(QEvent* e) {
  if (window()) CarbonWindowAttributes::Attribute(window(), CarbonWindowAttributes::kAsyncDrag, true);
  cDisplayCanvas::leaveEvent(e);
}

void cButtonBlack::focusInEvent(QFocusEvent* e) {
  HasFocus = true;
  Render(-1, -1);
  cDisplayCanvas::focusInEvent(e);
}

void cButtonBlack::focusOutEvent(QFocusEvent* e) {
  HasFocus = false;
  Render(-1, -1);
  cDisplayCanvas::focusOutEvent(e);
}

void cButtonBlack::keyPressEvent(QKeyEvent* e) {
  if (KeyText(*e) == QStringLiteral(" ")) {
    Push();
    e->accept();
  } else {
    e->ignore();
  }
}

// ---- Painting.

void cButtonBlack::paintEvent(QPaintEvent* e) {
  // Laid out in a part of itself the button would be squeezed into that part: a partial repaint
  // paints the whole button, which the painter clips to the part.
  QPaintEvent whole(rect());
  cDisplayCanvas::paintEvent(&whole);
}

void cButtonBlack::PaintArea(Graphics& g, const QRect& area) {
  const bool animating = Animating();
  g.SetAntiAlias(!animating);
  Q_EMIT PaintBackground(g, area.x(), area.y(), area.width(), area.height());
  const int m = std::max(1, retinaMultiple);
  const int pw = area.width() * m, ph = area.height() * m;
  if (isEnabled() != bEnabled || bDown != bBufferDown || !pBuffer || pBuffer->Width() != pw || pBuffer->Height() != ph)
    Render(pw, ph);
  if (!pBuffer) return;  // a rectangle below one pixel has no pill
  g.DrawPicture(pBuffer, area.x(), area.y(), area.width(), area.height(), 0, 0, pBuffer->Width(), pBuffer->Height());
  PaintIcon(g, area, animating);
}

void cButtonBlack::PaintIcon(Graphics& g, const QRect& area, bool animating) {
  if (!pImage) return;
  const IconPlace place = FitIcon(area, pImage->Width(), pImage->Height());
  const QRect& r = place.rect;
  if (r.width() < 1 || r.height() < 1) return;
  // While the window animates the icon is drawn as it is: no rescaling in the middle of it.
  const PicturePtr& icon =
      ScaledPictureCache::ForDrawing(pImageCache, pImage, r.width(), r.height(), retinaMultiple, animating);
  g.DrawPicture(icon, r.x(), r.y(), r.width(), r.height(), 0, 0, icon->Width(), icon->Height());
}
