// The control bar at 1920 x 1080: one layout pass (UpdatePlayer) and one paint of the bar with
// its buttons, each against a plain fillRect of the bar's rectangle measured in the same run
// ("x_fillrect"); and a scripted 250 ms seek drag against the real stand-in player, counting the
// seek calls it sent and the slowest step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/Preferences.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/winMain.h"
#include "platform/Bundle.h"
#include "support/BenchPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr QSize kSize(1920, 1080);

// Seconds a plain fillRect of the bar's size takes into an image: the median of several runs.
double FillRectSeconds(QSize bar) {
  QImage image(bar, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> runs;
  for (int i = 0; i < 50; ++i) {
    const auto start = Clock::now();
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(0x75, 0x75, 0x75));
    p.end();
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

winMain* OpenWindow() {
  // The buttons' glyphs come from the build's bundle.
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  winMain::SetQuitHandler([] {});
  Preferences::UIScale = 100;
  Preferences::ViewShuffleLoop = Preferences::ViewBrowser = Preferences::ViewInfo = true;
  Preferences::ViewLinks = Preferences::ViewTunemarks = Preferences::ViewRecent = true;
  winMain* w = winMain::Make();
  w->tmrCheckID()->SetMode(Timer::ModeOff);
  w->show();
  w->resize(kSize + (w->size() - w->Content()->size()));
  QApplication::processEvents();
  w->Event_Resized();
  w->playerBar().UpdatePlayer_CheckImages(false);
  return w;
}

void Report(benchmark::State& state, double total, double reference) {
  const double each = total / double(state.iterations());
  state.counters["pass_us"] = each * 1e6;
  state.counters["fillrect_us"] = reference * 1e6;
  state.counters["x_fillrect"] = each / reference;
}

void BM_LayoutPass(benchmark::State& state) {
  winMain* w = OpenWindow();
  const double reference = FillRectSeconds(w->cPlaybackControls()->size());
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    w->playerBar().UpdatePlayer(false);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  Report(state, total, reference);
}

void BM_BarPaint(benchmark::State& state) {
  winMain* w = OpenWindow();
  QWidget* bar = w->cPlaybackControls();
  const double reference = FillRectSeconds(bar->size());
  QImage target(bar->size(), QImage::Format_ARGB32_Premultiplied);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // The bar and every control on it, as a repaint of the bar draws them.
    bar->render(&target);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  Report(state, total, reference);
}

// A drag across the position bar for 250 ms worth of steps: each step is one tick of the shared
// drag timer. Counts the seeks the player got and the slowest step (a seek blocks on the player).
void BM_SeekDrag(benchmark::State& state) {
  BenchPlayer& player = BenchPlayer::Instance();
  if (!player.Ready()) {
    state.SkipWithError("no stand-in player");
    return;
  }
  winMain* w = OpenWindow();
  _x_iTunesAction(ScriptArguments::Action(1));
  PlayerPosition* bar = w->cPlayer();
  for (int i = 0; i < 100 && bar->Duration <= 0; ++i) {
    w->nowPlaying().CheckID(false);
    w->nowPlaying().UpdatePlayerPosition(true);
    QApplication::processEvents();
  }
  bar->repaint();
  const QPoint origin = w->Content()->mapToGlobal(ControlDesign::WindowRect(bar, w->Content()).topLeft());
  int x = bar->SliderMinX;
  FramePointer::PositionOverride = [&] { return origin + QPoint(x, bar->height() * 3 / 4); };
  double slowest = 0;
  int moved = 0;
  int seeks = 0;
  int step = 0;
  for (auto _ : state) {
    x = bar->SliderMinX + moved % std::max(1, bar->SliderMaxX - bar->SliderMinX);
    const double before = bar->Position;
    const auto start = Clock::now();
    w->playerBar().MouseDrag_PlayerPosition();
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
    // A step sends a seek exactly when it moves the bar.
    if (bar->Position != before) ++seeks;
    // The pointer moves on between two ticks, by less than a second's worth every other tick.
    moved += (step++ % 2 == 0) ? 25 : 0;
  }
  FramePointer::PositionOverride = nullptr;
  state.counters["slowest_step_ms"] = slowest * 1e3;
  state.counters["seek_calls"] = seeks;
}

BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekDrag)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
