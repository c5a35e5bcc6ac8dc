// Blur: copies of the picture displaced in four directions, blended over it at about half
// opacity, for every distance from the radius down to 1; the fast methods do it at half or
// quarter size and scale back.
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"

namespace ImagePlayEffectsLibrary {

using ImagePlayRaster::Whole;

namespace {

struct Offset {
  int dx, dy;
};

// The four displacements of a distance, in the order they are applied.
std::array<Offset, 4> Displacements(int pattern, int n) {
  if (pattern == kBlurPatternDiagonal) return {{{-n, -n}, {-n, n}, {n, n}, {n, -n}}};
  return {{{-n, 0}, {n, 0}, {0, -n}, {0, n}}};
}

// Applies the passes in order. In each pass every pixel that the copy displaced by (dx, dy)
// covers becomes 128/255 of the pixel at (x - dx, y - dy) plus 127/255 of itself, both as they
// were before that pass; pixels it does not cover keep their value, so nothing wraps around.
//
// All passes run in one sweep down the picture, each a few rows behind the one before, so the
// rows in work stay in the cache: a pass that reads the row n below waits until the pass before
// has finished that row, and a pass that reads the row n above reads the copy it kept of that
// row before it changed it.
class PassPipeline {
 public:
  PassPipeline(QImage& image, const std::vector<Offset>& passes)
      : bits_(reinterpret_cast<QRgb*>(image.bits())),
        stride_(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
        w_(image.width()),
        h_(image.height()),
        passes_(passes),
        lag_(passes.size()),
        kept_(passes.size()),
        rowCopy_(size_t(w_)) {
    int lag = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
      if (i > 0) lag += std::max(0, -passes[i].dy);
      lag_[i] = lag;
      if (passes[i].dy > 0) kept_[i].resize(size_t(passes[i].dy + 1) * size_t(w_));
    }
  }

  void Run() {
    const int last = passes_.empty() ? 0 : lag_.back();
    for (int t = 0; t < h_ + last; ++t)
      for (size_t i = 0; i < passes_.size(); ++i) {
        const int y = t - lag_[i];
        if (y >= 0 && y < h_) Pass(i, y);
      }
  }

 private:
  QRgb* Line(int y) const { return bits_ + y * stride_; }

  void Pass(size_t i, int y) {
    const int dx = passes_[i].dx, dy = passes_[i].dy;
    QRgb* own = Line(y);
    if (dy > 0) {
      // Keep this row as the pass found it, for the row dy below.
      std::memcpy(kept_[i].data() + size_t(y % (dy + 1)) * size_t(w_), own, size_t(w_) * sizeof(QRgb));
    }
    const int x0 = std::max(0, dx), x1 = std::min(w_, w_ + dx);
    if (x0 >= x1 || y - dy < 0 || y - dy >= h_) return;
    const QRgb* other;
    if (dy == 0) {
      std::memcpy(rowCopy_.data(), own, size_t(w_) * sizeof(QRgb));
      other = rowCopy_.data();
    } else if (dy < 0) {
      other = Line(y - dy);
    } else {
      other = kept_[i].data() + size_t((y - dy) % (dy + 1)) * size_t(w_);
    }
    ImagePlayRaster::BlendHalf(own + x0, other + (x0 - dx), x1 - x0);
  }

  QRgb* bits_;
  qsizetype stride_;
  int w_, h_;
  const std::vector<Offset>& passes_;
  std::vector<int> lag_;
  std::vector<std::vector<QRgb>> kept_;
  std::vector<QRgb> rowCopy_;
};

// Up to this many distances share one sweep; beyond, the rows kept would outgrow the cache.
constexpr int kDistancesPerSweep = 8;

// The exact blur's passes: four for every distance from `steps` down to 1.
std::vector<Offset> AllPasses(int steps, int pattern) {
  std::vector<Offset> passes;
  for (int n = steps; n >= 1; --n)
    for (const Offset& offset : Displacements(pattern, n)) passes.push_back(offset);
  return passes;
}

void RunPasses(QImage& image, const std::vector<Offset>& passes) {
  const size_t perSweep = 4 * kDistancesPerSweep;
  for (size_t first = 0; first < passes.size(); first += perSweep) {
    const std::vector<Offset> sweep(passes.begin() + long(first),
                                    passes.begin() + long(std::min(passes.size(), first + perSweep)));
    PassPipeline(image, sweep).Run();
  }
}

// Displacement steps of the exact path: whole(|radius|). Passes that reach past a w x h canvas
// cover nothing, so they are left out, which keeps huge radii finite.
int Steps(double radius, int w, int h) {
  const double steps = std::floor(std::fabs(radius));  // NaN counts as no step
  return steps >= 1 ? int(std::min(steps, double(std::max(w, h)))) : 0;
}

// The exact blur without overlay or margin, done in place on a picture that is the caller's own.
PicturePtr BlurInPlace(const PicturePtr& picture, double radius, int pattern) {
  if (picture)
    RunPasses(picture->MutableImage(), AllPasses(Steps(radius, picture->Width(), picture->Height()), pattern));
  return picture;
}

// The picture drawn over white through a 0x7F mask onto `target` at (x, y).
void OverlayAtHalf(const PicturePtr& target, const PicturePtr& picture, int x, int y) {
  PicturePtr flat = GlobalModule::NewPictureSafe(picture->Width(), picture->Height(), 32);
  if (!flat) return;
  ImagePlayRaster::Draw(*flat, picture, 0, 0);
  ImagePlayRaster::BlendHalfImage(target->MutableImage(), flat->Image(), x, y);
}

PicturePtr ExactBlur(const PicturePtr& picture, const PicturePtr& canvas, double radius, int pattern, bool blendSource,
                     bool growCanvas, int margin) {
  QImage& a = canvas->MutableImage();
  const int w = a.width(), h = a.height();
  std::vector<Offset> passes = AllPasses(Steps(radius, w, h), pattern);
  // The overlay without a margin goes over the canvas as it was before the last pass (white
  // when there was none), where the picture leaves it showing.
  QImage beforeLast;
  if (blendSource && !growCanvas && !passes.empty()) {
    const Offset last = passes.back();
    passes.pop_back();
    RunPasses(a, passes);
    beforeLast = a.copy();
    RunPasses(a, {last});
  } else {
    RunPasses(a, passes);
  }
  if (blendSource && !growCanvas) {
    PicturePtr under = beforeLast.isNull() ? GlobalModule::NewPictureSafe(w, h, 32) : Picture::FromImage(beforeLast);
    beforeLast = QImage();  // the picture holds the pixels alone now, so drawing on it copies nothing
    if (!under) return nullptr;
    ImagePlayRaster::Draw(*under, picture, 0, 0);
    ImagePlayRaster::BlendHalfImage(canvas->MutableImage(), under->Image(), 0, 0);
  } else if (blendSource) {
    OverlayAtHalf(canvas, picture, margin, margin);
  }
  return canvas;
}

// The fast methods on the canvas (which they only read). Every intermediate picture is made here,
// so the inner exact blurs work on them in place.
PicturePtr FastBlur(const PicturePtr& canvas, double radius, int method, int pattern) {
  const int w = canvas->Width(), h = canvas->Height();
  const double reduced = Whole(radius - std::round(0.4 * radius));
  if (method == kBlurMethodFastest && radius > 5) {
    PicturePtr q = BlurInPlace(Resize(canvas, 25.0, kResizeMethodDraw), reduced * 0.5, pattern);
    q = BlurInPlace(Resize(q, 200.0, kResizeMethodDraw), std::max(0.4 * radius, 1.0), pattern);
    return Resize(q, w, h, kResizeModeExact);
  }
  PicturePtr q = BlurInPlace(Resize(canvas, 50.0, kResizeMethodDraw), reduced, pattern);
  PicturePtr e = Resize(q, w, h, kResizeModeExact);
  return method == kBlurMethodFast ? BlurInPlace(e, 1, pattern) : e;
}

}  // namespace

PicturePtr Blur(const PicturePtr& picture, double radius, int method, int pattern, bool blendSource, bool growCanvas) {
  if (radius == 0) return picture;
  if (!picture) return nullptr;
  const int margin = growCanvas ? Whole(3.3 * radius) : 0;
  const bool fast = (method == kBlurMethodFast || method == kBlurMethodFastest) && radius > 1;
  // The fast path only reads its canvas: an opaque picture without margin serves as it is.
  const bool plain = !picture->HasAlphaChannel() && !picture->HasMask() && !picture->IsImageSet();
  PicturePtr canvas = fast && plain && margin == 0 ? picture
                                                   : GlobalModule::NewPictureSafe(picture->Width() + 2 * margin,
                                                                                  picture->Height() + 2 * margin, 32);
  if (!canvas) return nullptr;
  if (canvas != picture) ImagePlayRaster::Draw(*canvas, picture, margin, margin);

  if (fast) {
    PicturePtr blurred = FastBlur(canvas, radius, method, pattern);
    if (blurred && blendSource) OverlayAtHalf(blurred, picture, margin, margin);
    return blurred;
  }
  return ExactBlur(picture, canvas, radius, pattern, blendSource, growCanvas, margin);
}

}  // namespace ImagePlayEffectsLibrary
