// Blur: copies of the picture displaced in four directions, blended over it at about half
// opacity, for every distance from the radius down to 1; the fast methods do it at half or
// quarter size and scale back.
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"

namespace ImagePlayEffectsLibrary {

using ImagePlayRaster::Whole;

namespace {

QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

// One pass: every pixel that the copy displaced by (dx, dy) covers becomes 128/255 of the pixel
// at (x - dx, y - dy) plus 127/255 of itself, both as they were before the pass; the rest keep
// their value. Rows are visited so that each reads a row the pass has not yet changed.
void BlendDisplaced(QImage& image, int dx, int dy, std::vector<QRgb>& rowCopy) {
  const int w = image.width(), h = image.height();
  const int x0 = std::max(0, dx), x1 = std::min(w, w + dx);
  const int y0 = std::max(0, dy), y1 = std::min(h, h + dy);
  if (x0 >= x1 || y0 >= y1) return;
  auto pass = [&](int y) {
    QRgb* own = Row(image, y);
    const QRgb* other;
    if (dy == 0) {
      std::memcpy(rowCopy.data(), own, size_t(w) * sizeof(QRgb));
      other = rowCopy.data();
    } else {
      other = Row(image, y - dy);
    }
    ImagePlayRaster::BlendHalf(own + x0, other + (x0 - dx), x1 - x0);
  };
  if (dy > 0) {
    for (int y = y1 - 1; y >= y0; --y) pass(y);
  } else {
    for (int y = y0; y < y1; ++y) pass(y);
  }
}

struct Offset {
  int dx, dy;
};

// The four displacements of a distance, in the order they are applied.
std::array<Offset, 4> Displacements(int pattern, int n) {
  if (pattern == kBlurPatternDiagonal) return {{{-n, -n}, {-n, n}, {n, n}, {n, -n}}};
  return {{{-n, 0}, {n, 0}, {0, -n}, {0, n}}};
}

// The picture drawn over white through a 0x7F mask onto `target` at (x, y).
void OverlayAtHalf(const PicturePtr& target, const PicturePtr& picture, int x, int y) {
  PicturePtr flat = GlobalModule::NewPictureSafe(picture->Width(), picture->Height(), 32);
  if (!flat) return;
  ImagePlayRaster::Draw(*flat, picture, 0, 0);
  ImagePlayRaster::BlendHalfImage(target->MutableImage(), flat->Image(), x, y);
}

PicturePtr ExactBlur(const PicturePtr& picture, const PicturePtr& canvas, double radius, int pattern,
                     bool blendSource, bool growCanvas, int margin) {
  QImage& a = canvas->MutableImage();
  const int w = a.width(), h = a.height();
  const double steps = std::floor(std::fabs(radius));  // NaN counts as no step
  // Passes that reach past the canvas cover nothing; skipping them keeps huge radii finite.
  const int top = steps >= 1 ? int(std::min(steps, double(std::max(w, h)))) : 0;
  std::vector<QRgb> rowCopy(w);
  // The overlay without a margin goes over the canvas as it was before the last pass (white
  // when there was none), where the picture leaves it showing.
  QImage beforeLast;
  for (int n = top; n >= 1; --n) {
    const std::array<Offset, 4> offsets = Displacements(pattern, n);
    for (int i = 0; i < 4; ++i) {
      if (blendSource && !growCanvas && n == 1 && i == 3) beforeLast = a.copy();
      BlendDisplaced(a, offsets[i].dx, offsets[i].dy, rowCopy);
    }
  }
  if (blendSource && !growCanvas) {
    PicturePtr under = beforeLast.isNull() ? GlobalModule::NewPictureSafe(w, h, 32) : Picture::FromImage(beforeLast);
    if (!under) return nullptr;
    ImagePlayRaster::Draw(*under, picture, 0, 0);
    ImagePlayRaster::BlendHalfImage(canvas->MutableImage(), under->Image(), 0, 0);
  } else if (blendSource) {
    OverlayAtHalf(canvas, picture, margin, margin);
  }
  return canvas;
}

PicturePtr FastBlur(const PicturePtr& canvas, double radius, int method, int pattern) {
  const int w = canvas->Width(), h = canvas->Height();
  const double reduced = Whole(radius - std::round(0.4 * radius));
  if (method == kBlurMethodFastest && radius > 5) {
    PicturePtr q = Resize(canvas, 25.0, kResizeMethodDraw);
    q = Blur(q, reduced * 0.5, kBlurMethodExact, pattern);
    q = Resize(q, 200.0, kResizeMethodDraw);
    q = Blur(q, std::max(0.4 * radius, 1.0), kBlurMethodExact, pattern);
    return Resize(q, w, h, kResizeModeExact);
  }
  PicturePtr q = Resize(canvas, 50.0, kResizeMethodDraw);
  q = Blur(q, reduced, kBlurMethodExact, pattern);
  PicturePtr e = Resize(q, w, h, kResizeModeExact);
  if (method == kBlurMethodFast) e = Blur(e, 1, kBlurMethodExact, pattern);
  return e;
}

}  // namespace

PicturePtr Blur(const PicturePtr& picture, double radius, int method, int pattern, bool blendSource,
                bool growCanvas) {
  if (radius == 0) return picture;
  if (!picture) return nullptr;
  const int margin = growCanvas ? Whole(3.3 * radius) : 0;
  PicturePtr canvas = GlobalModule::NewPictureSafe(picture->Width() + 2 * margin, picture->Height() + 2 * margin, 32);
  if (!canvas) return nullptr;
  ImagePlayRaster::Draw(*canvas, picture, margin, margin);

  if ((method == kBlurMethodFast || method == kBlurMethodFastest) && radius > 1) {
    PicturePtr blurred = FastBlur(canvas, radius, method, pattern);
    if (blurred && blendSource) OverlayAtHalf(blurred, picture, margin, margin);
    return blurred;
  }
  return ExactBlur(picture, canvas, radius, pattern, blendSource, growCanvas, margin);
}

}  // namespace ImagePlayEffectsLibrary
