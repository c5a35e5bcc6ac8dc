// What a repaint of the now-playing display costs, each measured beside a floor taken in the same
// run: drawing the already scaled artwork alone into the same 1920 x 1080 surface (one picture
// draw, which every paint of the view contains). The counter "x_floor" is the paint's time over
// that floor; "ms" is the paint's own time (the goal: full quality within 8 ms on one core, the
// live-resize mode within 4 ms).
// - the track view, 1920 x 1080, 1000 x 1000 artwork and four lines, at full quality (the view
//   unchanged since the last paint, as between two track changes);
// - the same during a live resize (FastResize, the size changing by a few points every paint);
// - the star row at 118 x 24 and at four times that, beside drawing its buffer alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "controls/RateControl.h"
#include "controls/TrackInfoDisplay.h"
#include "core/ColorScheme.h"
#include "core/ImagePlayRaster.h"
#include "platform/Bundle.h"
#include "platform/Graphics.h"
#include "support/PhotoPicture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds `run` takes: the median of several runs.
double MedianSeconds(const std::function<void()>& run) {
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(300);
  while (runs.size() < 7 || (Clock::now() < until && runs.size() < 200)) {
    const auto start = Clock::now();
    run();
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

void UseTheBuildsBundle() {
  Bundle::SetResourcesFolderOverride(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../Varnolite/Resources"));
}

// A widget's paint surface stand-in: a screen-format image with a painter over it.
struct Surface {
  QImage image;
  QPainter painter;
  Surface(int w, int h) : image(w, h, QImage::Format_ARGB32_Premultiplied) { painter.begin(&image); }
};

void Report(benchmark::State& state, double total, double floor) {
  const double mean = total / double(state.iterations());
  state.counters["ms"] = mean * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = mean / floor;
}

// The floor: the artwork scaled once to the size the view draws it, then drawn alone.
double ArtFloor(const PicturePtr& cover, int w, int h) {
  const PicturePtr scaled = ImagePlayRaster::ScaledPicture(cover, h * 4 / 5, h, /*smooth=*/true);
  Surface s(w, h);
  Graphics g(&s.painter, w, h);
  return MedianSeconds([&] { g.DrawPicture(scaled, w - scaled->Width(), 0); });
}

void FillView(TrackInfoDisplay& view, const PicturePtr& cover) {
  view.OpenControl();
  view.SetText(0, QStringLiteral("Blue Horizon Over The Quiet Harbour"));
  view.SetText(1, QStringLiteral("The Lighthouse Keepers"));
  view.SetText(2, QStringLiteral("Songs For Long Evenings"));
  view.SetText(3, QStringLiteral("2009"));
  view.SetImage(cover);
}

void BM_TrackViewPaint(benchmark::State& state) {
  UseTheBuildsBundle();
  const bool fast = state.range(0) != 0;
  const int W = 1920, H = 1080;
  const PicturePtr cover = PhotoPicture(1000);
  const double floor = ArtFloor(cover, W, H);
  TrackInfoDisplay view;
  view.resize(W, H);
  FillView(view, cover);
  Surface s(W + 8, H + 8);
  {  // the first paint renders the artwork and the lines; the paints measured reuse them
    Graphics g(&s.painter, W, H);
    view.Draw(g, -1, -1, -1, -1);
  }
  view.SetFastResize(fast);
  double total = 0;
  int step = 0;
  for (auto _ : state) {
    // A live resize moves the size a little every paint.
    const int grow = fast ? (step++ % 8) : 0;
    Graphics g(&s.painter, W + grow, H + grow);
    const auto start = Clock::now();
    view.Draw(g, -1, -1, -1, -1);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  Report(state, total, floor);
}

void BM_RatingPaint(benchmark::State& state) {
  UseTheBuildsBundle();
  const int scale = int(state.range(0)), w = 118 * scale, h = 24 * scale;
  RateControl rating;
  rating.OpenControl();
  rating.Rating = 70;
  Surface s(w, h);
  Graphics g(&s.painter, w, h);
  rating.Draw(g, -1, -1, -1, -1);
  // The floor: the control's own finished picture drawn once, as every paint of it ends.
  PicturePtr buffer = Picture::Create(w, h);
  const double floor = MedianSeconds([&] { g.DrawPicture(buffer, 0, 0, w, h, 0, 0, w, h); });
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    rating.Draw(g, -1, -1, -1, -1);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  Report(state, total, floor);
}

}  // namespace

BENCHMARK(BM_TrackViewPaint)->Arg(0)->Arg(1)->ArgName("fast")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatingPaint)->Arg(1)->Arg(4)->ArgName("scale")->Unit(benchmark::kMicrosecond);
