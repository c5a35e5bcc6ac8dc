/*
 * Works out pixel sizes, rectangles and rebuild decisions for the button pictures without drawing
 * anything. No state is kept, so the caller supplies the remembered values. The two fitting
 * functions answer an empty size for empty input, which also keeps them from dividing by zero.
 */
#include "controls/LargeListPictureGeometry.h"

#include <algorithm>

#include "platform/Picture.h"

namespace LargeListPictureGeometry {

int ButtonEdge(int size) { return int(std::max(size * 0.5, 20.0)); }

MissingIconArt MissingIconFor(int size) {
  // The steps fall between 32 and 33 and between 16 and 17; a zero or negative size lands on
  // Small16.
  if (size > 32) return MissingIconArt::Large;
  if (size >= 17) return MissingIconArt::Medium32;
  return MissingIconArt::Small16;
}

QSize HeartSize(int b, QSize face) {
  if (face.width() <= 0 || face.height() <= 0) return {};
  // The tighter side sets one scale for both: a 64 x 48 face with b = 20 takes min(0.3125, 0.4167)
  // and becomes 20 x 15.
  const double k = std::min(double(b) / face.width(), double(b) / face.height());
  return {int(face.width() * k), int(face.height() * k)};
}

QRect HeartOutlineRect(QSize heart) { return {-2, -2, heart.width() + 4, heart.height() + 4}; }

SymbolCanvas GearCanvas(QSize gear) {
  const QSize canvas(int(gear.width() * 1.5), int(gear.height() * 1.5));
  return {canvas,
          QPoint(int(canvas.width() / 2.0 - gear.width() / 2.0), int(canvas.height() / 2.0 - gear.height() / 2.0))};
}

SymbolCanvas PlayCanvas(QSize play) {
  const QSize canvas(play.width() * 2, play.height() * 2);
  return {canvas, QPoint(int(canvas.width() * 0.3), int(canvas.height() * 0.25))};
}

QRect FitCentred(int b, QSize canvas) {
  if (canvas.width() <= 0 || canvas.height() <= 0) return {};
  const double k = std::min(double(b) / canvas.width(), double(b) / canvas.height());
  const int dw = int(canvas.width() * k), dh = int(canvas.height() * k);
  return {int(b / 2.0 - dw / 2.0), int(b / 2.0 - dh / 2.0), dw, dh};
}

QRect BarAcross(int edge) { return {int(edge * 0.25), int(edge * 0.42), int(edge * 0.5), int(edge * 0.16)}; }

QRect BarDown(int edge) { return {int(edge * 0.42), int(edge * 0.25), int(edge * 0.16), int(edge * 0.5)}; }

int RingPen(int width) { return int(std::max(2.0, width * 0.06)); }

QRect RingOval(QSize picture) { return {-1, -1, picture.width() + 2, picture.height() + 2}; }

bool IconFitsInPicture(int size) {
  // Widened to 64 bits before multiplying, so the product cannot overflow an int.
  return size >= 1 && size <= Picture::kMaxSide && qint64(size) * size <= Picture::kMaxPixels;
}

bool CacheIsStale(const CacheCheck& c) {
  // Tested first, so a live resize holds back even a size or kiosk change.
  if (c.size < 1 || c.fastResize) return false;
  if (c.size != c.lastSize || c.kiosk != c.lastKiosk) return true;
  return !c.hasPlaceholder && IconFitsInPicture(c.size);
}

}  // namespace LargeListPictureGeometry
