/*
 * Holds a picture as 32-bit pixels, either opaque with an optional mask or with its own alpha
 * channel. The makers return null when a size is not allowed or no image can be had. Access to the
 * pixels first ends any painting begun through Surface, and changes made here raise version_, by
 * which Composite knows whether its cached result still holds. Both save methods write that
 * composite. An image set also carries representations of different widths, from which
 * BestRepresentation picks.
 */
#include "platform/Picture.h"

#include <QImageReader>
#include <QImageWriter>

#include "platform/BandPainter.h"
#include "platform/Graphics.h"
#include "platform/PixelReserve.h"

namespace {

bool SizeAllowed(int width, int height) {
  // The product is taken in 64 bits: 50,000 by 50,000 is 2,500,000,000, more than an int holds.
  return width > 0 && height > 0 && width <= Picture::kMaxSide && height <= Picture::kMaxSide &&
         qint64(width) * height <= Picture::kMaxPixels;
}

// Both formats use 32 bits a pixel; Pixel, SetPixel and Composite rely on this when they read a
// row as QRgb.
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;
constexpr QImage::Format kAlphaFormat = QImage::Format_ARGB32;

// Opacity of a mask pixel: black is opaque, white transparent, grey in between.
inline int MaskOpacity(QRgb maskPixel) { return 255 - (qRed(maskPixel) + qGreen(maskPixel) + qBlue(maskPixel)) / 3; }

}  // namespace

// The sizes are read from image_ after the move, so image_ must be declared before width_ and
// height_.
Picture::Picture(QImage image, bool alpha)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()), alpha_(alpha) {}

Picture::~Picture() = default;

PicturePtr Picture::Create(int width, int height) {
  if (!SizeAllowed(width, height)) return nullptr;
  QImage image = PixelReserve::NewImage(width, height, kOpaqueFormat);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return PicturePtr(new Picture(std::move(image), false));
}

PicturePtr Picture::CreateAlpha(int width, int height) {
  if (!SizeAllowed(width, height)) return nullptr;
  QImage image = PixelReserve::NewImage(width, height, kAlphaFormat);
  if (image.isNull()) return nullptr;
  image.fill(Qt::transparent);
  return PicturePtr(new Picture(std::move(image), true));
}

PicturePtr Picture::FromImage(const QImage& image) {
  if (image.isNull() || !SizeAllowed(image.width(), image.height())) return nullptr;
  const bool alpha = image.hasAlphaChannel();
  QImage converted = image.convertToFormat(alpha ? kAlphaFormat : kOpaqueFormat);
  if (converted.isNull()) return nullptr;
  // An image scaled or copied from a tagged picture carries its multiple; a new picture is
  // untagged until its maker says otherwise.
  converted.setDevicePixelRatio(1);
  return PicturePtr(new Picture(std::move(converted), alpha));
}

PicturePtr Picture::Load(const QString& path) {
  QImageReader reader(path);
  const QSize size = reader.size();
  // The size comes from the reader before the pixels are decoded, so a picture too large is
  // refused early. A format that does not tell its size goes on, and FromImage checks the result.
  if (size.isValid() && !SizeAllowed(size.width(), size.height())) return nullptr;
  return FromImage(reader.read());
}

PicturePtr Picture::Decode(const QByteArray& bytes) {
  QImage image;
  if (bytes.isEmpty() || !image.loadFromData(bytes)) return nullptr;
  return FromImage(image);
}

PicturePtr Picture::CreateImageSet(int widthPoints, int heightPoints, PicturePtr normal, PicturePtr twice) {
  if (!normal || !SizeAllowed(widthPoints, heightPoints)) return nullptr;
  // Copies the normal picture's image, so this must come before normal is moved away below. The
  // set's width and height are then in points and may differ from the pixel size of image_.
  PicturePtr set(new Picture(normal->Image(), normal->HasAlphaChannel()));
  set->width_ = widthPoints;
  set->height_ = heightPoints;
  set->representations_.push_back(std::move(normal));
  if (twice) set->representations_.push_back(std::move(twice));
  return set;
}

// Makes the mask on first request, all black and therefore fully opaque, so that asking for it
// does not change how the picture looks. Null for an alpha picture or when the mask cannot be
// made.
PicturePtr Picture::Mask() {
  if (alpha_) return nullptr;
  if (!mask_) {
    mask_ = Create(width_, height_);
    if (mask_) mask_->MutableImage().fill(Qt::black);
    if (mask_) mask_->SetPixelRatio(PixelRatio());
  }
  return mask_;
}

// Null removes the mask. A mask of another size, or any mask for an alpha picture, is ignored
// without notice.
void Picture::SetMask(PicturePtr mask) {
  if (alpha_) return;
  if (mask && (mask->Width() != width_ || mask->Height() != height_)) return;
  mask_ = std::move(mask);
}

// Fractions are cut off, so 1.5 counts as 1.
int Picture::PixelRatio() const { return qMax(1, int(image_.devicePixelRatio())); }

void Picture::SetPixelRatio(int multiple) {
  multiple = qMax(1, multiple);
  if (multiple == PixelRatio()) return;
  EndPainting();  // the next painter takes the new scale
  image_.setDevicePixelRatio(multiple);
  if (mask_) mask_->SetPixelRatio(multiple);
  // The composite carries the multiple too, so a cached one is out of date now.
  ++version_;
}

Color Picture::Pixel(int x, int y) const {
  // The bounds are those of the stored pixels, not width_ and height_, which are points in an
  // image set.
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return Color{};
  EndPainting();
  const QRgb p = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
  // The top byte of an opaque pixel carries no meaning, so only the three colours are taken.
  return alpha_ ? Color::FromQRgb(p) : Color::Rgb(qRed(p), qGreen(p), qBlue(p));
}

void Picture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  EndPainting();
  // The non-const scanLine detaches shared pixels, so copies of the image handed out earlier keep
  // theirs.
  QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
  line[x] = alpha_ ? color.ToQRgb() : qRgb(color.red, color.green, color.blue);
  ++version_;
}

Graphics& Picture::Surface() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>(this);
  return *graphics_;
}

void Picture::EndPainting() const {
  if (graphics_) graphics_->End();
}

const QImage& Picture::Image() const {
  EndPainting();
  return image_;
}

// The version rises when the reference is handed out, not when it is written to. Ask again for
// each round of changes: writes through a reference kept past a Composite call would leave the
// cached result in use.
QImage& Picture::MutableImage() {
  EndPainting();
  ++version_;
  return image_;
}

QImage Picture::Composite() const {
  EndPainting();
  const Picture* mask = mask_.get();
  const quint64 maskVersion = mask ? mask->Version() : 0;
  if (!composite_.isNull() && compositeVersion_ == version_ && compositeMask_ == mask &&
      compositeMaskVersion_ == maskVersion)
    return composite_;

  if (alpha_) {
    composite_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else if (!mask) {
    composite_ = image_;
  } else {
    const QImage& maskImage = mask->Image();
    QImage out = PixelReserve::NewImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    // The cache keys are left as they were, so the next call tries again.
    if (out.isNull()) return QImage();
    out.setDevicePixelRatio(image_.devicePixelRatio());
    // Taken once before the bands start, since bits() may detach; each band then writes only its
    // own rows through the pointer.
    uchar* const outBits = out.bits();
    const qsizetype outLine = out.bytesPerLine();
    // In bands on the helper threads: a keyed full-screen face is composed before a transition's
    // first frame, on the window's thread.
    BandPainter::ForEachRows(height_, [&](int first, int count) {
      for (int y = first; y < first + count; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(outBits + y * outLine);
        for (int x = 0; x < width_; ++x) {
          // Most masks are black and white only (a keyed face of millions of pixels): those two
          // without the arithmetic, which gives the same pixels for them.
          if (m[x] == 0xFF000000u) {
            dst[x] = src[x] | 0xFF000000u;
          } else if (m[x] == 0xFFFFFFFFu) {
            dst[x] = 0;
          } else {
            // A mask grey of 64 gives opacity 191, and a red of 200 is stored premultiplied as
            // 150.
            const int a = MaskOpacity(m[x]);
            dst[x] = qPremultiply(qRgba(qRed(src[x]), qGreen(src[x]), qBlue(src[x]), a));
          }
        }
      }
    });
    composite_ = std::move(out);
  }
  compositeVersion_ = version_;
  compositeMask_ = mask;
  compositeMaskVersion_ = maskVersion;
  return composite_;
}

// Moves to a wider representation only while the current one is too narrow. With widths 100 and
// 200, a request for 100 gets the first, 150 the second, and 300 also the second, the widest there
// is.
const Picture* Picture::BestRepresentation(int pixelWidth) const {
  if (representations_.empty()) return this;
  const Picture* best = representations_.front().get();
  for (const PicturePtr& rep : representations_)
    if (best->Width() < pixelWidth && rep->Width() > best->Width()) best = rep.get();
  return best;
}

bool Picture::SaveAsPng(const QString& path) const {
  QImageWriter writer(path, "png");
  return writer.write(Composite());
}

bool Picture::SaveAsJpeg(const QString& path, int quality) const {
  QImageWriter writer(path, "jpeg");
  writer.setQuality(quality);
  QImage flat(width_, height_, QImage::Format_RGB32);
  flat.fill(Qt::white);
  // JPEG has no transparency, so clear parts come out white. The temporary painter ends with this
  // statement, before the writer reads the image; the explicit target rectangle keeps the size
  // independent of the composite's pixel multiple.
  QPainter(&flat).drawImage(QRect(0, 0, width_, height_), Composite());
  return writer.write(flat);
}
