// The picture effects that painters run per frame or per list row, each measured beside Qt's own
// smooth scaling (QImage::scaled to half size, Qt::SmoothTransformation) of the same picture,
// alternating with it in every iteration. The counter "x_qt_smooth" is the effect's median time
// divided by that reference's (Qt scaling on all cores, as it does by default),
// "x_qt_smooth_1thread" divided by the same scaling on one thread; the blur and the resize aim to
// stay within 2. The blur also reports its floor: the steps it cannot skip, measured alike.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "platform/Graphics.h"
#include "support/BenchTiming.h"
#include "support/PhotoPicture.h"

namespace {

// Pictures of a few megabytes come and go in every iteration. Left to itself the allocator hands
// such blocks back to the system and maps them afresh, and the page faults that follow (costly on
// a virtual machine) would be timed as work, more for one step than another as the order of the
// frees decides. Keeping freed memory lets every step run on memory already mapped.
const bool kSteadyHeap = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  return true;
}();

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

// Qt scaling the picture smoothly to half size. Qt spreads large scalings over its thread pool;
// `oneThread` holds the pool to one thread, for comparison with effects that use one core.
void QtSmoothHalf(const QImage& image, bool oneThread) {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = pool->maxThreadCount();
  if (oneThread) pool->setMaxThreadCount(1);
  QImage half = image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  benchmark::DoNotOptimize(half.constBits());
  if (oneThread) pool->setMaxThreadCount(threads);
}

// One step of the work an effect cannot skip, fed the previous step's result (the picture first).
struct FloorStep {
  const char* name;
  std::function<PicturePtr(const PicturePtr&)> run;
};

// Runs `effect` as the benchmark's body, and in every iteration beside it the reference (Qt's
// smooth half-scaling, on all cores and on one) and the effect's floor steps, so load on the
// machine falls on all of them alike. The reported time is the effect's; the ratios are of medians.
template <typename Effect>
void Measure(benchmark::State& state, const PicturePtr& picture, Effect effect,
             const std::vector<FloorStep>& floor = {}) {
  const QImage image = picture->Image();
  std::vector<double> own, qt, qtOne;
  std::vector<std::vector<double>> steps(floor.size());
  for (auto _ : state) {
    const double seconds = SecondsOf([&] { benchmark::DoNotOptimize(effect(picture).get()); });
    state.SetIterationTime(seconds);
    own.push_back(seconds);
    qt.push_back(SecondsOf([&] { QtSmoothHalf(image, false); }));
    qtOne.push_back(SecondsOf([&] { QtSmoothHalf(image, true); }));
    PicturePtr carried = picture;
    for (size_t i = 0; i < floor.size(); ++i) steps[i].push_back(SecondsOf([&] { carried = floor[i].run(carried); }));
  }
  const double each = Median(own), reference = Median(qt), oneThread = Median(qtOne);
  state.counters["qt_smooth_ms"] = reference * 1e3;
  state.counters["x_qt_smooth"] = each / reference;
  state.counters["x_qt_smooth_1thread"] = each / oneThread;
  if (floor.empty()) return;
  double floorSeconds = 0;
  for (size_t i = 0; i < floor.size(); ++i) {
    const double step = Median(steps[i]);
    state.counters[std::string("floor_ms_") + floor[i].name] = step * 1e3;
    floorSeconds += step;
  }
  state.counters["floor_ms"] = floorSeconds * 1e3;
  state.counters["x_floor"] = each / floorSeconds;
  state.counters["floor_x_qt_smooth_1thread"] = floorSeconds / oneThread;
}

void BM_QtSmoothScaleHalf_1000(benchmark::State& state) {
  const QImage image = PhotoPicture(1000)->Image();
  for (auto _ : state) {
    QImage half = image.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(half.constBits());
  }
}

// The fast blur must reduce the picture to half size and enlarge it back with the framework's
// smooth scaling, and then make one full-size pass at distance 1; only the blur at half size
// between them is its own. Those three steps are its floor ("x_floor": how close it comes).
void BM_BlurFastRadius8_1000(benchmark::State& state) {
  using namespace ImagePlayEffectsLibrary;
  const std::vector<FloorStep> floor = {
      {"reduce", [](const PicturePtr& p) { return Resize(p, 50.0, kResizeMethodDraw); }},
      {"enlarge", [](const PicturePtr& q) { return Resize(q, 1000, 1000, kResizeModeExact); }},
      {"last_pass", [](const PicturePtr& e) { return Blur(e, 1, kBlurMethodExact); }},
  };
  Measure(
      state, PhotoPicture(1000), [](const PicturePtr& p) { return Blur(p, 8, kBlurMethodFast); }, floor);
}

void BM_ResizeAverage50_1000(benchmark::State& state) {
  using namespace ImagePlayEffectsLibrary;
  Measure(state, PhotoPicture(1000), [](const PicturePtr& p) { return Resize(p, 50.0, kResizeMethodAverage); });
}

void BM_RotateMethod2At30_1000(benchmark::State& state) {
  using namespace ImagePlayEffectsLibrary;
  Measure(state, PhotoPicture(1000), [](const PicturePtr& p) { return Rotate(p, 30, Color::Rgb(0, 0, 0), 2); });
}

void BM_ShadowDeepKnob_300(benchmark::State& state) {
  using namespace ImagePlayEffectsLibrary;
  // The slider's arguments for a knob this size: radius 4, straight down by 2 per cent.
  Measure(state, Knob(300), [](const PicturePtr& p) { return ShadowDeep(p, 4, 0, 2, 0, 0, Color::Rgb(0, 0, 0)); });
}

}  // namespace

BENCHMARK(BM_QtSmoothScaleHalf_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurFastRadius8_1000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ResizeAverage50_1000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RotateMethod2At30_1000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ShadowDeepKnob_300)->Unit(benchmark::kMillisecond)->UseManualTime();
