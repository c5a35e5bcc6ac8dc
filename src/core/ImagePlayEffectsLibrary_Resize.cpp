// Resize: by percent with a choice of resampling, to a size, and the four-sample averaging scaler.
#include <QImage>
#include <algorithm>
#include <vector>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayEnlarge.h"
#include "core/ImagePlayRaster.h"
#include "platform/BandPainter.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"

namespace ImagePlayEffectsLibrary {

using ImagePlayRaster::Whole;

namespace {

QRect Area(const Picture& picture) { return QRect(0, 0, picture.Width(), picture.Height()); }

// All of `source` scaled into all of a new w x h opaque picture by the framework's drawing (a new
// surface smooths); sides below one pixel are raised to one.
PicturePtr DrawnScaled(const PicturePtr& source, int w, int h) {
  return ImagePlayRaster::ScaledPicture(source, std::max(w, 1), std::max(h, 1), /*smooth=*/true);
}

// Nearest source row for each result row, each row stretched to the result's width by the
// framework. A reduction stretches only the rows it takes (a transition makes one at every few
// frames from a full-screen face); an enlargement, which takes rows more than once, or an image
// set stretches the picture's width once.
PicturePtr ResizeByRows(const PicturePtr& source, int tw, int th) {
  PicturePtr result = GlobalModule::NewPictureSafe(tw, th, 32);
  if (!result) return nullptr;
  const int h = source->Height(), wr = result->Width(), hr = result->Height();
  std::vector<int> rows(static_cast<size_t>(hr));
  for (int j = 0; j < hr; ++j) rows[size_t(j)] = std::clamp(Whole(double(h) / hr * j), 0, h - 1);
  const bool smooth = result->Surface().AntiAlias();
  if (hr < h && !source->IsImageSet()) {
    const QImage taken = ImagePlayRaster::StretchedRows(source, rows, wr, smooth);
    if (taken.isNull()) return nullptr;
    ImagePlayRaster::DrawImage(*result, taken, 0, 0);
    return result;
  }
  const QImage stretched = ImagePlayRaster::Scaled(source, Area(*source), QSize(wr, h), smooth);
  if (stretched.isNull()) return nullptr;
  for (int j = 0; j < hr; ++j) ImagePlayRaster::DrawImage(*result, stretched, QRect(0, rows[size_t(j)], wr, 1), 0, j);
  return result;
}

// Nearest source pixel, through a column table computed once.
PicturePtr ResizeByPixels(const PicturePtr& source, int tw, int th) {
  if (source->IsImageSet()) return nullptr;  // no pixel access
  PicturePtr result = GlobalModule::NewPictureSafe(tw, th, 32);
  if (!result) return nullptr;
  const int w = source->Width(), h = source->Height(), wr = result->Width(), hr = result->Height();
  std::vector<int> xs(wr);
  for (int i = 0; i < wr; ++i) xs[i] = std::clamp(Whole(double(w) / wr * i), 0, w - 1);
  const QImage& s = source->Image();
  QImage& r = result->MutableImage();
  for (int j = 0; j < hr; ++j) {
    const QRgb* from = reinterpret_cast<const QRgb*>(s.constScanLine(std::clamp(Whole(double(h) / hr * j), 0, h - 1)));
    QRgb* to = reinterpret_cast<QRgb*>(r.scanLine(j));
    for (int k = 0; k < wr; ++k) to[k] = from[xs[k]] | 0xFF000000u;
  }
  return result;
}

struct Sampling {
  double step, backOff;
};

Sampling SamplingFor(double ratio) {
  if (ratio > 0.5) return {0.5, 0.45};
  if (ratio < 0.5) return {2.0, 0.75};
  return {1.0, 0.0};
}

}  // namespace

PicturePtr ScalePicture(const PicturePtr& picture, int width, int height) {
  if (!picture || picture->IsImageSet()) return nullptr;
  PicturePtr result = GlobalModule::NewPictureSafe(width, height, 32);
  if (!result) return nullptr;
  const int w = picture->Width(), h = picture->Height(), wr = result->Width(), hr = result->Height();
  const Sampling across = SamplingFor(double(width) / w), down = SamplingFor(double(height) / h);
  // A requested side below one pixel samples as one pixel would.
  const double xScale = double(w) / std::max(width, 1), yScale = double(h) / std::max(height, 1);
  // Sample positions are held inside the picture: a reduction's last step would reach past the edge.
  auto column = [&](double x) { return std::clamp(Whole(x), 0, w - 1); };
  auto line = [&](double y) { return std::clamp(Whole(y), 0, h - 1); };
  std::vector<int> x0(wr), x1(wr);
  for (int i = 0; i < wr; ++i) {
    const double x = xScale * i - across.backOff;
    x0[i] = column(x);
    x1[i] = column(x + across.step);
  }
  const QImage& s = picture->Image();
  QImage& r = result->MutableImage();
  uchar* const outBits = r.bits();
  const qsizetype outLine = r.bytesPerLine();
  // Each row from its own samples: in bands on the helper threads (Wall halves both full-screen
  // faces before its first frame, on the window's thread).
  BandPainter::ForEachRows(hr, [&](int first, int count) {
    for (int j = first; j < first + count; ++j) {
      const double y = yScale * j - down.backOff;
      const QRgb* top = reinterpret_cast<const QRgb*>(s.constScanLine(line(y)));
      const QRgb* bottom = reinterpret_cast<const QRgb*>(s.constScanLine(line(y + down.step)));
      QRgb* out = reinterpret_cast<QRgb*>(outBits + j * outLine);
      for (int k = 0; k < wr; ++k) {
        const quint32 a = top[x0[k]], b = top[x1[k]], c = bottom[x0[k]], d = bottom[x1[k]];
        // Red and blue summed in one word, green in another; the alpha of the samples plays no part.
        const quint32 rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu) + (c & 0x00FF00FFu) + (d & 0x00FF00FFu);
        const quint32 g = (a & 0x0000FF00u) + (b & 0x0000FF00u) + (c & 0x0000FF00u) + (d & 0x0000FF00u);
        out[k] = 0xFF000000u | ((rb >> 2) & 0x00FF00FFu) | ((g >> 2) & 0x0000FF00u);
      }
    }
  });
  return result;
}

PicturePtr Resize(const PicturePtr& picture, double percent, int method, bool keepSize) {
  if (!picture || percent == 100) return picture;
  const int w = picture->Width(), h = picture->Height();
  const double factor = percent / 100;
  const double tw = w * factor, th = h * factor;
  if (tw == 0 || th == 0) return picture;
  if (keepSize && percent < 100) keepSize = false;

  if (method == kResizeMethodAverage) {
    PicturePtr scaled = ScalePicture(picture, Whole(tw), Whole(th));
    if (!scaled || !keepSize) return scaled;
    ImagePlayRaster::Draw(*picture, scaled, (w - scaled->Width()) / 2, (h - scaled->Height()) / 2);
    return picture;
  }
  if (method == kResizeMethodAuto)
    method = factor < 0.11 ? kResizeMethodPixels : factor < 0.5 ? kResizeMethodRows : kResizeMethodDraw;

  if (keepSize) {
    PicturePtr result = GlobalModule::NewPictureSafe(w, h, 32);
    if (!result) return nullptr;
    const QRect centre(Whole(w - tw) / 2, Whole(h - th) / 2, Whole(tw), Whole(th));
    ImagePlayRaster::DrawScaled(*result, picture, centre, Area(*picture), result->Surface().AntiAlias());
    return result;
  }
  switch (method) {
    case kResizeMethodRows:
      return ResizeByRows(picture, Whole(tw), Whole(th));
    case kResizeMethodPixels:
      return ResizeByPixels(picture, Whole(tw), Whole(th));
    default:
      return DrawnScaled(picture, Whole(tw), Whole(th));
  }
}

PicturePtr Resize(const PicturePtr& picture, int width, int height, int mode) {
  if (!picture) return nullptr;
  const int w = picture->Width(), h = picture->Height();
  int tw = 0, th = 0;
  switch (mode) {
    case kResizeModeExact:
      tw = width, th = height;
      break;
    case kResizeModePercent:
      tw = Whole(w * (width / 100.0)), th = Whole(h * (height / 100.0));
      break;
    case kResizeModeRestrictToSize: {
      const double s = std::min(std::min(double(width) / w, double(height) / h), 1.0);
      tw = Whole(w * s), th = Whole(h * s);
      break;
    }
    case kResizeModeRestrictToPercent:
      Dialogs::Beep();
      Dialogs::MsgBox(QStringLiteral("kResizeModeRestrictToPercent not implemented."));
      return nullptr;
    default:
      break;
  }
  if (tw == 0 && th == 0) return picture;
  // The fast blur enlarges its half-size picture back on every call; for an opaque picture the
  // interpolation on raw rows gives the same smoothing for a fraction of the framework's cost.
  if (PicturePtr enlarged = ImagePlayRaster::Enlarged(picture, tw, th)) return enlarged;
  return DrawnScaled(picture, tw, th);
}

}  // namespace ImagePlayEffectsLibrary
