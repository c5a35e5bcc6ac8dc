// Repeat paints of the browser's navigation bar and on-screen keyboard, each timed beside an
// in-run reference on the same kind of surface, and reported as the ratio of the medians:
// - the bar at 1920 x 30 points at pixel multiple 2 with 8 path levels, once its pictures are
//   cached; the reference is one drawImage of the bar's own buffer onto the same surface;
// - the keyboard at 600 x 200 points; the reference is the same drawImage of the bar's buffer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "controls/PathNavigator.h"
#include "controls/VirtualKeyboard.h"
#include "platform/Bundle.h"
#include "platform/Graphics.h"
#include "support/BenchTiming.h"

namespace {

struct Surface {
  QImage image;
  Surface(int w, int h, int multiple) : image(w * multiple, h * multiple, QImage::Format_ARGB32_Premultiplied) {
    image.setDevicePixelRatio(multiple);
  }
};

// One copy of the bar's buffer to the screen surface: the least any paint of the bar costs.
double ReferenceSeconds(Surface& screen, const QImage& buffer) {
  return SecondsOf([&] {
    QPainter painter(&screen.image);
    painter.drawImage(QRectF(0, 0, buffer.width() / 2.0, buffer.height() / 2.0), buffer);
  });
}

void Report(benchmark::State& state, const std::vector<double>& work, const std::vector<double>& reference) {
  state.counters["paint_ms"] = Median(work) * 1e3;
  state.counters["drawimage_ms"] = Median(reference) * 1e3;
  state.counters["x_drawimage"] = Median(work) / Median(reference);
}

PathNavigator& Bar() {
  static PathNavigator* bar = [] {
    Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
    auto* b = new PathNavigator;
    b->resize(1920, 30);
    b->OpenControl();
    b->SearchField = 1;
    b->SetPathList({"Home", "Music", "Playlists", "Evening Mix", "Artists", "The Rain Choir", "Albums",
                    "Songs for a Grey Afternoon"},
                   7);
    return b;
  }();
  return *bar;
}

void BM_NavigationBarRepaint(benchmark::State& state) {
  PathNavigator& bar = Bar();
  Surface screen(1920, 30, 2);
  const auto paint = [&] {
    QPainter painter(&screen.image);
    Graphics g(&painter, 1920, 30);
    bar.PaintBar(g);
  };
  paint();  // builds and caches the pictures
  const QImage buffer = bar.Buffer()->Image();
  std::vector<double> work, reference;
  for (auto _ : state) {
    work.push_back(SecondsOf(paint));
    reference.push_back(ReferenceSeconds(screen, buffer));
  }
  Report(state, work, reference);
}

void BM_KeyboardPaint(benchmark::State& state) {
  PathNavigator& bar = Bar();
  Surface barScreen(1920, 30, 2);
  {
    QPainter painter(&barScreen.image);
    Graphics g(&painter, 1920, 30);
    bar.PaintBar(g);
  }
  const QImage buffer = bar.Buffer()->Image();
  VirtualKeyboard keyboard;
  keyboard.resize(600, 200);
  Surface screen(600, 200, 1);
  const auto paint = [&] {
    QPainter painter(&screen.image);
    Graphics g(&painter, 600, 200);
    keyboard.Draw(&g);
  };
  paint();
  std::vector<double> work, reference;
  for (auto _ : state) {
    work.push_back(SecondsOf(paint));
    reference.push_back(ReferenceSeconds(barScreen, buffer));
  }
  Report(state, work, reference);
}

}  // namespace

BENCHMARK(BM_NavigationBarRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyboardPaint)->Unit(benchmark::kMicrosecond);
