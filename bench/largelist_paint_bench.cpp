// The list view painted as the user sees it: a 100,000-row list (one row in ten filtered out, an
// icon on every row) in a 1280 x 800 control at pixel multiples 1 and 2. Measured: a whole paint
// (goal: under 16 ms), the repaint of one row, 50 pointer moves over the rows, and one turn of the
// scroll animation (each of its steps a whole paint). The reference, timed beside each in every
// iteration: filling the same image and drawing the visible titles with plain QPainter::drawText;
// "x_plain" is the ratio of the medians, the painter's own cost over the bare drawing. The same list
// in the grid view (goal: under 16 ms a whole paint). One frame of the slide and of the fade between
// two looks at 1920 x 1080 (goal: under 8 ms), against one QPainter::drawImage of a full frame
// ("x_draw_image").
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "controls/LargeList.h"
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
  explicit BenchList(int multiple) : image(kWidth * multiple, kHeight * multiple, QImage::Format_ARGB32_Premultiplied) {
    image.setDevicePixelRatio(multiple);
    services = Services();
    OpenControl();
    AlternatingRows = true;
    ScaleMultiplier = 2;
    const PicturePtr icon = PhotoPicture(128);
    for (int row = 0; row < kRows; ++row) {
      AddRow(QStringLiteral("Track number %1 of a long album").arg(row), QVariant(), QStringLiteral("sng"), true, icon);
      rows.RowVisible[size_t(row)] = row % 10 != 9;
      rows.SubTitle[size_t(row)] = QStringLiteral("Some Artist");
      rows.ButtonPlay[size_t(row)] = true;
    }
    retinaMultiple = multiple;
    PaintArea(-1, -1, -1, -1);  // the icons are scaled into their cache once
  }
  void PaintArea(int x, int y, int w, int h) {
    QPainter painter(&image);
    if (x >= 0) painter.setClipRect(x, y, w, h);
    Graphics g(&painter, kWidth, kHeight);
    Draw(g, x, y, w, h);
  }
  QImage image;

 protected:
  void Refresh() override { PaintArea(-1, -1, -1, -1); }
  void RefreshRect(const QRect& r) override { PaintArea(r.x(), r.y(), r.width(), r.height()); }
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

template <typename Work>
void Measure(benchmark::State& state, Work work) {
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
}

void BM_FullPaint(benchmark::State& state) {
  Measure(state, [](BenchList& list) { list.PaintArea(-1, -1, -1, -1); });
}

void BM_DrawItem(benchmark::State& state) {
  Measure(state, [](BenchList& list) {
    const int row = 12;
    list.PaintArea(1, list.RowMaxY(row) - list.metrics.itemHeight, list.metrics.iScrollbarX - 1,
                   list.metrics.itemHeight);
  });
}

void BM_HoverMoves(benchmark::State& state) {
  Measure(state, [](BenchList& list) {
    for (int i = 0; i < 50; ++i) list.HandleMouseMove(i % 2 == 0 ? 10 : 400, 5 + i * (kHeight - 10) / 50);
  });
}

void BM_ScrollWithAnimation(benchmark::State& state) {
  Clock::UseManualClock(true);
  bool down = true;
  Measure(state, [&](BenchList& list) {
    list.ScrollWithAnimation(down ? 0.01 : 0);
    down = !down;
  });
  Clock::UseManualClock(false);
}

void BM_GridFullPaint(benchmark::State& state) {
  BenchList& list = ListAt(int(state.range(0)));
  list.SetGridView(true);
  Measure(state, [](BenchList& l) { l.PaintArea(-1, -1, -1, -1); });
  list.SetGridView(false);
}

// One transition frame at 1920 x 1080 from two prepared looks.
class TransitionList : public LargeList {
 public:
  TransitionList(bool fade, bool slideLeft) {
    services = Services();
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

#define LIST_BENCH(name) BENCHMARK(name)->ArgName("multiple")->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)
LIST_BENCH(BM_FullPaint);
LIST_BENCH(BM_DrawItem);
LIST_BENCH(BM_HoverMoves);
LIST_BENCH(BM_ScrollWithAnimation);
LIST_BENCH(BM_GridFullPaint);

}  // namespace
