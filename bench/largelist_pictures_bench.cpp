// The list's cached button pictures made anew, as on every change of the icon size outside a live
// resize, at icon sizes 24, 48 and 96 points and pixel multiples 1 and 2. Goal: under 10 ms each.
// The reference, timed beside it in every iteration: Qt's smooth scaling of a 256 x 256 picture to
// 96 x 96 (one of the steps a row icon takes); "x_qt_scale" is the ratio of the medians.
#include <benchmark/benchmark.h>

#include <QImage>
#include <vector>

#include "controls/LargeList.h"
#include "platform/Bundle.h"
#include "support/BenchTiming.h"
#include "support/PhotoPicture.h"

namespace {

void BM_DrawCheckCaches(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  const int size = int(state.range(0) * state.range(1));
  const QImage reference = PhotoPicture(256)->Image();
  LargeList list;
  list.OpenControl();
  list.DrawCheckCaches(size);  // the bundle artwork is loaded once for the program, not per rebuild
  std::vector<double> own, qt;
  for (auto _ : state) {
    list.lastCacheIconSize = 0;
    own.push_back(SecondsOf([&] { list.DrawCheckCaches(size); }));
    state.SetIterationTime(own.back());
    qt.push_back(SecondsOf([&] {
      QImage scaled = reference.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      benchmark::DoNotOptimize(scaled.constBits());
    }));
  }
  state.counters["qt_scale_ms"] = Median(qt) * 1e3;
  state.counters["x_qt_scale"] = Median(own) / Median(qt);
  state.counters["pixels"] = size;
}
BENCHMARK(BM_DrawCheckCaches)
    ->ArgNames({"points", "multiple"})
    ->ArgsProduct({{24, 48, 96}, {1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
