// Drop shadow: the picture's own shape, blurred, offset and coloured, under the picture.
#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"
#include "core/ImagePlayUtilityLibrary.h"

namespace ImagePlayEffectsLibrary {

using ImagePlayRaster::Whole;

namespace {

// The shape that casts the shadow: the mask of an opaque picture (made all black when missing),
// or for an alpha picture a grey picture of its alpha (black opaque, white clear).
PicturePtr ShapeOf(const PicturePtr& picture) {
  if (!picture->HasAlphaChannel()) return picture->Mask();
  PicturePtr shape = GlobalModule::NewPictureSafe(picture->Width(), picture->Height(), 32);
  if (!shape) return nullptr;
  const QImage& from = picture->Image();
  QImage& to = shape->MutableImage();
  for (int y = 0; y < to.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
    QRgb* out = reinterpret_cast<QRgb*>(to.scanLine(y));
    for (int x = 0; x < to.width(); ++x) {
      const int grey = 255 - qAlpha(in[x]);
      out[x] = qRgb(grey, grey, grey);
    }
  }
  return shape;
}

// Wherever the picture is opaque the result is too: its silhouette, black seen through its mask,
// drawn into the canvas mask at (x, y). Over a mask level c a silhouette level m leaves c x m / 255.
void DrawSilhouette(Picture& canvasMask, const Picture& mask, int x, int y) {
  const QRect area = QRect(x, y, mask.Width(), mask.Height()) & QRect(0, 0, canvasMask.Width(), canvasMask.Height());
  if (area.isEmpty()) return;
  const QImage& levels = mask.Image();
  QImage& target = canvasMask.MutableImage();
  for (int row = area.top(); row <= area.bottom(); ++row) {
    const QRgb* m = reinterpret_cast<const QRgb*>(levels.constScanLine(row - y)) + (area.x() - x);
    QRgb* c = reinterpret_cast<QRgb*>(target.scanLine(row)) + area.x();
    for (int i = 0; i < area.width(); ++i) {
      const int keep = 255 - ImagePlayRaster::MaskOpacity(m[i]);
      const int level = ImagePlayRaster::Div255(qRed(c[i]) * keep);
      c[i] = qRgb(level, level, level);
    }
  }
}

}  // namespace

PicturePtr ShadowDeep(const PicturePtr& picture, int radius, double offsetX, double offsetY, int brightness,
                      int contrast, Color color) {
  if (!picture || picture->IsImageSet()) return nullptr;
  // A negative radius would shrink the canvas below the picture; it casts a sharp shadow instead.
  radius = std::max(radius, 0);
  const int w = picture->Width(), h = picture->Height();
  const int dx = Whole(w * (offsetX / 100)), dy = Whole(h * (offsetY / 100));

  const PicturePtr mask = ShapeOf(picture);
  if (!mask) return nullptr;
  PicturePtr shape = radius > 0 ? Blur(mask, radius, kBlurMethodFast, kBlurPatternCross, false, true)
                                : ImagePlayUtilityLibrary::CopyPicture(mask);
  if (!shape) return nullptr;
  Brightness(shape, brightness);
  Contrast(shape, contrast, 127);

  const int margin = Whole(radius * 3.3);
  PicturePtr canvas = GlobalModule::NewPictureSafe(w + 2 * margin + std::abs(dx), h + 2 * margin + std::abs(dy), 32);
  if (!canvas) return nullptr;
  ImagePlayRaster::Fill(*canvas, color);
  const int px = margin + (offsetX < 0 ? std::abs(dx) : 0);
  const int py = margin + (offsetY < 0 ? std::abs(dy) : 0);
  ImagePlayRaster::Draw(*canvas, picture, px, py);

  // The canvas mask starts all transparent: a new picture is white.
  const PicturePtr canvasMask = GlobalModule::NewPictureSafe(canvas->Width(), canvas->Height(), 32);
  if (!canvasMask) return nullptr;
  canvas->SetMask(canvasMask);
  ImagePlayRaster::Draw(*canvasMask, shape, std::max(dx, 0), std::max(dy, 0));
  DrawSilhouette(*canvasMask, *mask, px, py);
  return canvas;
}

}  // namespace ImagePlayEffectsLibrary
