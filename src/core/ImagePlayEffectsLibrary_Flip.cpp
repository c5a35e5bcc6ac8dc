// Flip: mirrors, reflections and mirror blends, done by moving whole rows and runs of pixels.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"

namespace ImagePlayEffectsLibrary {

namespace {

QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

// Columns of the first `rows` rows.
void FlipColumns(QImage& image, int mode, int rows) {
  const int w = image.width();
  std::vector<QRgb> mirror(w);
  for (int y = 0; y < rows; ++y) {
    QRgb* row = Row(image, y);
    switch (mode) {
      case 1:
        std::reverse(row, row + w);
        break;
      case 2:
        for (int x = w / 2; x < w; ++x) row[x] = row[w - 1 - x];
        break;
      case 3:
        std::reverse_copy(row, row + w, mirror.begin());
        ImagePlayRaster::BlendHalf(row, mirror.data(), w);
        break;
    }
  }
}

void FlipRows(QImage& image, int mode) {
  const int w = image.width(), h = image.height();
  const size_t bytes = size_t(w) * sizeof(QRgb);
  switch (mode) {
    case 1: {
      std::vector<QRgb> keep(w);
      for (int y = 0; y < h / 2; ++y) {
        std::memcpy(keep.data(), Row(image, y), bytes);
        std::memcpy(Row(image, y), Row(image, h - 1 - y), bytes);
        std::memcpy(Row(image, h - 1 - y), keep.data(), bytes);
      }
      break;
    }
    case 2:
      for (int y = h / 2; y < h; ++y)
        if (h - 1 - y != y) std::memcpy(Row(image, y), Row(image, h - 1 - y), bytes);
      break;
    case 3: {
      // Each row blends with the row that mirrors it as it was, so work from a copy.
      const QImage before = image.copy();
      for (int y = 0; y < h; ++y)
        ImagePlayRaster::BlendHalf(Row(image, y), reinterpret_cast<const QRgb*>(before.constScanLine(h - 1 - y)), w);
      break;
    }
  }
}

}  // namespace

void Flip(const PicturePtr& picture, int horizontalMode, int verticalMode) {
  if (!picture || picture->IsImageSet()) return;
  const bool columns = horizontalMode >= 1 && horizontalMode <= 3;
  const bool rows = verticalMode >= 1 && verticalMode <= 3;
  if (!columns && !rows) return;
  QImage& image = picture->MutableImage();
  const int h = image.height();
  // A reflection of the rows replaces everything below the top half (and the two rows after it,
  // which are all it reads), so the columns need only be done there.
  if (columns) FlipColumns(image, horizontalMode, verticalMode == 2 ? std::min(h, h / 2 + 2) : h);
  if (rows) FlipRows(image, verticalMode);
}

}  // namespace ImagePlayEffectsLibrary
