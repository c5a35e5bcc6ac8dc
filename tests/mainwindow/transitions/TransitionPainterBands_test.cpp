// A frame drawn in bands on several threads has the very pixels and leaves the very state that
// the same bands drawn by the calling thread alone do, frame after frame of every kind and
// variant, at pixel multiples 1 and 2; and a kind that scales no picture draws what one painter
// over the whole frame does. Faces carry fine detail, so a pixel taken from the wrong place shows.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/transitions/TransitionPainter.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "mainwindow/transitions/TransitionSetup.h"
#include "platform/Graphics.h"

namespace {

using TransitionKinds::kBlocky;
using TransitionKinds::kBlur;
using TransitionKinds::kCover;
using TransitionKinds::kDissolve;
using TransitionKinds::kFadeOutIn;
using TransitionKinds::kFlip;
using TransitionKinds::kGrid;
using TransitionKinds::kReveal;
using TransitionKinds::kSlide;
using TransitionKinds::kSpin;
using TransitionKinds::kStripes;
using TransitionKinds::kWall;
using TransitionKinds::kZoom;
using TransitionKinds::kZoomFade;
using TransitionKinds::kZoomPush;

constexpr int kW = 320, kH = 260;
constexpr Color kBackground = Color::Rgb(10, 20, 30);

// A face of w x h view units at multiple m whose every pixel differs from its neighbours.
PicturePtr Detailed(int w, int h, int m, int seed) {
  PicturePtr p = Picture::Create(w * m, h * m);
  QImage& image = p->MutableImage();
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = qRgb((x * 7 + seed) & 255, (y * 5 + seed * 3) & 255, (x ^ y) & 255);
  }
  p->SetPixelRatio(m);
  return p;
}

// One run of a kind, its faces and frame made alike for each of the two ways of drawing.
struct KindRun {
  TransitionsState s;
  PicturePtr frame;
  TransitionPainter::FrameArea area{kW, kH, kW - 3, kH - 3, kBackground, Color::Rgb(0, 0, 0)};

  KindRun(qint64 kind, qint64 variant, int m) {
    TransitionRandom random(7);
    TransitionSetup::ApplyKind(s, kind, kW, kH, random);
    s.FlipRB_aSub = variant;
    s.FlipRB_O = Detailed(kW - 3, kH - 3, m, 1);
    s.FlipRB_P = Detailed(kW - 3, kH - 3, m, 2);
    TransitionSetup::PrepareKindPictures(s, kBackground);
    frame = Detailed(kW - 3, kH - 3, m, 3);
  }
};

// The rows where two frames differ, and how many pixels in each (the first few rows).
QString DifferingRows(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  QString out;
  int shown = 0;
  for (int y = 0; y < a.height() && shown < 8; ++y) {
    int count = 0;
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    if (count) out += QStringLiteral("row %1: %2 pixels; ").arg(y).arg(count), ++shown;
  }
  return out;
}

// Draws a whole run of one kind, frame after frame, both ways, and checks each frame's pixels
// and the state it leaves.
void ExpectSameRun(qint64 kind, qint64 variant, int m, const std::function<void(KindRun&)>& oneWay,
                   const std::function<void(KindRun&)>& otherWay) {
  KindRun first(kind, variant, m), second(kind, variant, m);
  for (int step = 0; step <= 8; ++step) {
    // Past the near-rest turns of Spin and the halfway points where faces change.
    const double d = step / 8.0;
    SCOPED_TRACE(testing::Message() << "kind " << kind << " variant " << variant << " multiple " << m << " d " << d);
    first.s.FlipRB_D = second.s.FlipRB_D = d;
    oneWay(first);
    otherWay(second);
    ASSERT_EQ(DifferingRows(first.frame->Image(), second.frame->Image()), QString());
    EXPECT_EQ(first.s.FlipRB_iLastBlock, second.s.FlipRB_iLastBlock);
    EXPECT_EQ(first.s.FlipRB_iTargetBlock, second.s.FlipRB_iTargetBlock);
    EXPECT_EQ(first.s.FlipRB_bFlipped, second.s.FlipRB_bFlipped);
    EXPECT_EQ(first.s.FlipRB_i, second.s.FlipRB_i);
    EXPECT_EQ(first.s.FlipRB_bDidMaskOut, second.s.FlipRB_bDidMaskOut);
  }
}

void InBands(KindRun& run) { TransitionPainter::PaintFrameInBands(run.s, run.frame, run.area); }
void InBandsAlone(KindRun& run) { TransitionPainter::PaintFrameInBands(run.s, run.frame, run.area, false); }
void InOnePiece(KindRun& run) {
  TransitionPainter::PaintFrame(run.s, run.frame->Surface(), run.area);
  run.frame->Surface().End();
}

struct KindCase {
  qint64 kind;
  int variants;
  // Draws the faces at their own size, fills and veils only: no band edge can change a pixel.
  bool unscaled;
};

constexpr KindCase kKindCases[] = {
    {kCover, 8, true},     {kReveal, 8, true},   {kSlide, 8, true}, {kStripes, 2, true}, {kGrid, 1, true},
    {kFadeOutIn, 1, true}, {kDissolve, 1, true}, {kFlip, 1, true},  {kWall, 1, true},    {kZoomFade, 1, false},
    {kBlocky, 1, false},   {kBlur, 3, false},    {kSpin, 1, false}, {kZoom, 2, false},   {kZoomPush, 2, false},
};

// The helper threads change nothing: every band as the calling thread alone draws it, and the
// state it leaves, whatever a kind changes in its preparation or keeps from frame to frame.
TEST(TransitionPainterBands, HelperThreadsDrawWhatTheCallingThreadAloneDraws) {
  TransitionManager::iSpinResize = 1;
  for (int m : {1, 2}) {
    for (const KindCase& c : kKindCases) {
      for (qint64 v = 0; v < c.variants; ++v) ExpectSameRun(c.kind, v, m, InBandsAlone, InBands);
    }
  }
  TransitionManager::iSpinResize = 0;
}

// The kinds that scale or turn no picture draw in bands the very frames of one painter.
TEST(TransitionPainterBands, UnscaledKindsDrawTheSameFramesInBandsAsInOnePiece) {
  for (int m : {1, 2}) {
    for (const KindCase& c : kKindCases) {
      if (!c.unscaled) continue;
      for (qint64 v = 0; v < c.variants; ++v) ExpectSameRun(c.kind, v, m, InOnePiece, InBands);
    }
  }
}

// Spin clears only the corners its turned face leaves: every pixel of its frames is written, so
// the frames are the same whatever the frame picture held before, at every turn and reduction.
TEST(TransitionPainterBands, SpinWritesEveryPixelOfItsFrames) {
  for (qint64 factor : {1, 2}) {
    TransitionManager::iSpinResize = factor;
    for (int m : {1, 2}) {
      KindRun first(kSpin, 0, m), second(kSpin, 0, m);
      second.frame = Detailed(kW - 3, kH - 3, m, 9);
      for (int step = 0; step <= 50; ++step) {
        const double d = step / 50.0;
        SCOPED_TRACE(testing::Message() << "factor " << factor << " multiple " << m << " d " << d);
        first.s.FlipRB_D = second.s.FlipRB_D = d;
        InBands(first);
        InBands(second);
        ASSERT_EQ(DifferingRows(first.frame->Image(), second.frame->Image()), QString());
      }
    }
  }
  TransitionManager::iSpinResize = 0;
}

}  // namespace
