// One frame of every transition kind at 1920 x 1080, at pixel multiples 1 and 2 and at five points
// of its progress, each beside a floor measured in the same run: one plain full-frame draw of the
// same face into the same screen surface. A frame is the kind's drawing into the frame picture
// plus the view's paint, which draws that picture. Counters: "ms" the frame's time, "x_floor" that
// over the floor, "worst_ms" the slowest frame (the first one included: no outlier), "first_ms" the
// first frame alone, "x_goal" the slowest over the goal: 8 ms per frame at multiple 1 (half a
// 60 Hz frame), 16 ms at multiple 2.
// The kind draws as the program does, in bands on several threads.
// Also: whole transitions of every kind with their set-up (BM_TransitionRun), and the two face
// renderings before frame 1, on a main window laid out at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "core/ColorScheme.h"
#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/transitions/TransitionDrawing.h"
#include "mainwindow/transitions/TransitionPainter.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "mainwindow/transitions/TransitionSetup.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/Bundle.h"
#include "platform/Graphics.h"
#include "platform/MemoryRelease.h"
#include "platform/PixelReserve.h"
#include "support/BenchTiming.h"
#include "support/PhotoPicture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1920, kH = 1080;

// A face as the display shows one: the theme background, the artwork on one side.
PicturePtr Face(int m, int seed) {
  PicturePtr face = Picture::Create((kW - 3) * m, (kH - 3) * m);
  face->SetPixelRatio(m);
  Graphics& g = face->Surface();
  g.SetForeColor(ColorScheme::Background);
  g.FillRect(0, 0, kW - 3, kH - 3);
  const PicturePtr art = PhotoPicture(900 + seed);
  g.DrawPicture(art, seed ? 60 : kW - 1000, 60, 900, 900, 0, 0, art->Width(), art->Height());
  g.End();
  return face;
}

// The screen's paint surface stand-in. A window's backing store has been painted before a
// transition starts, so its pages are in memory: written once here, or the first frame whose
// drawing reaches a page never written (a keyed face leaves most of the floor's draw unwritten)
// pays for faulting it in, which the program never does.
struct Surface {
  QImage image;
  QPainter painter;
  Surface(int m) : image(kW * m, kH * m, QImage::Format_ARGB32_Premultiplied) {
    image.fill(Qt::black);
    image.setDevicePixelRatio(m);
    painter.begin(&image);
  }
};

// The program's allocator settings (its main sets them before anything else): which large
// pictures come from memory already in use and which from the system decides what a frame pays
// for faulting pages in.
void AllocateAsTheProgramDoes() {
  MemoryRelease::ShareHeapsBetweenThreads();
  MemoryRelease::KeepFreedBlocksUntilQuiet();
}

double MedianSeconds(const std::function<void()>& run) {
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(200);
  while (runs.size() < 5 || (Clock::now() < until && runs.size() < 100)) runs.push_back(SecondsOf(run));
  return Median(runs);
}

void BM_TransitionFrame(benchmark::State& state) {
  const qint64 kind = state.range(0);
  const double d = double(state.range(1)) / 100.0;
  const int m = int(state.range(2));
  AllocateAsTheProgramDoes();
  ColorScheme::Background = Color::Rgb(0, 0, 0);
  ColorScheme::ThemeIsDark = true;
  TransitionManager::iSpinResize = 1;

  TransitionsState s;
  TransitionRandom random(11);
  TransitionSetup::ApplyKind(s, kind, kW, kH, random);
  // Every variant in turn would mix their costs; each kind's first variant is measured, and the
  // Stripes kind with the old face.
  s.FlipRB_aSub = 0;
  s.FlipRB_bRenderOld = true;
  s.FlipRB_O = Face(m, 0);
  s.FlipRB_P = Face(m, 1);
  TransitionSetup::PrepareKindPictures(s, ColorScheme::Background);
  PicturePtr frame = Picture::Create(s.FlipRB_O->Width(), s.FlipRB_O->Height());
  frame->SetPixelRatio(m);
  TransitionPainter::FrameArea area{kW, kH, kW - 3, kH - 3, ColorScheme::Background, Color::Rgb(0, 0, 0)};

  Surface screen(m);
  Graphics view(&screen.painter, kW, kH);
  const double floor = MedianSeconds([&] { view.DrawPicture(s.FlipRB_P, 0, 0); });

  std::vector<double> times;
  for (auto _ : state) {
    // The worst frame of the stateful kinds: all Grid blocks due so far, Flip's clearing frame.
    s.FlipRB_iLastBlock = s.FlipRB_iTargetBlock = 0;
    s.FlipRB_bFlipped = false;
    s.FlipRB_D = d;
    times.push_back(SecondsOf([&] {
      TransitionPainter::PaintFrameInBands(s, frame, area);
      TransitionDrawing::Present(view, frame, 0, 0);
    }));
  }
  const double median = Median(times);
  state.counters["ms"] = median * 1e3;
  state.counters["worst_ms"] = *std::max_element(times.begin(), times.end()) * 1e3;
  state.counters["x_goal"] = *std::max_element(times.begin(), times.end()) / (8e-3 * m);
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = median / floor;
  state.counters["first_ms"] = times.empty() ? 0 : times.front() * 1e3;
}

void KindArguments(benchmark::internal::Benchmark* b) {
  for (int m : {1, 2}) {
    for (qint64 kind : TransitionKinds::kAll) {
      for (int d : {0, 25, 50, 75, 100}) b->Args({kind, d, m});
      // Spin's cost changes with the turn: small turns of 7 degrees either way, drawn from the
      // face's own pixels, and every twelfth of the way, turns of 15 to 75 degrees either way.
      if (kind == TransitionKinds::kSpin) {
        for (int d : {4, 8, 17, 33, 42, 58, 67, 83, 92, 96}) b->Args({kind, d, m});
      }
    }
  }
}

// A picture of its own with the face's pixels, for a run whose set-up may key or mask the face:
// inside a run it takes the run's pixels, as the program's faces rendered for a transition do.
PicturePtr CopyOf(const PicturePtr& face) {
  PicturePtr copy = Picture::Create(face->Width(), face->Height());
  const QImage& from = face->Image();
  QImage& to = copy->MutableImage();
  for (int y = 0; y < from.height(); ++y)
    std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(from.bytesPerLine()));
  copy->SetPixelRatio(face->PixelRatio());
  return copy;
}

// A whole transition of one kind, 60 frames from D = 0 to 1 with its state fresh for each run as
// the program's is, so a cost that a kind pays along the way (Blur's picture for each step of
// its size and radius, Grid's blocks) shows in the slowest frame. The faces are those of
// BM_TransitionFrame, each kind's first variant. Counters: "ms" the median frame, "worst_ms" the
// slowest, "worst_d" where it fell, "x_goal" the slowest over the multiple's goal (8 ms at 1,
// 16 ms at 2); "setup_ms" what comes before the first frame besides the faces (the kind's set-up
// and pictures, the frame picture begun with the old face), which the window waits on before the
// animation starts, "setup_worst_ms" its slowest.
void BM_TransitionRun(benchmark::State& state) {
  const qint64 kind = state.range(0);
  const int m = int(state.range(1));
  const bool trimmed = state.range(2) != 0;
  constexpr int kFrames = 60;
  AllocateAsTheProgramDoes();
  ColorScheme::Background = Color::Rgb(0, 0, 0);
  ColorScheme::ThemeIsDark = true;
  TransitionManager::iSpinResize = 1;
  const PicturePtr oldFace = Face(m, 0), newFace = Face(m, 1);
  TransitionPainter::FrameArea area{kW, kH, kW - 3, kH - 3, ColorScheme::Background, Color::Rgb(0, 0, 0)};
  Surface screen(m);
  Graphics view(&screen.painter, kW, kH);

  std::vector<double> frames, setups;
  double worst = 0, worstD = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TransitionsState s;
    TransitionRandom random(11);
    // Transitions often come minutes apart, and the program hands freed memory back when quiet
    // in between: with "trimmed" a run starts with none kept but the pixels the reserve holds
    // from the run before, and pays for the fresh pages of anything else it writes; without, it
    // finds all the memory the run before left.
    if (trimmed) MemoryRelease::ReturnFreedMemory();
    state.ResumeTiming();
    // The run's pictures draw on the pixels the run before left, as the program's do; its faces
    // first, as the program renders them before the set-up.
    const PixelReserve::Run pictures;
    PicturePtr O, P;
    {
      const PixelReserve::Drawing drawing;
      O = CopyOf(oldFace), P = CopyOf(newFace);
    }
    PicturePtr frame;
    setups.push_back(SecondsOf([&] {
      const PixelReserve::Drawing drawing;
      TransitionSetup::ApplyKind(s, kind, kW, kH, random);
      s.FlipRB_aSub = 0;
      s.FlipRB_bRenderOld = true;
      s.FlipRB_O = O;
      s.FlipRB_P = P;
      TransitionSetup::PrepareKindPictures(s, ColorScheme::Background);
      frame = Picture::Create(O->Width(), O->Height());
      frame->SetPixelRatio(m);
      frame->Surface().DrawPicture(O, 0, 0);
      frame->Surface().End();
    }));
    for (int k = 0; k < kFrames; ++k) {
      s.FlipRB_D = double(k) / (kFrames - 1);
      const double t = SecondsOf([&] {
        {
          const PixelReserve::Drawing drawing;
          TransitionPainter::PaintFrameInBands(s, frame, area);
        }
        TransitionDrawing::Present(view, frame, 0, 0);
      });
      frames.push_back(t);
      if (t > worst) worst = t, worstD = s.FlipRB_D;
    }
  }
  state.counters["ms"] = Median(frames) * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["worst_d"] = worstD;
  state.counters["x_goal"] = worst / (8e-3 * m);
  state.counters["setup_ms"] = Median(setups) * 1e3;
  state.counters["setup_worst_ms"] = *std::max_element(setups.begin(), setups.end()) * 1e3;
}

void RunArguments(benchmark::internal::Benchmark* b) {
  for (int trimmed : {0, 1}) {
    for (int m : {1, 2}) {
      for (qint64 kind : TransitionKinds::kAll) b->Args({kind, m, trimmed});
    }
  }
}

// The old and the new face of a transition, rendered from the main window's display controls.
void BM_RenderFaces(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../Varnolite/Resources"));
  winMain* window = winMain::Make();
  window->resize(kW, kH + 120);
  window->frame().AlignControls();
  window->trackView()->SetText(0, QStringLiteral("Blue Horizon Over The Quiet Harbour"));
  window->trackView()->SetText(1, QStringLiteral("The Lighthouse Keepers"));
  window->trackView()->SetImage(PhotoPicture(1000));
  Surface screen(1);
  Graphics view(&screen.painter, kW, kH);
  PicturePtr face = window->transitions().RenderToPicture();
  const double floor = MedianSeconds([&] { view.DrawPicture(face, 0, 0); });
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(SecondsOf([&] {
      benchmark::DoNotOptimize(window->transitions().RenderToPicture());
      benchmark::DoNotOptimize(window->transitions().RenderToPicture());
    }));
  }
  const double median = Median(times);
  state.counters["ms"] = median * 1e3;
  state.counters["x_floor"] = median / floor;
  state.counters["view_w"] = window->view()->width();
  winMain::DestroyInstance();
}

}  // namespace

BENCHMARK(BM_TransitionFrame)->Apply(KindArguments)->ArgNames({"kind", "d", "m"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionRun)
    ->Apply(RunArguments)
    ->ArgNames({"kind", "m", "trimmed"})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFaces)->Unit(benchmark::kMillisecond);
