#include "core/ImagePlayRaster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/PixelReserve.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ImagePlayRaster {

namespace {

// Far past the largest picture, yet small enough that sums and doubles of it stay in an int.
constexpr double kWholeLimit = double(1 << 24);

// A non-premultiplied colour `s` with opacity `sa` over an opaque pixel.
inline QRgb OverOpaque(QRgb s, int sa, QRgb d) {
  if (sa >= 255) return s | 0xFF000000u;
  if (sa <= 0) return d;
  const quint32 inv = 255 - sa;
  // Red and blue in one word, green in another: each lane stays below 65536.
  quint32 rb = (s & 0x00FF00FFu) * quint32(sa) + (d & 0x00FF00FFu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  quint32 g = ((s >> 8) & 0xFFu) * quint32(sa) + ((d >> 8) & 0xFFu) * inv + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return 0xFF000000u | rb | (g << 8);
}

// A non-premultiplied colour `s` with opacity `sa` over a non-premultiplied pixel with alpha.
inline QRgb OverAlpha(QRgb s, int sa, QRgb d) {
  const int da = qAlpha(d);
  if (sa >= 255 || da == 0) return (s & 0x00FFFFFFu) | (quint32(qMax(sa, 0)) << 24);
  if (sa <= 0) return d;
  const int kd = Div255(da * (255 - sa));  // what shows of the destination
  const int oa = sa + kd;
  auto channel = [&](int sc, int dc) { return (sc * sa + dc * kd + oa / 2) / oa; };
  return qRgba(channel(qRed(s), qRed(d)), channel(qGreen(s), qGreen(d)), channel(qBlue(s), qBlue(d)), oa);
}

// A premultiplied colour over an opaque pixel.
inline QRgb PremulOverOpaque(QRgb sp, QRgb d) {
  const int sa = qAlpha(sp);
  if (sa >= 255) return sp | 0xFF000000u;
  if (sa == 0) return d;
  const int inv = 255 - sa;
  return qRgb(qMin(255, qRed(sp) + Div255(qRed(d) * inv)), qMin(255, qGreen(sp) + Div255(qGreen(d) * inv)),
              qMin(255, qBlue(sp) + Div255(qBlue(d) * inv)));
}

// A premultiplied colour over a non-premultiplied pixel with alpha; the result is not premultiplied.
inline QRgb PremulOverAlpha(QRgb sp, QRgb d) {
  const int sa = qAlpha(sp);
  if (sa == 0) return d;
  if (sa >= 255 || qAlpha(d) == 0) return qUnpremultiply(sp);
  const int kd = Div255(qAlpha(d) * (255 - sa));
  const int oa = sa + kd;
  auto channel = [&](int spc, int dc) { return qMin(255, ((spc * 255 + dc * kd) + oa / 2) / oa); };
  return qRgba(channel(qRed(sp), qRed(d)), channel(qGreen(sp), qGreen(d)), channel(qBlue(sp), qBlue(d)), oa);
}

// Reading rows must not detach an image that shares its pixels (a mask, a cached composite), so
// the two are kept apart by name.
inline const QRgb* ReadRow(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }
inline QRgb* WriteRow(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

}  // namespace

int Whole(double value) {
  if (std::isnan(value)) return 0;
  if (value > kWholeLimit) return int(kWholeLimit);
  if (value < -kWholeLimit) return -int(kWholeLimit);
  return static_cast<int>(value);
}

void Draw(Picture& dst, const PicturePtr& src, int x, int y) {
  if (!src) return;
  if (src->IsImageSet()) {
    const QRect whole(0, 0, src->Width(), src->Height());
    DrawScaled(dst, src, whole.translated(x, y), whole, true);
    return;
  }
  const QRect area = QRect(x, y, src->Width(), src->Height()) & QRect(0, 0, dst.Width(), dst.Height());
  if (area.isEmpty()) return;
  // Shared copies, so that drawing a picture onto itself reads the pixels as they were.
  const QImage s = src->Image();
  const QImage mask = (!src->HasAlphaChannel() && src->HasMask()) ? src->Mask()->Image() : QImage();
  const bool srcAlpha = src->HasAlphaChannel();
  const bool dstAlpha = dst.HasAlphaChannel();
  QImage& d = dst.MutableImage();
  const int sx = area.x() - x, n = area.width();
  for (int row = area.top(); row <= area.bottom(); ++row) {
    const QRgb* sp = ReadRow(s, row - y) + sx;
    QRgb* dp = WriteRow(d, row) + area.x();
    if (!srcAlpha && mask.isNull()) {
      std::memcpy(dp, sp, size_t(n) * sizeof(QRgb));
      continue;
    }
    const QRgb* mp = mask.isNull() ? nullptr : ReadRow(mask, row - y) + sx;
    for (int i = 0; i < n; ++i) {
      const int sa = mp ? MaskOpacity(mp[i]) : qAlpha(sp[i]);
      dp[i] = dstAlpha ? OverAlpha(sp[i], sa, dp[i]) : OverOpaque(sp[i], sa, dp[i]);
    }
  }
}

void DrawImage(Picture& dst, const QImage& image, int x, int y) { DrawImage(dst, image, image.rect(), x, y); }

void DrawImage(Picture& dst, const QImage& picture, const QRect& part, int x, int y) {
  const bool ready =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage image = ready ? picture
                             : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                 : QImage::Format_RGB32);
  const QRect from = part & image.rect();
  const QRect area = QRect(x, y, from.width(), from.height()) & QRect(0, 0, dst.Width(), dst.Height());
  if (area.isEmpty()) return;
  const bool opaque = image.format() == QImage::Format_RGB32;
  const bool dstAlpha = dst.HasAlphaChannel();
  QImage& d = dst.MutableImage();
  const int sx = from.x() + area.x() - x, n = area.width();
  for (int row = area.top(); row <= area.bottom(); ++row) {
    const QRgb* sp = ReadRow(image, from.y() + row - y) + sx;
    QRgb* dp = WriteRow(d, row) + area.x();
    if (opaque) {
      std::memcpy(dp, sp, size_t(n) * sizeof(QRgb));
    } else if (dstAlpha) {
      for (int i = 0; i < n; ++i) dp[i] = PremulOverAlpha(sp[i], dp[i]);
    } else {
      for (int i = 0; i < n; ++i) dp[i] = PremulOverOpaque(sp[i], dp[i]);
    }
  }
}

namespace {

// The representation of `src` to draw at `destWidth` pixels, its image as it shows, and `source`
// in that image's pixels.
QImage ShowingImage(const PicturePtr& src, int destWidth, QRect& source) {
  const Picture* rep = src->BestRepresentation(destWidth);
  if (rep != src.get() && src->Width() > 0 && src->Height() > 0) {
    // Rectangles of an image set are in points; its representations count pixels.
    const double fx = double(rep->Width()) / src->Width(), fy = double(rep->Height()) / src->Height();
    source = QRect(qRound(source.x() * fx), qRound(source.y() * fy), qMax(1, qRound(source.width() * fx)),
                   qMax(1, qRound(source.height() * fy)));
  }
  // A picture without transparency scales as it is; any other as it shows (premultiplied).
  return (!rep->HasAlphaChannel() && !rep->HasMask()) ? rep->Image() : rep->Composite();
}

QImage ScaledPart(const QImage& image, const QRect& from, const QSize& size, bool smooth) {
  QImage part = from == image.rect() ? image : image.copy(from);
  if (part.size() != size)
    part = part.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  return part;
}

}  // namespace

QImage Scaled(const PicturePtr& src, const QRect& source, const QSize& size, bool smooth) {
  if (!src || size.isEmpty() || source.isEmpty()) return QImage();
  QRect from = source;
  const QImage image = ShowingImage(src, size.width(), from);
  return ScaledPart(image, from & image.rect(), size, smooth);
}

QImage StretchedRows(const PicturePtr& src, const std::vector<int>& rows, int width, bool smooth) {
  if (!src || src->IsImageSet() || rows.empty() || width <= 0) return QImage();
  QRect whole(0, 0, src->Width(), src->Height());
  const QImage image = ShowingImage(src, width, whole);
  for (int row : rows) {
    if (row < 0 || row >= image.height()) return QImage();
  }
  // Both working pictures from the pixel reserve while a transition draws (Blur makes one of these
  // every few frames): fresh pages would cost that frame a few milliseconds a megabyte.
  QImage out = PixelReserve::NewImage(width, int(rows.size()), image.format());
  // The rows in blocks through one picture of a block's rows: a third of a full-screen face's rows
  // taken at once would be a picture of ten megabytes made anew at every call, and the framework
  // scales a block of this many rows several times faster per row than a few rows at a time.
  constexpr int kRowsAtOnce = 128;
  QImage picked = PixelReserve::NewImage(image.width(), std::min(kRowsAtOnce, int(rows.size())), image.format());
  if (out.isNull() || picked.isNull()) return QImage();
  const size_t bytes = size_t(image.width()) * sizeof(QRgb);
  for (int first = 0; first < int(rows.size()); first += kRowsAtOnce) {
    const int count = std::min(kRowsAtOnce, int(rows.size()) - first);
    for (int j = 0; j < count; ++j)
      std::memcpy(picked.scanLine(j), image.constScanLine(rows[size_t(first + j)]), bytes);
    // The block's rows as a picture of its own size, read where they lie (the last block is short).
    const QImage block(picked.constBits(), picked.width(), count, picked.bytesPerLine(), picked.format());
    // Kept at their number of rows, the framework's interpolation takes each row from itself alone.
    const QImage stretched = ScaledPart(block, block.rect(), QSize(width, count), smooth);
    for (int j = 0; j < count; ++j)
      std::memcpy(out.scanLine(first + j), stretched.constScanLine(j), size_t(width) * sizeof(QRgb));
  }
  return out;
}

void DrawScaled(Picture& dst, const PicturePtr& src, const QRect& dest, const QRect& source, bool smooth) {
  if (!src || dest.width() <= 0 || dest.height() <= 0 || source.width() <= 0 || source.height() <= 0) return;
  QRect from = source;
  const QImage image = ShowingImage(src, dest.width(), from);
  if (QRect(0, 0, dst.Width(), dst.Height()).contains(dest) && image.rect().contains(from)) {
    DrawImage(dst, ScaledPart(image, from, dest.size(), smooth), dest.x(), dest.y());
    return;
  }
  // Partly outside the target: the painter clips without making the whole scaled picture.
  QImage& d = dst.MutableImage();
  QPainter painter(&d);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter.drawImage(QRectF(dest), image, QRectF(from));
}

PicturePtr ScaledPicture(const PicturePtr& src, int w, int h, bool smooth, bool alpha) {
  if (!src) return nullptr;
  if (w < 1 || h < 1 || w > Picture::kMaxSide || h > Picture::kMaxSide || qint64(w) * h > Picture::kMaxPixels)
    return nullptr;
  QImage scaled = Scaled(src, QRect(0, 0, src->Width(), src->Height()), QSize(w, h), smooth);
  if (scaled.isNull() || scaled.size() != QSize(w, h)) return nullptr;
  // The scaled image becomes the new picture's pixels, saving a second full-size picture and copy.
  if (alpha) return Picture::FromImage(scaled.convertToFormat(QImage::Format_ARGB32));
  if (scaled.format() == QImage::Format_RGB32) return Picture::FromImage(scaled);
  PicturePtr result = Picture::Create(w, h);
  if (result) DrawImage(*result, scaled, 0, 0);
  return result;
}

void FillRect(Picture& dst, const QRect& rect, Color color) {
  const QRect area = rect & QRect(0, 0, dst.Width(), dst.Height());
  if (area.isEmpty()) return;
  const bool dstAlpha = dst.HasAlphaChannel();
  QImage& d = dst.MutableImage();
  const int n = area.width();
  if (color.IsOpaque() || dstAlpha) {
    const QRgb value = dstAlpha ? color.ToQRgb() : qRgb(color.red, color.green, color.blue);
    for (int row = area.top(); row <= area.bottom(); ++row) {
      QRgb* dp = WriteRow(d, row) + area.x();
      std::fill(dp, dp + n, value);
    }
    return;
  }
  const QRgb value = qRgb(color.red, color.green, color.blue);
  const int sa = 255 - color.transparency;
  for (int row = area.top(); row <= area.bottom(); ++row) {
    QRgb* dp = WriteRow(d, row) + area.x();
    for (int i = 0; i < n; ++i) dp[i] = OverOpaque(value, sa, dp[i]);
  }
}

void Fill(Picture& dst, Color color) { FillRect(dst, QRect(0, 0, dst.Width(), dst.Height()), color); }

namespace {

// The blend of the last few pixels, and of all of them where no vector unit helps: red and blue
// in one word, alpha and green in another.
void BlendHalfScalar(QRgb* __restrict own, const QRgb* __restrict other, int count) {
  for (int i = 0; i < count; ++i) {
    const quint32 a = other[i], b = own[i];
    quint32 rb = (a & 0x00FF00FFu) * 128 + (b & 0x00FF00FFu) * 127 + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    quint32 ag = ((a >> 8) & 0x00FF00FFu) * 128 + ((b >> 8) & 0x00FF00FFu) * 127 + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    own[i] = rb | (ag << 8);
  }
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes. Sums reach 255 * 255, beyond a signed lane, so only
// wrap-free adds and logical shifts follow the multiplies.
void BlendHalfSse2(QRgb* __restrict own, const QRgb* __restrict other, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wOther = _mm_set1_epi16(128), wOwn = _mm_set1_epi16(127), half = _mm_set1_epi16(128);
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, half);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(own + i));
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wOther),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wOwn));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wOther),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wOwn));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(own + i), _mm_packus_epi16(div255(lo), div255(hi)));
  }
  BlendHalfScalar(own + i, other + i, count - i);
}

// The same, eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) void BlendHalfAvx2(QRgb* __restrict own, const QRgb* __restrict other, int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i wOther = _mm256_set1_epi16(128), wOwn = _mm256_set1_epi16(127), half = _mm256_set1_epi16(128);
  auto div255 = [&](__m256i v) __attribute__((target("avx2"))) {
    v = _mm256_add_epi16(v, half);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
  };
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(other + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(own + i));
    // Unpacking and packing both work within 128-bit halves, so the pixel order comes back intact.
    const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wOther),
                                        _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wOwn));
    const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wOther),
                                        _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wOwn));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(own + i), _mm256_packus_epi16(div255(lo), div255(hi)));
  }
  BlendHalfSse2(own + i, other + i, count - i);
}
#endif

using BlendFunction = void (*)(QRgb* __restrict, const QRgb* __restrict, int);

BlendFunction ChooseBlend() {
#if defined(__SSE2__)
  return __builtin_cpu_supports("avx2") ? BlendHalfAvx2 : BlendHalfSse2;
#else
  return BlendHalfScalar;
#endif
}

}  // namespace

void BlendHalf(QRgb* __restrict own, const QRgb* __restrict other, int count) {
  static const BlendFunction blend = ChooseBlend();
  blend(own, other, count);
}

void BlendHalfImage(QImage& dst, const QImage& src, int dx, int dy) {
  const QRect area = QRect(dx, dy, src.width(), src.height()) & dst.rect();
  if (area.isEmpty()) return;
  for (int row = area.top(); row <= area.bottom(); ++row)
    BlendHalf(WriteRow(dst, row) + area.x(), ReadRow(src, row - dy) + (area.x() - dx), area.width());
}

}  // namespace ImagePlayRaster
