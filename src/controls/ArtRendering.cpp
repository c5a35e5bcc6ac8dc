#include "controls/ArtRendering.h"

#include <QImage>
#include <algorithm>
#include <cstring>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayRaster.h"
#include "core/ImagePlayUtilityLibrary.h"

namespace ArtRendering {

namespace {

// The source at its greatest width; sides of 0 become 1, as for every new picture. Only read: an
// opaque source without a mask serves as it is, since a copy (drawn over white) would hold the
// same pixels, and copying the 512-pixel placeholder held up the first track's transition.
PicturePtr Fitted(const PicturePtr& source, int greatestWidth) {
  if (greatestWidth < 0 || greatestWidth >= source->Width()) {
    const bool plain = !source->HasAlphaChannel() && !source->HasMask() && !source->IsImageSet();
    return plain ? source : ImagePlayUtilityLibrary::CopyPicture(source);
  }
  const int w = std::min(greatestWidth, source->Width());
  // Exact whole-number arithmetic: a fraction factor would truncate 300 x (1/3 x 3) to 299.
  const int h = int(qint64(source->Height()) * w / source->Width());
  return ImagePlayRaster::ScaledPicture(source, std::max(1, w), std::max(1, h), /*smooth=*/true);
}

// Row y of the result for y past `height` shows row 2 x height - 1 - y: the band is the bottom
// `band` rows turned upside down, copied in one pass.
void CopyWithMirror(const QImage& from, QImage& to, int height, int band) {
  const size_t bytes = size_t(from.width()) * sizeof(QRgb);
  for (int y = 0; y < height; ++y) std::memcpy(to.scanLine(y), from.constScanLine(y), bytes);
  for (int i = 0; i < band; ++i) std::memcpy(to.scanLine(height + i), from.constScanLine(height - 1 - i), bytes);
}

}  // namespace

PicturePtr FadingLayer(int height, Color background) {
  if (height < 1) return nullptr;
  PicturePtr layer = GlobalModule::NewPictureSafe(1, height, 32);
  if (!layer) return nullptr;
  layer->MutableImage().fill(qRgb(background.red, background.green, background.blue));
  QImage& mask = layer->Mask()->MutableImage();
  for (int y = 0; y < height; ++y) {
    const int grey = int(127 * (1 - double(y) / height));
    mask.setPixel(0, y, qRgb(grey, grey, grey));
  }
  return layer;
}

PicturePtr RenderArt(const PicturePtr& source, int greatestWidth, PicturePtr& fadingLayer, Color background) {
  if (!source) return nullptr;
  const PicturePtr fitted = Fitted(source, greatestWidth);
  if (!fitted) return nullptr;
  const int w = fitted->Width(), h = fitted->Height();
  PicturePtr result = GlobalModule::NewPictureSafe(w, int(h * 1.25), 32);
  if (!result) return nullptr;
  const int band = result->Height() - h;
  CopyWithMirror(fitted->Image(), result->MutableImage(), h, band);
  if (band < 1) return result;
  if (!fadingLayer || fadingLayer->Height() < band) fadingLayer = FadingLayer(band, background);
  // Nearest rows: a layer of the band's height lands row for row; a higher kept one is squeezed.
  ImagePlayRaster::DrawScaled(*result, fadingLayer, QRect(0, h, w, band), QRect(0, 0, 1, fadingLayer->Height()),
                              /*smooth=*/false);
  return result;
}

}  // namespace ArtRendering
