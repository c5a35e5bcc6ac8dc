// Paints of the control bar's controls, each measured beside a plain fill of the same area on the
// same kind of surface in the same run (QPainter::fillRect). The counter "x_fillrect" is the
// paint's time divided by that reference:
// - the position bar at 1920 x 40 and at 3840 x 80 with a track half played and the strip pulsing
//   (a download of unknown size), texts included;
// - the position bar at the window's first size (277 x 28) as it is painted while a track plays:
//   each paint a second on through an hour-long track, so both time texts are new each time (more
//   texts than the shaped-text caches hold: measured, shaped and drawn afresh) and the knob moves;
// - a 40 x 40 picture button with its picture, edges and drop-down arrow, after its first paint
//   has made its scaled copy.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <vector>

#include "controls/PlayerPosition.h"
#include "controls/cImageButton.h"
#include "core/ColorScheme.h"
#include "platform/Graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds a plain fill of the w x h image takes: the median of several runs.
double FillRectSeconds(QImage& image) {
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(300);
  while (runs.size() < 7 || (Clock::now() < until && runs.size() < 500)) {
    const auto start = Clock::now();
    {
      QPainter painter(&image);
      painter.fillRect(image.rect(), QColor(20, 20, 20));
    }
    benchmark::DoNotOptimize(image.constBits());
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

// Times `control` painting itself whole into an image of its size, as a paint event would.
void MeasurePaint(benchmark::State& state, cDisplayCanvas& control) {
  QImage image(control.width(), control.height(), QImage::Format_ARGB32_Premultiplied);
  const double reference = FillRectSeconds(image);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    {
      QPainter painter(&image);
      Graphics g(&painter, image.width(), image.height());
      control.Draw(g, -1, -1, -1, -1);
    }
    benchmark::DoNotOptimize(image.constBits());
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["fillrect_ms"] = reference * 1e3;
  state.counters["x_fillrect"] = total / double(state.iterations()) / reference;
}

void UseDarkTheme() {
  ColorScheme::Background = Color::Rgb(0, 0, 0);
  ColorScheme::Title = Color::Rgb(255, 255, 255);
  ColorScheme::SubTitle = Color::Rgb(150, 150, 150);
  ColorScheme::ThemeIsDark = true;
}

void BM_PositionBarPulsing(benchmark::State& state) {
  UseDarkTheme();
  PlayerPosition bar;
  bar.resize(int(state.range(0)), int(state.range(1)));
  bar.retinaMultiple = 1;
  bar.Duration = 245;
  bar.Position = 122.5;
  bar.Progress = -1;
  bar.SetAllowPositionChange(true);
  MeasurePaint(state, bar);
}

void BM_PositionBarEachSecond(benchmark::State& state) {
  UseDarkTheme();
  PlayerPosition bar;
  bar.resize(277, 28);
  bar.retinaMultiple = 1;
  bar.Duration = 3599;
  bar.SetAllowPositionChange(true);
  bar.DurationAsRemaining = true;  // as a fresh profile shows it
  QImage image(bar.width(), bar.height(), QImage::Format_ARGB32_Premultiplied);
  const double reference = FillRectSeconds(image);
  double total = 0;
  int second = 0;
  for (auto _ : state) {
    bar.Position = 12.25 + second;
    second = (second + 1) % 3500;
    const auto start = Clock::now();
    {
      QPainter painter(&image);
      Graphics g(&painter, image.width(), image.height());
      bar.Draw(g, -1, -1, -1, -1);
    }
    benchmark::DoNotOptimize(image.constBits());
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["fillrect_ms"] = reference * 1e3;
  state.counters["x_fillrect"] = total / double(state.iterations()) / reference;
}

void BM_ImageButton40(benchmark::State& state) {
  UseDarkTheme();
  cImageButton button;
  button.resize(40, 40);
  button.retinaMultiple = 1;
  button.HasMenu = true;
  PicturePtr picture = Picture::CreateAlpha(64, 64);
  picture->MutableImage().fill(qRgba(255, 255, 255, 255));
  button.SetImage(picture);
  MeasurePaint(state, button);
}

}  // namespace

BENCHMARK(BM_PositionBarPulsing)->Args({1920, 40})->Args({3840, 80})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PositionBarEachSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageButton40)->Unit(benchmark::kMicrosecond);
