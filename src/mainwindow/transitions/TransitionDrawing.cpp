#include "mainwindow/transitions/TransitionDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/FillRectPlusModule.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "platform/BandPainter.h"
#include "platform/Graphics.h"

namespace TransitionDrawing {

void DrawInto(Graphics& g, const PicturePtr& picture, int x, int y, int w, int h) {
  if (!picture || w <= 0 || h <= 0) return;
  const QRect dest(x, y, w, h);
  const QRect visible = dest.intersected(QRect(0, 0, g.Width(), g.Height()));
  if (visible.isEmpty()) return;
  if (visible == dest) {
    g.DrawPicture(picture, x, y, w, h, 0, 0, picture->Width(), picture->Height());
    return;
  }
  // A face blown up far beyond the frame (Zoom Push magnifies it elevenfold) is drawn from the
  // part of it that lands in the frame only: scaling the whole of it costs a hundred times more.
  const double sx = double(picture->Width()) / w, sy = double(picture->Height()) / h;
  const QRectF source((visible.x() - x) * sx, (visible.y() - y) * sy, visible.width() * sx, visible.height() * sy);
  g.Painter().drawImage(QRectF(visible), picture->Composite(), source);
}

void DrawIntoFaded(Graphics& g, const PicturePtr& picture, int x, int y, int w, int h, double opacity) {
  if (!picture || opacity <= 0) return;
  if (opacity >= 1) return DrawInto(g, picture, x, y, w, h);
  // One constant opacity for the whole picture: the same pixels as a mask of one grey, without
  // rewriting the mask and compositing the picture anew in every frame.
  QPainter& p = g.Painter();
  p.setOpacity(opacity);
  DrawInto(g, picture, x, y, w, h);
  p.setOpacity(1);
}

void DrawAt(Graphics& g, const PicturePtr& picture, int x, int y) { g.DrawPicture(picture, x, y); }

void DrawPart(Graphics& g, const PicturePtr& picture, int rx, int ry, int rw, int rh, int x, int y) {
  if (!picture) return;
  // Only the part that lies on the picture.
  const int left = std::max(rx, 0), top = std::max(ry, 0);
  const int right = std::min(rx + rw, ViewW(picture)), bottom = std::min(ry + rh, ViewH(picture));
  if (right <= left || bottom <= top) return;
  const int m = picture->PixelRatio();
  g.DrawPicture(picture, x + (left - rx), y + (top - ry), right - left, bottom - top, left * m, top * m,
                (right - left) * m, (bottom - top) * m);
}

void Fill(Graphics& g, Color colour, int x, int y, int w, int h) {
  colour.transparency = 0;
  g.SetForeColor(colour);
  g.FillRect(x, y, w, h);
}

void Veil(Graphics& g, Color colour, double amount, int x, int y, int w, int h) {
  FillRectPlusModule::FillRectPlusWith(g, colour, std::clamp(amount, 0.0, 1.0), x, y, w, h);
}

void Present(Graphics& g, const PicturePtr& frame, int x, int y) {
  if (!frame) return;
  const QImage& pixels = frame->Image();
  g.Painter().drawImage(QRectF(x, y, frame->ViewWidth(), frame->ViewHeight()), pixels);
}

PicturePtr Half(const PicturePtr& picture) {
  if (!picture || picture->Width() < 2 || picture->Height() < 2) return nullptr;
  const int w = picture->Width(), h = picture->Height();
  PicturePtr half = GlobalModule::NewPictureSafe((w + 1) / 2, (h + 1) / 2, 32);
  if (!half) return nullptr;
  const QImage source = picture->Image().convertToFormat(QImage::Format_RGB32);
  QImage& out = half->MutableImage();
  uchar* const outBits = out.bits();
  const qsizetype outLine = out.bytesPerLine();
  const int outWidth = out.width();
  // In bands on the helper threads: Spin halves both full-screen faces before its first frame.
  BandPainter::ForEachRows(out.height(), [&](int first, int count) {
    for (int j = first; j < first + count; ++j) {
      const QRgb* top = reinterpret_cast<const QRgb*>(source.constScanLine(2 * j));
      const QRgb* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(std::min(2 * j + 1, h - 1)));
      QRgb* row = reinterpret_cast<QRgb*>(outBits + j * outLine);
      for (int i = 0; i < outWidth; ++i) {
        const int x0 = 2 * i, x1 = std::min(2 * i + 1, w - 1);
        const quint32 a = top[x0], b = top[x1], c = bottom[x0], d = bottom[x1];
        // Red and blue summed in one word, green in another, each rounded to the nearest.
        const quint32 rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu) + (c & 0x00FF00FFu) + (d & 0x00FF00FFu) + 0x00020002u;
        const quint32 g = (a & 0x0000FF00u) + (b & 0x0000FF00u) + (c & 0x0000FF00u) + (d & 0x0000FF00u) + 0x00000200u;
        row[i] = 0xFF000000u | ((rb >> 2) & 0x00FF00FFu) | ((g >> 2) & 0x0000FF00u);
      }
    }
  });
  return half;
}

std::vector<PicturePtr> Halvings(const PicturePtr& picture) {
  std::vector<PicturePtr> levels;
  if (!picture) return levels;
  levels.push_back(picture);
  while (levels.back()->Width() >= 16 && levels.back()->Height() >= 16) {
    PicturePtr half =
        ImagePlayEffectsLibrary::Resize(levels.back(), 50.0, ImagePlayEffectsLibrary::kResizeMethodAverage);
    if (!half || half == levels.back()) break;
    levels.push_back(half);
  }
  return levels;
}

double OpacityOfGreyValue(double value) {
  const int grey = std::clamp(int(std::lround(255 * value)), 0, 255);
  return (255 - grey) / 255.0;
}

}  // namespace TransitionDrawing
