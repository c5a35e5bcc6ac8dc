#include "core/ImagePlayEnlarge.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ImagePlayRaster {

namespace {

// Where a result pixel's centre falls between two source pixels along one side: the two and the
// weight of the second in 1/256.
struct Tap {
  int first, second, weight;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  const double scale = double(from) / to;
  for (int i = 0; i < to; ++i) {
    const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(from - 1));
    const int first = int(at);
    taps[size_t(i)] = {first, std::min(first + 1, from - 1), int(std::lround((at - first) * 256))};
  }
  return taps;
}

// (a * (256 - f) + b * f) / 256 in each of the three colour bytes, two of them at a time; alpha
// stays opaque.
inline QRgb Mix(QRgb a, QRgb b, int f) {
  const quint32 g = 256 - quint32(f);
  const quint32 rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * quint32(f)) >> 8;
  const quint32 gg = ((a & 0x0000FF00u) * g + (b & 0x0000FF00u) * quint32(f)) >> 8;
  return 0xFF000000u | (rb & 0x00FF00FFu) | (gg & 0x0000FF00u);
}

#ifdef __SSE2__
// Mix() of four pixels at once, with the weights of the first two (each four times over, once per
// byte) in `wbLo` and of the last two in `wbHi`: the same arithmetic, so results never depend on
// whether SSE2 is there (it is on every x86-64 processor).
inline __m128i Mix4(__m128i pa, __m128i pb, __m128i wbLo, __m128i wbHi) {
  const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
  // Each channel as 16 bits: 255 * 256 at most, so the weighted sum never overflows.
  const __m128i lo =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), _mm_sub_epi16(whole, wbLo)),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wbLo)),
                     8);
  const __m128i hi =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), _mm_sub_epi16(whole, wbHi)),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wbHi)),
                     8);
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
}
inline __m128i Load(const QRgb* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

// out[i] = Mix(a[i], b[i], f) for a whole row.
void MixRows(QRgb* out, const QRgb* a, const QRgb* b, int f, int count) {
  int i = 0;
#ifdef __SSE2__
  const __m128i wb = _mm_set1_epi16(short(f));
  for (; i + 4 <= count; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Mix4(Load(a + i), Load(b + i), wb, wb));
#endif
  for (; i < count; ++i) out[i] = Mix(a[i], b[i], f);
}

// out[i] = Mix(a[i], b[i], weight of pixel i); `weights` holds each weight four times over.
void MixRows(QRgb* out, const QRgb* a, const QRgb* b, const quint16* weights, int count) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= count; i += 4) {
    const __m128i wbLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i));
    const __m128i wbHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Mix4(Load(a + i), Load(b + i), wbLo, wbHi));
  }
#endif
  for (; i < count; ++i) out[i] = Mix(a[i], b[i], weights[4 * i]);
}

}  // namespace

PicturePtr Enlarged(const PicturePtr& src, int w, int h) {
  if (!src || src->IsImageSet() || src->HasAlphaChannel() || src->HasMask()) return nullptr;
  const int sw = src->Width(), sh = src->Height();
  if (sw < 1 || sh < 1 || w < sw || h < sh) return nullptr;
  PicturePtr result = Picture::Create(w, h);
  if (!result) return nullptr;
  const std::vector<Tap> across = Taps(sw, w), down = Taps(sh, h);
  const QImage& s = src->Image();
  QImage& r = result->MutableImage();

  // Source rows stretched to the full width, each once: every one serves two or more result rows,
  // which then only mix two stretched rows pixel for pixel. Stretching gathers each result pixel's
  // two source pixels first, so that the mixing runs several pixels at a time too.
  std::vector<quint16> across4(size_t(w) * 4);
  for (int x = 0; x < w; ++x) std::fill_n(across4.begin() + 4 * x, 4, quint16(across[size_t(x)].weight));
  std::vector<QRgb> left(static_cast<size_t>(w)), right(static_cast<size_t>(w));
  struct Stretched {
    int row = -1;
    std::vector<QRgb> pixels;
  } lines[2];
  for (Stretched& line : lines) line.pixels.resize(size_t(w));
  auto stretched = [&](int sy, int keep) -> const QRgb* {
    for (Stretched& line : lines)
      if (line.row == sy) return line.pixels.data();
    Stretched& line = lines[0].row == keep ? lines[1] : lines[0];
    const QRgb* from = reinterpret_cast<const QRgb*>(s.constScanLine(sy));
    for (int x = 0; x < w; ++x) {
      left[size_t(x)] = from[across[size_t(x)].first];
      right[size_t(x)] = from[across[size_t(x)].second];
    }
    MixRows(line.pixels.data(), left.data(), right.data(), across4.data(), w);
    line.row = sy;
    return line.pixels.data();
  };
  for (int y = 0; y < h; ++y) {
    const Tap& v = down[size_t(y)];
    const QRgb* top = stretched(v.first, v.second);
    const QRgb* bottom = stretched(v.second, v.first);
    MixRows(reinterpret_cast<QRgb*>(r.scanLine(y)), top, bottom, v.weight, w);
  }
  return result;
}

}  // namespace ImagePlayRaster
