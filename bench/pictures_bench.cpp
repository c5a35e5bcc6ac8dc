// The picture effects that painters run per frame or per list row, each measured beside Qt's own
// smooth scaling (QImage::scaled to half size, Qt::SmoothTransformation) of the same picture in
// the same run. The counter "x_qt_smooth" is the effect's time divided by that reference (Qt
// scaling on all cores, as it does by default), "x_qt_smooth_1thread" divided by the same scaling
// on one thread; the blur and the resize aim to stay within 2.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "platform/Graphics.h"
#include "support/PhotoPicture.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace ImagePlayEffectsLibrary;

// The slider's knob: a square with a round mask, as the drop shadow is given it.
PicturePtr Knob(int side) {
  PicturePtr p = PhotoPicture(side);
  PicturePtr mask = p->Mask();
  mask->MutableImage().fill(Qt::white);
  Graphics& g = mask->Surface();
  g.SetForeColor(Color::Rgb(0, 0, 0));
  g.FillOval(2, 2, side - 4, side - 4);
  g.End();
  return p;
}

// Seconds that Qt takes to scale the picture smoothly to half size: the median of several runs,
// measured once per picture size. Qt spreads large scalings over its thread pool; `oneThread`
// measures it with the pool held to one thread, for comparison with effects that use one core.
double QtSmoothSeconds(const PicturePtr& picture, bool oneThread) {
  static std::map<std::pair<int, bool>, double> measured;
  const std::pair<int, bool> key{picture->Width() * 100000 + picture->Height(), oneThread};
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = pool->maxThreadCount();
  if (oneThread) pool->setMaxThreadCount(1);
  const QImage image = picture->Image();
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(300);
  while (runs.size() < 7 || (Clock::now() < until && runs.size() < 200)) {
    const auto start = Clock::now();
    QImage half = image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(half.constBits());
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  pool->setMaxThreadCount(threads);
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return measured[key] = runs[runs.size() / 2];
}

// Runs `effect` as the benchmark's body and reports its time against the reference.
template <typename Effect>
void Measure(benchmark::State& state, const PicturePtr& picture, Effect effect) {
  const double reference = QtSmoothSeconds(picture, false);
  const double oneThread = QtSmoothSeconds(picture, true);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    PicturePtr result = effect(picture);
    benchmark::DoNotOptimize(result.get());
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double each = total / double(state.iterations());
  state.counters["qt_smooth_ms"] = reference * 1e3;
  state.counters["x_qt_smooth"] = each / reference;
  state.counters["x_qt_smooth_1thread"] = each / oneThread;
}

void BM_QtSmoothScaleHalf_1000(benchmark::State& state) {
  const QImage image = PhotoPicture(1000)->Image();
  for (auto _ : state) {
    QImage half = image.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(half.constBits());
  }
}

void BM_BlurFastRadius8_1000(benchmark::State& state) {
  Measure(state, PhotoPicture(1000), [](const PicturePtr& p) { return Blur(p, 8, kBlurMethodFast); });
}

void BM_ResizeAverage50_1000(benchmark::State& state) {
  Measure(state, PhotoPicture(1000), [](const PicturePtr& p) { return Resize(p, 50.0, kResizeMethodAverage); });
}

void BM_RotateMethod2At30_1000(benchmark::State& state) {
  Measure(state, PhotoPicture(1000), [](const PicturePtr& p) { return Rotate(p, 30, Color::Rgb(0, 0, 0), 2); });
}

void BM_ShadowDeepKnob_300(benchmark::State& state) {
  // The slider's arguments for a knob this size: radius 4, straight down by 2 per cent.
  Measure(state, Knob(300), [](const PicturePtr& p) { return ShadowDeep(p, 4, 0, 2, 0, 0, Color::Rgb(0, 0, 0)); });
}

}  // namespace

BENCHMARK(BM_QtSmoothScaleHalf_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurFastRadius8_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeAverage50_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateMethod2At30_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowDeepKnob_300)->Unit(benchmark::kMillisecond);
