// Colour adjustments through one 256-entry table, and the frame.
#include <QImage>
#include <algorithm>
#include <array>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"

namespace ImagePlayEffectsLibrary {

namespace {

using Table = std::array<quint8, 256>;

// Runs the red, green and blue of every pixel through the table; alpha, and any mask, stay.
void Apply(const PicturePtr& picture, const Table& table) {
  if (picture->IsImageSet()) return;  // no pixel access
  QImage& image = picture->MutableImage();
  const int w = image.width();
  for (int y = 0; y < image.height(); ++y) {
    // Rows are read as 32-bit pixels with alpha in the top byte, so the image must have such a
    // format.
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb p = row[x];
      row[x] = (p & 0xFF000000u) | (quint32(table[qRed(p)]) << 16) | (quint32(table[qGreen(p)]) << 8) | table[qBlue(p)];
    }
  }
}

}  // namespace

void Invert(const PicturePtr& picture) {
  if (!picture) return;
  Table table;
  // Inverting twice restores the picture: 200 becomes 55, then 200 again.
  for (int c = 0; c < 256; ++c) table[c] = quint8(255 - c);
  Apply(picture, table);
}

void Brightness(const PicturePtr& picture, int amount) {
  if (!picture || amount == 0) return;
  Table table;
  // The sum is made in 64 bits so an extreme amount cannot wrap. With 40, a value of 230 stops at
  // 255, and a later -40 does not bring it back.
  for (int c = 0; c < 256; ++c) table[c] = quint8(std::clamp(qint64(c) + amount, qint64(0), qint64(255)));
  Apply(picture, table);
}

void Contrast(const PicturePtr& picture, double percent, int pivot) {
  if (!picture || percent == 0) return;
  Table table;
  for (int c = 0; c < 256; ++c) {
    // Values move away from the pivot: at 50 percent around 128, 200 becomes 236 and 100 becomes
    // 86. At -100 percent all values land on the pivot.
    double v = c + (percent / 100) * (double(c) - pivot);
    // Raised to 0 first, then lowered to 255; NaN (from an infinite percent) ends at 0.
    if (!(v >= 0)) v = 0;
    if (v > 255) v = 255;
    // Both limits come before this cast, since converting a double beyond int's range is
    // undefined; the fraction is dropped.
    table[c] = quint8(int(v));
  }
  Apply(picture, table);
}

PicturePtr Frame(const PicturePtr& picture, int border, Color color) {
  if (!picture || border == 0) return picture;
  const qint64 wanted = qint64(picture->Width()) + 2 * qint64(border),
               wantedH = qint64(picture->Height()) + 2 * qint64(border);
  // Checked while still 64 bits wide, before the sizes are narrowed to int.
  if (wanted > Picture::kMaxSide || wantedH > Picture::kMaxSide) return nullptr;
  PicturePtr framed = GlobalModule::NewPictureSafe(int(wanted), int(wantedH), 32);
  if (!framed) return nullptr;
  const int w = framed->Width(), h = framed->Height();
  using ImagePlayRaster::FillRect;
  // Top and bottom strips span the full width and the sides fill the height between: 100 x 80 with
  // border 5 gives 110 x 90, with sides of 5 x 80.
  FillRect(*framed, QRect(0, 0, w, border), color);
  FillRect(*framed, QRect(0, h - border, w, border), color);
  FillRect(*framed, QRect(0, border, border, h - 2 * border), color);
  FillRect(*framed, QRect(w - border, border, border, h - 2 * border), color);
  ImagePlayRaster::Draw(*framed, picture, border, border);
  return framed;
}

}  // namespace ImagePlayEffectsLibrary
