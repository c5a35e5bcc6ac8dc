#include "core/GlobalModule_Pictures.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/ImagePlayRaster.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/BandPainter.h"
#include "platform/Graphics.h"

namespace GlobalModule {

namespace {

std::function<PicturePtr()>& LogoSource() {
  static std::function<PicturePtr()> source;
  return source;
}

// The bundle's logo, unless a test has put its own in its place.
PicturePtr Logo() {
  const auto& source = LogoSource();
  return source ? source() : _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge();
}

int Channel(double value) {
  // Factors outside 0..1 would leave the byte range; a channel stays a channel.
  return std::clamp(ImagePlayRaster::Whole(value), 0, 255);
}

// A w x h alpha picture with `scaled` drawn centred in it.
PicturePtr Centred(const PicturePtr& scaled, int w, int h) {
  PicturePtr canvas = Picture::CreateAlpha(w, h);
  if (!canvas || !scaled) return nullptr;
  const int x = ImagePlayRaster::Whole(w / 2.0 - scaled->Width() / 2.0);
  const int y = ImagePlayRaster::Whole(h / 2.0 - scaled->Height() / 2.0);
  ImagePlayRaster::Draw(*canvas, scaled, x, y);
  return canvas;
}

}  // namespace

void SetLogoSource(std::function<PicturePtr()> source) { LogoSource() = std::move(source); }

PicturePtr NewPictureSafe(int width, int height, int /*depth*/) {
  return Picture::Create(std::max(width, 1), std::max(height, 1));
}

PicturePtr Subrect(const PicturePtr& picture, int x, int y, int width, int height) {
  if (!picture) return nullptr;
  PicturePtr result = NewPictureSafe(width, height, 32);
  if (result) ImagePlayRaster::Draw(*result, picture, -x, -y);
  return result;
}

void MaskOut(const PicturePtr& picture, Color color, bool useMask) {
  if (!picture || picture->IsImageSet()) return;
  const int w = picture->Width(), h = picture->Height();
  const bool alpha = picture->HasAlphaChannel();
  // Pixels compare as the platform reads them: an opaque picture's pixels all have transparency 0,
  // so a translucent colour matches none of them.
  if (!alpha && !color.IsOpaque()) return;
  const QRgb wanted = alpha ? color.ToQRgb() : qRgb(color.red, color.green, color.blue);
  if (useMask && !alpha) {
    PicturePtr maskPicture = picture->Mask();
    if (!maskPicture) return;
    const QImage& image = picture->Image();
    QImage& mask = maskPicture->MutableImage();
    uchar* const maskBits = mask.bits();
    const qsizetype maskLine = mask.bytesPerLine();
    // In bands on the helper threads: Zoom and Zoom Push key a full-screen face before their
    // first frame, on the window's thread.
    BandPainter::ForEachRows(h, [&](int first, int count) {
      for (int y = first; y < first + count; ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* m = reinterpret_cast<QRgb*>(maskBits + y * maskLine);
        for (int x = 0; x < w; ++x)
          if (p[x] == wanted) m[x] = 0xFFFFFFFFu;
      }
    });
    return;
  }
  // An alpha picture has no mask: its matching pixels become clear instead. Without the mask,
  // matching pixels turn white.
  const QRgb replacement = (useMask && alpha) ? 0x00FFFFFFu : 0xFFFFFFFFu;
  QImage& pixels = picture->MutableImage();
  for (int y = 0; y < h; ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < w; ++x)
      if (p[x] == wanted) p[x] = replacement;
  }
}

PicturePtr GetLogo(int size) {
  PicturePtr logo = Logo();
  if (!logo) return nullptr;
  if (size == -1) size = std::min(logo->Width(), logo->Height());
  PicturePtr result = Picture::CreateAlpha(size, size);
  if (!result) return nullptr;
  ImagePlayRaster::DrawScaled(*result, logo, QRect(0, 0, size, size), QRect(0, 0, logo->Width(), logo->Height()),
                              result->Surface().AntiAlias());
  return result;
}

void RenderDropDownIndicator() {
  if (pDropDownIndicator && bDropDownIndicatorTheme == ColorScheme::ThemeIsDark) return;
  pDropDownIndicator = NewPictureSafe(32, 16, 32);
  bDropDownIndicatorTheme = ColorScheme::ThemeIsDark;
  if (!pDropDownIndicator) return;
  const int w = pDropDownIndicator->Width(), h = pDropDownIndicator->Height();
  Color title = ColorScheme::Title;
  title.transparency = 0;
  ImagePlayRaster::Fill(*pDropDownIndicator, title);
  PicturePtr mask = pDropDownIndicator->Mask();
  ImagePlayRaster::Fill(*mask, Color::FromHex(0xFFFFFF));
  Graphics& g = mask->Surface();
  g.SetForeColor(Color::FromHex(0x000000));
  g.FillPolygon(QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w / 2, h)}));
  g.End();
}

Color MixColors(Color a, Color b, double share) {
  const double rest = 1 - share;
  return Color::Rgb(Channel(a.red * share + b.red * rest), Channel(a.green * share + b.green * rest),
                    Channel(a.blue * share + b.blue * rest));
}

PicturePtr RenderImageSet(const PicturePtr& picture, int width, int height) {
  if (!picture || picture->Width() < 1 || picture->Height() < 1) return nullptr;
  const int w = std::max(width, 1), h = std::max(height, 1);
  const double pw = picture->Width(), ph = picture->Height();
  PicturePtr normal = Centred(ImagePlayUtilityLibrary::ScaleDeep(picture, std::min(w / pw, h / ph)), w, h);
  PicturePtr twice =
      Centred(ImagePlayUtilityLibrary::ScaleDeep(picture, std::min(2 * w / pw, 2 * h / ph)), 2 * w, 2 * h);
  if (!normal || !twice) return nullptr;
  return Picture::CreateImageSet(w, h, normal, twice);
}

}  // namespace GlobalModule
