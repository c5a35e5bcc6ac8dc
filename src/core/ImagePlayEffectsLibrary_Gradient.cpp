// Gradient wipe: a colour ramp computed once along one strip and stretched over the picture.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "platform/Graphics.h"

namespace ImagePlayEffectsLibrary {

namespace {

// n segments of s steps each; a segment starts at its own colour and steps toward the next one
// without reaching it. Unset steps (s = 0) keep the white a new picture starts with.
std::vector<QRgb> Ramp(const std::vector<Color>& colors, int n, int s) {
  std::vector<QRgb> strip(size_t(std::max(1, n * s)), qRgb(255, 255, 255));
  Color previous = colors[0];
  int position = 0;
  for (int i = 1; i <= n; ++i) {
    const Color& next = colors[size_t(i)];
    for (int j = 0; j < s; ++j) {
      const double f = double(j) / s;
      auto mix = [f](int to, int from) { return int(to * f + from * (1 - f)); };
      strip[size_t(position + j)] =
          qRgb(mix(next.red, previous.red), mix(next.green, previous.green), mix(next.blue, previous.blue));
    }
    position += s;
    previous = next;
  }
  return strip;
}

}  // namespace

PicturePtr GradientWipe(int width, int height, bool vertical, const std::vector<Color>& colors) {
  const int n = int(colors.size()) - 1;
  if (n < 1 || width == 0 || height == 0) return nullptr;
  PicturePtr result = GlobalModule::NewPictureSafe(width, height, 32);
  if (!result) return nullptr;
  const int s = (vertical ? height : width) / n;
  std::vector<QRgb> strip = Ramp(colors, n, s);

  const int w = result->Width(), h = result->Height();
  const int along = vertical ? h : w;
  if (int(strip.size()) != along) {
    // A strip shorter than the axis is spread over it by the platform's scaling.
    QImage line = vertical ? QImage(1, int(strip.size()), QImage::Format_RGB32)
                           : QImage(int(strip.size()), 1, QImage::Format_RGB32);
    for (int i = 0; i < int(strip.size()); ++i) line.setPixel(vertical ? 0 : i, vertical ? i : 0, strip[size_t(i)]);
    const Qt::TransformationMode mode =
        result->Surface().AntiAlias() ? Qt::SmoothTransformation : Qt::FastTransformation;
    line = line.scaled(vertical ? 1 : along, vertical ? along : 1, Qt::IgnoreAspectRatio, mode)
               .convertToFormat(QImage::Format_RGB32);
    strip.assign(size_t(along), 0);
    for (int i = 0; i < along; ++i) strip[size_t(i)] = line.pixel(vertical ? 0 : i, vertical ? i : 0) | 0xFF000000u;
  }
  QImage& image = result->MutableImage();
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (vertical)
      std::fill(row, row + w, strip[size_t(y)]);
    else
      std::memcpy(row, strip.data(), size_t(w) * sizeof(QRgb));
  }
  return result;
}

}  // namespace ImagePlayEffectsLibrary
