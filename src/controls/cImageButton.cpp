/*
 * Draws a picture button and turns mouse presses into Action. Without a menu, Action comes on a
 * release over the button; with HasMenu it comes on the press, and the release raises none.
 * SetPressed repaints at once, so the pressed look is visible before the owner's handler runs.
 * Painting goes from the background through the pressed shade and the picture to the edges and the
 * menu arrow.
 */
#include "controls/cImageButton.h"

#include <QPaintEvent>
#include <algorithm>

#include "controls/ScaledPictureCache.h"
#include "core/FillRectPlusModule.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

// The scaled copy was made from the old picture and has to go with it. No repaint happens here.
void cImageButton::SetImage(const PicturePtr& picture) {
  pImage = ImagePlayUtilityLibrary::ModernizePicture(picture);
  pImageCache.reset();
  bImageNeedsUpdate = false;
}

void cImageButton::Push() { Q_EMIT Action(); }

// While ManualSwitchPressed is set, the mouse leaves Pressed as it is.
void cImageButton::SetPressed(bool pressed) {
  if (ManualSwitchPressed) return;
  Pressed = pressed;
  repaint();
}

// The picture gets half the area, but at least 10 units each way: 32 x 32 in an area of 60 x 40
// scales by 0.625 to 20 x 20 at (20, 10).
cImageButton::Place cImageButton::FitPicture(const QRect& area, int pictureWidth, int pictureHeight) {
  Place place;
  if (pictureWidth < 1 || pictureHeight < 1) return place;
  const double w = area.width(), h = area.height();
  const double bw = std::max(w * 0.5, 10.0), bh = std::max(h * 0.5, 10.0);
  place.scale = std::min(bw / pictureWidth, bh / pictureHeight);
  const int dw = int(pictureWidth * place.scale), dh = int(pictureHeight * place.scale);
  place.rect = QRect(area.x() + int(w / 2 - dw / 2.0), area.y() + int(h / 2 - dh / 2.0), dw, dh);
  return place;
}

QRect cImageButton::ArrowRect(const QRect& area, int arrowWidth, int arrowHeight) {
  if (arrowWidth < 1 || arrowHeight < 1) return QRect();
  const double w = area.width(), h = area.height();
  const double bw = std::max(w * 0.2, 4.0), bh = std::max(h * 0.2, 4.0);
  const double scale = std::min(bw / arrowWidth, bh / arrowHeight);
  const int j = int(arrowWidth * scale), k = int(arrowHeight * scale);
  // Half an arrow's width stays free at the right and none below: a 24 x 16 arrow in 60 x 40
  // becomes 12 x 8 at (42, 32).
  return QRect(area.x() + int(w - 1.5 * j), area.y() + area.height() - k, j, k);
}

// ---- Mouse.

bool cImageButton::HandleMouseDown(int x, int y) {
  ResetIdle();
  SetPressed(true);
  if (HasMenu) {
    // The owner shows its menu here; the call returns when the menu closes.
    Q_EMIT Action();
    SetPressed(false);
  }
  // Remembered for the release: MouseUp is raised only when the owner's MouseDown took this press.
  bMouseDownHandled = MouseDown && MouseDown(x, y);
  return true;
}

void cImageButton::HandleMouseUp(int x, int y) {
  if (!HasMenu) {
    // Action runs before the pressed look is cleared; a release outside only clears it.
    if (x >= 0 && x <= width() && y >= 0 && y <= height()) Q_EMIT Action();
    SetPressed(false);
  }
  if (bMouseDownHandled) Q_EMIT MouseUp(x, y);
}

// ---- Painting.

void cImageButton::paintEvent(QPaintEvent* e) {
  // Laid out in a part of itself the picture would land in the wrong place: a partial repaint
  // paints the whole button, which the painter clips to the part.
  QPaintEvent whole(rect());
  cDisplayCanvas::paintEvent(&whole);
}

void cImageButton::PaintArea(Graphics& g, const QRect& area) {
  Q_EMIT PaintBackground(g, area.x(), area.y(), area.width(), area.height());
  // Set up even when not pressed, because the edge fills below use the same colour and strength.
  FillRectPlusModule::FillRectPlusSetup(Color::Rgb(0, 0, 0), 0.15);
  if (Pressed) FillRectPlusModule::FillRectPlus(g, area.x(), area.y(), area.width(), area.height());
  PaintPicture(g, area);
  // The edges, pressed or not, picture or not.
  FillRectPlusModule::FillRectPlus(g, area.x(), area.y(), 1, area.height());
  FillRectPlusModule::FillRectPlus(g, area.x() + area.width() - 1, area.y(), 1, area.height());
  if (HasMenu) PaintArrow(g, area);
}

void cImageButton::PaintPicture(Graphics& g, const QRect& area) {
  if (!pImage) return;
  const Place place = FitPicture(area, pImage->Width(), pImage->Height());
  const QRect& r = place.rect;
  // Truncation can leave nothing to draw: a 200 x 2 picture in a width of 60 scales by at most
  // 0.15, to a height of 0.
  if (r.width() < 1 || r.height() < 1) return;
  // While the window animates the picture is drawn as it is: no smoothing, no rescaling.
  const bool animating = Animating();
  g.SetAntiAlias(!animating);
  const PicturePtr& picture =
      ScaledPictureCache::ForDrawing(pImageCache, pImage, r.width(), r.height(), retinaMultiple, animating);
  g.DrawPicture(picture, r.x(), r.y(), r.width(), r.height(), 0, 0, picture->Width(), picture->Height());
}

void cImageButton::PaintArrow(Graphics& g, const QRect& area) {
  // Has to come before the shared indicator is read; it may still be null afterwards.
  GlobalModule::RenderDropDownIndicator();
  const PicturePtr& arrow = GlobalModule::pDropDownIndicator;
  if (!arrow) return;
  const QRect r = ArrowRect(area, arrow->Width(), arrow->Height());
  if (r.width() < 1 || r.height() < 1) return;
  g.DrawPicture(arrow, r.x(), r.y(), r.width(), r.height(), 0, 0, arrow->Width(), arrow->Height());
}
