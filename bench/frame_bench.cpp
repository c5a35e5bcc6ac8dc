// One frame of the browser pane's toggle animation on the main window at 1920 x 1080: the layout
// of every control for the frame's sidebar share and the repaint of the window, in fast drawing
// and in full quality. Each is measured beside a plain QWidget of the same size repainting itself
// in the same run; the counter "x_plain_repaint" is the frame's time divided by that reference,
// and "frame_ms" the frame's own time (a toggle draws one frame per tick: it must stay well
// inside 16 ms in fast drawing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr QSize kSize(1920, 1080);

// Seconds a plain widget of the window's size takes to repaint itself: the median of several runs.
double PlainRepaintSeconds() {
  QWidget plain;
  plain.setAutoFillBackground(true);
  plain.resize(kSize);
  plain.show();
  QApplication::processEvents();
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(300);
  while (runs.size() < 7 || (Clock::now() < until && runs.size() < 200)) {
    const auto start = Clock::now();
    plain.repaint();
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

// The main window at 1920 x 1080 with the browser and info panes open, side by side.
winMain* OpenWindow() {
  winMain::SetQuitHandler([] {});
  GlobalModule::BrowserOpen = true;
  Preferences::ShowInfo = true;
  Preferences::UIScale = 100;
  Preferences::BrowserOrientationHorizontal = 0.6;
  Preferences::ViewInfoHeight = 0.45;
  winMain* w = winMain::Make();
  w->show();
  w->resize(kSize + (w->size() - w->Content()->size()));
  QApplication::processEvents();
  w->Event_Resized();
  return w;
}

void ToggleFrames(benchmark::State& state, bool fast) {
  const double reference = PlainRepaintSeconds();
  winMain* w = OpenWindow();
  Frame& frame = w->frame();
  auto& flags = PartTestAccess::State(frame);
  flags.bDoingAnimSidebarAll = true;
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    if (fast) {
      frame.InitFastResize(QString());
    } else {
      w->nowPlaying().CheckArtQualityNow();
    }
    // The frames of an opening toggle, share 1 down to 0.6.
    flags.dSidebarAnimAllStage = 1 - 0.4 * double(n++ % 30) / 29;
    const auto start = Clock::now();
    frame.AlignControls();
    w->Content()->repaint();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  flags.bDoingAnimSidebarAll = false;
  const double perFrame = total / double(state.iterations());
  state.counters["frame_ms"] = perFrame * 1e3;
  state.counters["plain_repaint_ms"] = reference * 1e3;
  state.counters["x_plain_repaint"] = perFrame / reference;
}

void BM_ToggleFrameFast(benchmark::State& state) { ToggleFrames(state, true); }
void BM_ToggleFrameFullQuality(benchmark::State& state) { ToggleFrames(state, false); }

BENCHMARK(BM_ToggleFrameFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleFrameFullQuality)->Unit(benchmark::kMillisecond);

}  // namespace
