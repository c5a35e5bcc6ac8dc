// The frame entry and the kinds that move or reveal whole faces: Cover, Reveal, Slide, Stripes
// and Grid.
#include "mainwindow/transitions/TransitionPainter.h"

#include <optional>

#include "core/TransitionKinds.h"
#include "mainwindow/transitions/TransitionDrawing.h"
#include "platform/BandPainter.h"
#include "platform/Graphics.h"

namespace TransitionPainter {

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

namespace {

using KindPainter = void (*)(TransitionsState&, Graphics&, const FrameArea&);
using KindPreparation = void (*)(TransitionsState&, const FrameArea&);

struct KindRow {
  qint64 kind;
  KindPainter paint;
  bool needsOld;  // draws the old face whatever the run's set-up says
  KindPreparation prepare = nullptr;
};

constexpr KindRow kKinds[] = {
    {kCover, Cover, true},
    {kReveal, Reveal, true},
    {kSlide, Slide, true},
    {kStripes, Stripes, false},
    {kGrid, Grid, false},
    {kFadeOutIn, FadeOutIn, true},
    {kDissolve, Dissolve, true},
    {kZoomFade, ZoomFade, true},
    {kFlip, Flip, true},
    {kBlocky, Blocky, true, PrepareBlocky},
    {kBlur, Blur, true, PrepareBlur},
    {kSpin, Spin, true, PrepareSpin},
    {kWall, Wall, true, PrepareWall},
    {kZoom, Zoom, false, PrepareZoom},
    {kZoomPush, ZoomPush, true},
};

// The running kind's row when its frame can be drawn, after its preparation.
const KindRow* Prepared(TransitionsState& s, const FrameArea& a) {
  for (const KindRow& row : kKinds) {
    if (row.kind != s.FlipTransitionAType) continue;
    if (!s.FlipRB_P || (row.needsOld && !s.FlipRB_O)) return nullptr;
    if (row.prepare) row.prepare(s, a);
    return &row;
  }
  return nullptr;
}

// Makes the shown form of each picture a frame draws through its shown form (Blocky draws its
// work picture's pixels as they are, and keeps them unshared), which a picture keeps once made:
// the bands then only read it.
void MakeShownForms(const TransitionsState& s) {
  for (const PicturePtr& p : {s.FlipRB_O, s.FlipRB_P, s.blurStep}) {
    if (p) p->Composite();
  }
}

// Where a face enters from or leaves toward, by variant 0 to 7: a step of -1, 0 or 1 across and down.
struct Direction {
  int dx, dy;
};
constexpr Direction kCoverFrom[8] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// Cover: the new face's offset on the side of `step` (-1, 0 or 1), still (1 - D) of `size` away.
int EnteringOffset(int step, int size, double D) {
  using namespace TransitionDrawing;
  if (step > 0) return Int(size - size * D);
  if (step < 0) return Int(-(size * (1 - D)));
  return 0;
}

// Reveal: the old face's offset toward the side of `step`, D of `size` away.
int LeavingOffset(int step, int size, double D) {
  using namespace TransitionDrawing;
  if (step > 0) return Int(size - size * (1 - D));
  if (step < 0) return Int(-(size * D));
  return 0;
}

}  // namespace

void PaintFrame(TransitionsState& s, Graphics& g, const FrameArea& a) {
  const KindRow* row = Prepared(s, a);
  if (!row) return;
  g.SetAntiAlias(false);
  row->paint(s, g, a);
  g.SetAntiAlias(true);
}

void PaintFrameInBands(TransitionsState& s, const PicturePtr& frame, const FrameArea& a, bool helped) {
  using namespace TransitionDrawing;
  if (!frame) return;
  const KindRow* row = Prepared(s, a);
  if (!row) return;
  MakeShownForms(s);
  const TransitionsState prepared = s;
  std::optional<TransitionsState> firstBand;
  const int w = ViewW(frame), h = ViewH(frame);
  BandPainter::Paint(
      frame->MutableImage(),
      [&](QPainter& painter, int band) {
        TransitionsState mine = prepared;
        Graphics g(&painter, w, h);
        g.SetAntiAlias(false);
        row->paint(mine, g, a);
        if (band == 0) firstBand = std::move(mine);
      },
      helped);
  if (firstBand) s = std::move(*firstBand);
}

void Cover(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  DrawInto(g, s.FlipRB_O, 0, 0, a.Wc, a.Hc);
  if (s.FlipRB_aSub < 0 || s.FlipRB_aSub > 7) return;
  const Direction from = kCoverFrom[s.FlipRB_aSub];
  DrawInto(g, s.FlipRB_P, EnteringOffset(from.dx, a.W, D), EnteringOffset(from.dy, a.H, D), a.Wc, a.Hc);
}

void Reveal(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  DrawInto(g, s.FlipRB_P, 0, 0, a.Wc, a.Hc);
  if (s.FlipRB_aSub < 0 || s.FlipRB_aSub > 7) return;
  // The same sides as Cover's, in the same order.
  const Direction toward = kCoverFrom[s.FlipRB_aSub];
  DrawInto(g, s.FlipRB_O, LeavingOffset(toward.dx, a.W, D), LeavingOffset(toward.dy, a.H, D), a.Wc, a.Hc);
}

void Slide(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  const qint64 v = s.FlipRB_aSub;
  // The diagonal variants leave corners that neither face covers.
  if (v > 3) Fill(g, a.B, 0, 0, a.Wc, a.Hc);
  if (v < 0 || v > 7) return;
  const int left = Int(-(a.Wc * D)), right = Int(a.Wc * D), down = Int(a.Hc * D), up = Int(-(a.Hc * D));
  // Per variant: the old face's offset; the new face follows one frame size behind it.
  struct Move {
    int x, y, px, py;
  };
  const Move moves[8] = {
      {left, 0, left + a.Wc, 0},
      {right, 0, right - a.Wc, 0},
      {0, down, 0, down - a.Hc},
      {0, up, 0, up + a.Hc},
      {left, up, left + a.Wc, up + a.Hc},
      {left, down, left + a.Wc, down - a.Hc},
      {right, up, right - a.Wc, up + a.Hc},
      {right, down, right - a.Wc, down - a.Hc},
  };
  const Move& m = moves[v];
  DrawInto(g, s.FlipRB_O, m.x, m.y, a.Wc, a.Hc);
  DrawInto(g, s.FlipRB_P, m.px, m.py, a.Wc, a.Hc);
}

void Stripes(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  const bool horizontal = s.FlipRB_aSub == 0;
  const qint64 n = horizontal ? s.FlipRB_iScatHSections : s.FlipRB_iScatVSections;
  const int sw = int(horizontal ? s.FlipRB_iScatHWidth : s.FlipRB_iScatVWidth);
  const int sh = int(horizontal ? s.FlipRB_iScatHHeight : s.FlipRB_iScatVHeight);
  const int span = horizontal ? a.Wc : a.Hc;
  s.FlipRB_bScatLeft = false;
  for (s.FlipRB_i = 1; s.FlipRB_i <= n; ++s.FlipRB_i) {
    // Neighbouring stripes move in opposite directions.
    const int e = s.FlipRB_bScatLeft ? Int(-(span * D)) : Int(span * D);
    const int incoming = s.FlipRB_bScatLeft ? e + span : e - span;
    const int x0 = horizontal ? 0 : int(s.FlipRB_i - 1) * sw;
    const int y0 = horizontal ? int(s.FlipRB_i - 1) * sh : 0;
    if (s.FlipRB_bRenderOld) {
      DrawPart(g, s.FlipRB_O, x0, y0, sw, sh, horizontal ? e : x0, horizontal ? y0 : e);
    }
    DrawPart(g, s.FlipRB_P, x0, y0, sw, sh, horizontal ? incoming : x0, horizontal ? y0 : incoming);
    s.FlipRB_bScatLeft = !s.FlipRB_bScatLeft;
  }
}

void Grid(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const qint64 t = qint64(s.FlipRB_iBlockCount * s.FlipRB_D);
  if (t == s.FlipRB_iTargetBlock) return;
  s.FlipRB_iTargetBlock = t;
  // Only the blocks that became due since the last frame; the earlier ones stay on the frame.
  const qint64 last = std::min<qint64>(t, s.FlipRB_iBlockIndex.size() - 1);
  for (s.FlipRB_i = s.FlipRB_iLastBlock; s.FlipRB_i <= last; ++s.FlipRB_i) {
    const qint64 k = s.FlipRB_iBlockIndex[s.FlipRB_i];
    if (k < 0 || k >= s.FlipRB_xBlocks.size() || k >= s.FlipRB_yBlocks.size()) continue;
    const int x = int(s.FlipRB_xBlocks[k]), y = int(s.FlipRB_yBlocks[k]);
    DrawPart(g, s.FlipRB_P, x, y, int(s.FlipRB_iBlockW), int(s.FlipRB_iBlockH), x, y);
  }
  s.FlipRB_iLastBlock = s.FlipRB_iTargetBlock + 1;
}

}  // namespace TransitionPainter
