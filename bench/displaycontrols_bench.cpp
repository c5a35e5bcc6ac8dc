// The display's pictures made on a player action or a track change, each measured beside Qt's own
// smooth scaling (QImage::scaled, Qt::SmoothTransformation) of the same picture to the same size
// in the same run. The counter "x_qt_smooth" is the time divided by that reference:
// - the volume bezel with its level bar (GetBezel(6, 0.5)) against scaling the volume glyph to
//   the bezel's 578 x 578;
// - the track view's artwork (RenderArt) of a 1000 x 1000 cover to 600 pixels wide, band
//   included, against scaling the cover to 600 x 600.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <vector>

#include "controls/ArtRendering.h"
#include "controls/BezelManager.h"
#include "core/BundlePictures.h"
#include "platform/Bundle.h"
#include "support/PhotoPicture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds Qt takes to scale the image smoothly to w x h: the median of several runs.
double QtSmoothSeconds(const QImage& image, int w, int h) {
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(300);
  while (runs.size() < 7 || (Clock::now() < until && runs.size() < 200)) {
    const auto start = Clock::now();
    QImage scaled = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

template <typename Make>
void Measure(benchmark::State& state, double reference, Make make) {
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    PicturePtr result = make();
    benchmark::DoNotOptimize(result.get());
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["qt_smooth_ms"] = reference * 1e3;
  state.counters["x_qt_smooth"] = total / double(state.iterations()) / reference;
}

void UseTheBuildsBundle() {
  Bundle::SetResourcesFolderOverride(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../Varnolite/Resources"));
}

void BM_GetBezelVolumeWithLevel(benchmark::State& state) {
  UseTheBuildsBundle();
  const double reference =
      QtSmoothSeconds(_x_ControlVolume::ControlVolume()->Image(), BezelManager::kSize, BezelManager::kSize);
  Measure(state, reference, [] { return BezelManager::GetBezel(6, 0.5); });
}

void BM_RenderArt_1000To600(benchmark::State& state) {
  const PicturePtr cover = PhotoPicture(1000);
  const double reference = QtSmoothSeconds(cover->Image(), 600, 600);
  PicturePtr layer;  // kept between renderings, as the track view keeps it
  Measure(state, reference, [&] { return ArtRendering::RenderArt(cover, 600, layer, Color::Rgb(0, 0, 0)); });
}

}  // namespace

BENCHMARK(BM_GetBezelVolumeWithLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderArt_1000To600)->Unit(benchmark::kMillisecond);
