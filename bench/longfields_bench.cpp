// How long the window's thread is held laying out and drawing a song field that no display can
// show whole: a name of 16 KiB (the most of one line the program takes from the player) with no
// break in it, of one narrow letter, of CJK characters without spaces, or of long words. Each is
// measured beside the same view showing a real title, made and painted for the first time as at a
// track change, in the same run: "x_normal" is the long field's time over the real one's, "ms" its
// own (the goal: no field holds the window past 100 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "controls/TrackInfoDisplay.h"
#include "platform/Bundle.h"
#include "platform/Graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFieldChars = 16 * 1024;

QString Repeated(const QString& piece) {
  QString out;
  while (out.size() < kFieldChars) out += piece;
  out.truncate(kFieldChars);
  return out;
}

const QString kRealTitle = QStringLiteral("Blue Horizon Over The Quiet Harbour");

QString Field(int kind) {
  switch (kind) {
    case 0:
      return Repeated(QStringLiteral("Unbroken0123456789"));
    case 1:
      return Repeated(QStringLiteral("N"));
    case 2:
      return Repeated(QString::fromUtf8("\xE9\x9D\x92\xE3\x81\x84\xE5\x9C\xB0\xE5\xB9\xB3\xE7\xB7\x9A"));
    default:
      return Repeated(QStringLiteral("Longwordwithoutabreakfortwentyletters Harbour "));
  }
}

// A first paint of the view at 1920 x 1080 with `title` on three of its lines, aligned left (0) or
// right (1): what a track change costs the window's thread.
double FirstPaintSeconds(const QString& title, int align) {
  TrackInfoDisplay view;
  view.resize(1920, 1080);
  view.OpenControl();
  view.SetTextAlign(align);
  view.SetText(0, title);
  view.SetText(1, title);
  view.SetText(2, QStringLiteral("Songs For Long Evenings"));
  view.SetText(3, title);
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  Graphics g(&painter, 1920, 1080);
  const auto start = Clock::now();
  view.Draw(g, -1, -1, -1, -1);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double MedianOf(int runs, const std::function<double()>& run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(run());
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[size_t(runs / 2)];
}

void BM_LongFieldFirstPaint(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../Varnolite/Resources"));
  const QString field = Field(int(state.range(0)));
  const int align = int(state.range(1));
  const double normal = MedianOf(5, [align] { return FirstPaintSeconds(kRealTitle, align); });
  double total = 0;
  for (auto _ : state) total += FirstPaintSeconds(field, align);
  const double mean = total / double(state.iterations());
  state.counters["ms"] = mean * 1e3;
  state.counters["normal_ms"] = normal * 1e3;
  state.counters["x_normal"] = mean / normal;
}

}  // namespace

BENCHMARK(BM_LongFieldFirstPaint)
    ->ArgNames({"field", "align"})  // field 0 unbroken, 1 "N", 2 CJK, 3 long words; align 1: right
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
