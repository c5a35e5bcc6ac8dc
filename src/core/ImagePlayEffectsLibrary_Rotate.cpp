// Rotate: exact quarter and half turns, and five ways of sampling any other angle.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

namespace ImagePlayEffectsLibrary {

using ImagePlayRaster::Whole;

namespace {

// Degrees per radian as the turn has always been computed; not 180 / pi, and sizes show it.
constexpr double kDegreesPerRadian = 57.29578;

// Raw 32-bit pixels with writes outside ignored, as pixel access behaves.
struct Canvas {
  QRgb* bits;
  qsizetype stride;  // in pixels
  int w, h;
  explicit Canvas(QImage& image)
      : bits(reinterpret_cast<QRgb*>(image.bits())),
        stride(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
        w(image.width()),
        h(image.height()) {}
  void Set(int x, int y, QRgb c) const {
    if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h)) bits[y * stride + x] = c;
  }
};

// The colour plane of a source pixel, as an opaque pixel of the result.
inline QRgb Opaque(QRgb p) { return p | 0xFF000000u; }

struct Size {
  int w, h;
};

// The canvas that holds a W x H picture turned by y radians, with two pixels to spare.
Size TurnedSize(int w, int h, double y) {
  if (w == 1) return {Whole(std::fabs(h * std::sin(y))), Whole(std::fabs(h * std::cos(y)))};
  if (h == 1) return {Whole(std::fabs(w * std::cos(y))), Whole(std::fabs(w * std::sin(y)))};
  const int hw = w / 2, hh = h / 2;
  const double r = std::sqrt(double(qint64(hw) * hw + qint64(hh) * hh));
  const double t = std::atan(double(hh) / hw);
  const double rh = 2 * std::max(std::fabs(std::sin(y + t)), std::fabs(std::sin(t - y))) * r + 2;
  const double rw = 2 * std::max(std::fabs(std::cos(y + t)), std::fabs(std::cos(t - y))) * r + 2;
  return {Whole(rw), Whole(rh)};
}

PicturePtr QuarterTurn(const PicturePtr& source, bool clockwise) {
  const int w = source->Width(), h = source->Height();
  PicturePtr result = GlobalModule::NewPictureSafe(h, w, 32);
  if (!result) return nullptr;
  const QImage& s = source->Image();
  Canvas u(result->MutableImage());
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(s.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (clockwise)
        u.Set(h - 1 - y, x, Opaque(row[x]));
      else
        u.Set(y, w - 1 - x, Opaque(row[x]));
    }
  }
  return result;
}

// Methods 0, 1 and 2: every source pixel is sent to where it turns to. With `block`, the 3 x 2
// block of method 0 goes into a canvas of twice the size; otherwise two pixels, one under the
// other. Positions stay within a few picture sizes of the canvas (the angle is finite), so plain
// truncation is safe; writes that miss the canvas are dropped.
void ForwardMap(const QImage& source, Canvas u, double angle, int f, int g, bool block) {
  const int w = source.width(), h = source.height();
  const int e = w / 2, d = h / 2;
  const double turn = (360 - angle) / kDegreesPerRadian;
  const double s = std::sin(turn), c = std::cos(turn);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    const double a = (y - d) * s + f;
    const double b = (y - d) * c + g;
    for (int x = 0; x < w; ++x) {
      const double u0 = x - e;
      const QRgb colour = Opaque(row[x]);
      if (block) {
        const int x2 = int(2 * (u0 * c + a)), y2 = int(2 * (b - u0 * s));
        for (int dy = -1; dy <= 0; ++dy)
          for (int dx = -1; dx <= 1; ++dx) u.Set(x2 + dx, y2 + dy, colour);
      } else {
        const int xt = int(u0 * c + a), yt = int(b - u0 * s);
        u.Set(xt, yt, colour);
        u.Set(xt, yt + 1, colour);
      }
    }
  }
}

// Method 3: every result pixel takes the source pixel that turns onto it; points outside the
// source take the background.
void InverseMap(const QImage& source, Canvas u, double angle, QRgb background) {
  const int w = source.width(), h = source.height();
  const int e = w / 2, d = h / 2, f = u.w / 2, g = u.h / 2;
  const double turn = (360 - angle) / kDegreesPerRadian;
  std::vector<double> across(u.w);
  for (int l = 0; l < u.w; ++l) across[l] = double(l - f) * (l - f);
  for (int k = 0; k < u.h; ++k) {
    const double dy = g - k;
    for (int l = 0; l < u.w; ++l) {
      const double rho = std::sqrt(across[l] + dy * dy);
      const double phi = std::atan2(dy, double(l - f)) - turn;
      const int sx = int(std::cos(phi) * rho + e), sy = int(d - std::sin(phi) * rho);
      const bool inside = unsigned(sx) < unsigned(w) && unsigned(sy) < unsigned(h);
      u.bits[k * u.stride + l] =
          inside ? Opaque(reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx]) : background;
    }
  }
}

bool IsOpaqueWhite(Color c) { return c == Color::Rgb(255, 255, 255); }

}  // namespace

PicturePtr Rotate(const PicturePtr& picture, double angle, Color background, int method) {
  if (!picture) return nullptr;
  if (!std::isfinite(angle)) return nullptr;
  if (angle < 0) angle += 360;
  if (angle == 0 || angle == 360) return picture;
  if (angle == 180) {
    PicturePtr copy = ImagePlayUtilityLibrary::CopyPicture(picture);
    Flip(copy, 1, 1);
    return copy;
  }
  // Pixels are read straight from the source; an image set gives its pixels through a copy.
  PicturePtr source = picture->IsImageSet() ? ImagePlayUtilityLibrary::CopyPicture(picture) : picture;
  if (!source) return nullptr;
  if (angle == 90 || angle == 270) return QuarterTurn(source, angle == 90);

  if (method == 1) {
    const PicturePtr original = source;
    source = ImagePlayRaster::ScaledPicture(original, 2 * original->Width(), 2 * original->Height(), true);
    if (!source) return nullptr;
  }
  const Size size = TurnedSize(source->Width(), source->Height(), angle / kDegreesPerRadian);
  const int rw = std::max(size.w, 1), rh = std::max(size.h, 1), f = rw / 2, g = rh / 2;
  const QRgb fill = qRgb(background.red, background.green, background.blue);
  if (method == 0) {
    // Blocks of 3 x 2 pixels at twice the size, always on the colour, then shrunk by drawing.
    PicturePtr twice = GlobalModule::NewPictureSafe(2 * rw, 2 * rh, 32);
    if (!twice) return nullptr;
    twice->MutableImage().fill(fill);
    ForwardMap(source->Image(), Canvas(twice->MutableImage()), angle, f, g, true);
    return ImagePlayRaster::ScaledPicture(twice, rw, rh, true);
  }
  PicturePtr result = GlobalModule::NewPictureSafe(rw, rh, 32);
  if (!result) return nullptr;
  if ((method == 1 || method == 2 || method == 4) && !IsOpaqueWhite(background))
    ImagePlayRaster::Fill(*result, Color::Rgb(background.red, background.green, background.blue));

  switch (method) {
    case 1:
      ForwardMap(source->Image(), Canvas(result->MutableImage()), angle, f, g, false);
      return ImagePlayRaster::ScaledPicture(result, std::max(rw / 2, 1), std::max(rh / 2, 1), true);
    case 2:
      ForwardMap(source->Image(), Canvas(result->MutableImage()), angle, f, g, false);
      return result;
    case 3:
      InverseMap(source->Image(), Canvas(result->MutableImage()), angle, fill);
      return result;
    case 4: {
      Graphics& surface = result->Surface();
      surface.DrawPictureRotated(source, f, g, angle / kDegreesPerRadian);
      surface.End();
      return result;
    }
    default:
      return result;
  }
}

}  // namespace ImagePlayEffectsLibrary
