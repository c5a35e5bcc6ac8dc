// The list view painted as the user sees it: a 100,000-row list (one row in ten filtered out, an
// icon on every row) in a 1280 x 800 control at pixel multiples 1 and 2. Measured: a whole paint
// (goal: under 16 ms), the repaint of one row, 50 pointer moves over the rows, one turn of the
// scroll animation to a far position (each of its steps a whole paint), one Page Down turn (its
// steps move the rows on screen and paint the rows uncovered) and ten wheel notches. The
// reference, timed beside each in every iteration: filling the same image and drawing the visible
// titles with plain QPainter::drawText; "x_plain" is the ratio of the medians, the painter's own
// cost over the bare drawing. The same list in the grid view (goal: under 16 ms a whole paint).
// "x_goal" is a figure over its goal (a whole paint 16 ms, a pointer move, a scroll turn or a wheel
// notch 2 ms), and the first whole paint of a new list is measured against a steady one. One frame
// of the slide and of the fade between two looks at 1920 x 1080 (goal: under 8 ms), against one
// QPainter::drawImage of a full frame ("x_draw_image"). A whole paint of a list of 1,000, 100,000
// and 1,000,000 rows in either view after a scroll, timed beside the same paint of the 1,000-row
// list ("x_1k": a paint's cost must not grow with the rows; goal under 1.5).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "controls/LargeList.h"
#include "controls/LargeListScrolling.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "support/BenchTiming.h"
#include "support/PhotoPicture.h"

namespace {

constexpr int kRows = 100000;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// A list whose whole repaints paint into an image at once, as a shown control would at its next
// paint, and whose single-row repaints paint that row's band.
class BenchList : public LargeList {
 public:
  explicit BenchList(int multiple, int count = kRows)
      : image(kWidth * multiple, kHeight * multiple, QImage::Format_ARGB32_Premultiplied) {
    image.setDevicePixelRatio(multiple);
    OpenControl();
    AlternatingRows = true;
    ScaleMultiplier = 2;
    const PicturePtr icon = PhotoPicture(128);
    rows.Reserve(count);
    for (int row = 0; row < count; ++row) {
      AddRow(QStringLiteral("Track number %1 of a long album").arg(row), QVariant(), QStringLiteral("sng"), true, icon);
      rows.RowVisible[size_t(row)] = row % 10 != 9;
      rows.SubTitle[size_t(row)] = QStringLiteral("Some Artist");
      rows.ButtonPlay[size_t(row)] = true;
    }
    retinaMultiple = multiple;
    PaintArea(-1, -1, -1, -1);  // the icons are scaled into their cache once
  }
  void PaintArea(int x, int y, int w, int h) {
    ++paints;
    QPainter painter(&image);
    Graphics g(&painter, kWidth, kHeight);
    if (x >= 0) g.SetClip(x, y, w, h);
    Draw(g, x, y, w, h);
  }
  using LargeList::HandleMouseWheel;
  QImage image;
  int paints = 0;
  int moves = 0;

 protected:
  void Refresh() override { PaintArea(-1, -1, -1, -1); }
  void RefreshRect(const QRect& r) override { PaintArea(r.x(), r.y(), r.width(), r.height()); }
  // As a window's backing store scrolls: the pixels move in place, then the uncovered band is painted.
  void MoveRows(const QRect& area, int dy) override {
    ++moves;
    const int m = retinaMultiple;
    const int left = area.x() * m, width = area.width() * m, top = area.y() * m, bottom = (area.bottom() + 1) * m;
    const int d = dy * m;
    const qsizetype line = image.bytesPerLine();
    uchar* bits = image.bits();
    auto move = [&](int y) {
      std::memmove(bits + y * line + left * 4, bits + (y - d) * line + left * 4, size_t(width) * 4);
    };
    if (d < 0) {
      for (int y = top; y < bottom + d; ++y) move(y);
    } else {
      for (int y = bottom - 1; y >= top + d; --y) move(y);
    }
    if (dy < 0) {
      PaintArea(area.x(), area.bottom() + 1 + dy, area.width(), -dy);
    } else {
      PaintArea(area.x(), area.y(), area.width(), dy);
    }
  }
};

// The bare drawing: the background and the titles of the rows on screen.
void Reference(QImage& image, const LargeList& list) {
  QPainter painter(&image);
  painter.fillRect(0, 0, kWidth, kHeight, Qt::white);
  painter.setPen(Qt::black);
  for (int row = 0; row < list.ListCount(); ++row) {
    if (!list.rows.RowOnScreen[size_t(row)]) continue;
    painter.drawText(QPointF(list.metrics.itemHeight + 1, list.RowMaxY(row) - 6), list.rows.Title[size_t(row)]);
  }
}

BenchList& ListAt(int multiple) {
  static std::unique_ptr<BenchList> lists[3];
  if (!lists[multiple]) lists[multiple] = std::make_unique<BenchList>(multiple);
  return *lists[multiple];
}

// "x_goal": the median over `goalSeconds`, when the figure has a goal.
template <typename Work>
void Measure(benchmark::State& state, Work work, double goalSeconds = 0) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  BenchList& list = ListAt(int(state.range(0)));
  QImage plain = list.image;
  std::vector<double> own, reference;
  for (auto _ : state) {
    own.push_back(SecondsOf([&] { work(list); }));
    state.SetIterationTime(own.back());
    reference.push_back(SecondsOf([&] { Reference(plain, list); }));
  }
  state.counters["plain_ms"] = Median(reference) * 1e3;
  state.counters["x_plain"] = Median(own) / Median(reference);
  if (goalSeconds > 0) state.counters["x_goal"] = Median(own) / goalSeconds;
}

void BM_FullPaint(benchmark::State& state) {
  Measure(
      state, [](BenchList& list) { list.PaintArea(-1, -1, -1, -1); }, 16e-3);
}

// The first whole paint of a new list after its own first one (which scales the icons), against
// a steady whole paint of the kept list in the same run ("x_steady"); goal under 16 ms.
void BM_FirstPaintOfANewList(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  const int multiple = int(state.range(0));
  BenchList& kept = ListAt(multiple);
  for (int i = 0; i < 3; ++i) kept.PaintArea(-1, -1, -1, -1);  // steady from here on
  std::vector<double> first, steady;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<BenchList>(multiple);
    state.ResumeTiming();
    first.push_back(SecondsOf([&] { list->PaintArea(-1, -1, -1, -1); }));
    state.SetIterationTime(first.back());
    steady.push_back(SecondsOf([&] { kept.PaintArea(-1, -1, -1, -1); }));
  }
  state.counters["steady_ms"] = Median(steady) * 1e3;
  state.counters["x_steady"] = Median(first) / Median(steady);
  state.counters["worst_ms"] = *std::max_element(first.begin(), first.end()) * 1e3;
  state.counters["x_goal"] = *std::max_element(first.begin(), first.end()) / 16e-3;
}

void BM_DrawItem(benchmark::State& state) {
  Measure(state, [](BenchList& list) {
    const int row = 12;
    list.PaintArea(1, list.RowMaxY(row) - list.metrics.itemHeight, list.metrics.iScrollbarX - 1,
                   list.metrics.itemHeight);
  });
}

void BM_HoverMoves(benchmark::State& state) {
  Measure(
      state,
      [](BenchList& list) {
        for (int i = 0; i < 50; ++i) list.HandleMouseMove(i % 2 == 0 ? 10 : 400, 5 + i * (kHeight - 10) / 50);
      },
      50 * 2e-3);  // 2 ms a move
}

// A turn is a whole paint at each of its steps: "paints" counts them, "paint_ms" is the turn's
// median over them.
void BM_ScrollWithAnimation(benchmark::State& state) {
  Clock::UseManualClock(true);
  bool down = true;
  int paints = 0;
  Measure(
      state,
      [&](BenchList& list) {
        const int before = list.paints;
        list.ScrollWithAnimation(down ? 0.01 : 0);
        paints = list.paints - before;
        down = !down;
      },
      2e-3);
  Clock::UseManualClock(false);
  state.counters["paints"] = paints;
  state.counters["paint_ms"] = state.counters["x_goal"] * 2.0 / std::max(1, paints);
}

// Page Down through the list, one page a turn: each step moves the rows on screen by less than
// the list's height, so it moves their pixels and paints the rows uncovered ("moves" per turn);
// every turn shows rows never drawn before. Goal 2 ms a turn.
void BM_PageDownTurn(benchmark::State& state) {
  Clock::UseManualClock(true);
  int paints = 0, moves = 0;
  Measure(
      state,
      [&](BenchList& list) {
        const int paintsBefore = list.paints, movesBefore = list.moves;
        const std::optional<double> next = LargeListScrolling::AfterPage(
            list.ScrollPosition(), 1, kHeight, list.metrics.itemHeight, list.metrics.iScrollMax);
        list.ScrollWithAnimation(next && *next < 1 ? *next : 0);
        paints = list.paints - paintsBefore, moves = list.moves - movesBefore;
      },
      2e-3);
  Clock::UseManualClock(false);
  BenchList& list = ListAt(int(state.range(0)));
  list.SetScrollPosition(0);
  list.PaintArea(-1, -1, -1, -1);
  state.counters["paints"] = paints;
  state.counters["moves"] = moves;
}

// Ten wheel notches under a resting pointer, five down and five up: each moves the rows on screen,
// paints the band uncovered and the rows the hover left and found. Goal 2 ms a notch.
void BM_WheelNotches(benchmark::State& state) {
  int paints = 0, moves = 0;
  Measure(
      state,
      [&](BenchList& list) {
        const int paintsBefore = list.paints, movesBefore = list.moves;
        constexpr double kNotch = LargeListScrolling::kWheelUnitsPerNotch;
        for (int i = 0; i < 10; ++i) list.HandleMouseWheel(60, 300, 0, i < 5 ? kNotch : -kNotch);
        paints = list.paints - paintsBefore, moves = list.moves - movesBefore;
      },
      10 * 2e-3);
  state.counters["paints"] = paints;
  state.counters["moves"] = moves;
}

void BM_GridFullPaint(benchmark::State& state) {
  BenchList& list = ListAt(int(state.range(0)));
  list.SetGridView(true);
  Measure(
      state, [](BenchList& l) { l.PaintArea(-1, -1, -1, -1); }, 16e-3);
  list.SetGridView(false);
}

// A list of `count` rows at pixel multiple 1, built once.
BenchList& SizedList(int count) {
  static std::map<int, std::unique_ptr<BenchList>> lists;
  std::unique_ptr<BenchList>& list = lists[count];
  if (!list) list = std::make_unique<BenchList>(1, count);
  return *list;
}

// A whole paint after a scroll (between a quarter and three quarters down, so the rows on screen
// change at every paint) of a list of range(0) rows in the grid (range(1) = 1) or the list view,
// timed beside the same paint of the 1,000-row list.
void BM_PaintByRows(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  const bool grid = state.range(1) == 1;
  BenchList& list = SizedList(int(state.range(0)));
  BenchList& small = SizedList(1000);
  const auto paint = [grid](BenchList& l, double position) {
    l.SetScrollPosition(position);
    l.PaintArea(-1, -1, -1, -1);
  };
  for (BenchList* l : {&list, &small}) {
    l->SetGridView(grid);
    for (const double position : {0.25, 0.75}) paint(*l, position);  // the pictures on screen are scaled once
  }
  std::vector<double> own, reference;
  bool down = true;
  for (auto _ : state) {
    const double position = down ? 0.75 : 0.25;
    down = !down;
    own.push_back(SecondsOf([&] { paint(list, position); }));
    state.SetIterationTime(own.back());
    reference.push_back(SecondsOf([&] { paint(small, position); }));
  }
  for (BenchList* l : {&list, &small}) {
    l->SetScrollPosition(0);
    l->SetGridView(false);
  }
  state.counters["paint_ms"] = Median(own) * 1e3;
  state.counters["paint_1k_ms"] = Median(reference) * 1e3;
  state.counters["x_1k"] = Median(own) / Median(reference);
}

// One transition frame at 1920 x 1080 from two prepared looks.
class TransitionList : public LargeList {
 public:
  TransitionList(bool fade, bool slideLeft) {
    OpenControl();
    resize(1920, 1080);
    pAnimFrame1 = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    pAnimFrame1.fill(Qt::darkBlue);
    pAnimFrame2 = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    pAnimFrame2.fill(Qt::darkRed);
    bAnimationActive = true;
    AnimIsFade = fade;
    bAnimationSlideLeft = slideLeft;
  }
};

void BM_TransitionFrame(benchmark::State& state) {
  Clock::UseManualClock(true);
  TransitionList list(state.range(0) == 1, true);
  QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> own, reference;
  for (auto _ : state) {
    list.iAnimationTargetTick = Ticks() + 8;  // about half way
    own.push_back(SecondsOf([&] {
      QPainter painter(&target);
      Graphics g(&painter, 1920, 1080);
      list.DrawAnimationFrame(g);
    }));
    state.SetIterationTime(own.back());
    reference.push_back(SecondsOf([&] {
      QPainter painter(&target);
      painter.drawImage(QPointF(0, 0), list.pAnimFrame1);
    }));
  }
  Clock::UseManualClock(false);
  state.counters["draw_image_ms"] = Median(reference) * 1e3;
  state.counters["x_draw_image"] = Median(own) / Median(reference);
}
BENCHMARK(BM_TransitionFrame)->ArgName("fade")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

#define LIST_BENCH(name) \
  BENCHMARK(name)->ArgName("multiple")->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)
LIST_BENCH(BM_FullPaint);
LIST_BENCH(BM_DrawItem);
BENCHMARK(BM_FirstPaintOfANewList)
    ->ArgName("multiple")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
LIST_BENCH(BM_HoverMoves);
LIST_BENCH(BM_ScrollWithAnimation);
LIST_BENCH(BM_PageDownTurn);
LIST_BENCH(BM_WheelNotches);
LIST_BENCH(BM_GridFullPaint);
BENCHMARK(BM_PaintByRows)
    ->ArgNames({"rows", "grid"})
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
