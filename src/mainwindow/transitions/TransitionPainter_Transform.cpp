// The kinds that first transform a face: Blocky, Blur, Spin, Wall, Zoom and Zoom Push.
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "core/ImagePlayEffectsLibrary.h"
#include "core/TransitionManager.h"
#include "mainwindow/transitions/TransitionDrawing.h"
#include "mainwindow/transitions/TransitionPainter.h"
#include "platform/BandPainter.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/PixelReserve.h"

namespace TransitionPainter {

namespace {

// Blocky's frame: the face, and the size it is reduced to in the work picture (none: the face
// itself is drawn).
struct BlockyStep {
  const PicturePtr* face = nullptr;
  int bw = 0, bh = 0;
};

BlockyStep BlockyStepOf(const TransitionsState& s) {
  const double D = s.FlipRB_D;
  BlockyStep step;
  step.face = D < 0.5 ? &s.FlipRB_O : &s.FlipRB_P;
  const double scale = D < 0.5 ? D / 0.5 : 1 - (D - 0.5) / 0.5;
  const PicturePtr& T = s.FlipRB_tPic;
  const double block = double(s.FlipRB_i) * scale;  // the side of one block, in view units
  // Blocks under one unit (at the very start and end, or a view too small for blocks) are the
  // face itself.
  if (!T || block < 1) return step;
  step.bw = std::clamp(int(std::lround(T->Width() / block)), 1, T->Width());
  step.bh = std::clamp(int(std::lround(T->Height() / block)), 1, T->Height());
  return step;
}

}  // namespace

void PrepareBlocky(TransitionsState& s, const FrameArea&) {
  using namespace TransitionDrawing;
  const BlockyStep step = BlockyStepOf(s);
  if (step.bw <= 0) return;
  Graphics& t = s.FlipRB_tPic->Surface();
  t.SetAntiAlias(false);
  DrawInto(t, *step.face, 0, 0, step.bw, step.bh);
  t.End();
}

void Blocky(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const BlockyStep step = BlockyStepOf(s);
  if (step.bw <= 0) return DrawInto(g, *step.face, 0, 0, a.Wc, a.Hc);
  // Straight from the work picture's pixels: no reference to them outlives the frame, so the
  // next frame's drawing into it copies nothing.
  g.Painter().drawImage(QRectF(0, 0, a.W, a.H), s.FlipRB_tPic->Image(), QRectF(0, 0, step.bw, step.bh));
}

void PrepareBlur(TransitionsState& s, const FrameArea&) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  const qint64 v = s.FlipRB_aSub;
  s.FlipRB_bFlipped = v == 0 ? false : v == 1 ? true : D > 0.5;
  const PicturePtr& face = s.FlipRB_bFlipped ? s.FlipRB_P : s.FlipRB_O;
  const qint64 percent = s.FlipRB_bFlipped ? Int(30 * (1 - (1 - D)) + 1) : Int(30 * (1 - D) + 1);
  s.FlipRB_i = Int(10 * D);
  // Before the first tenth the frame shows no blurred picture: none is made.
  if (s.FlipRB_i == 0) {
    s.FlipRB_tPic = nullptr;
    return;
  }
  // The size and the radius move in steps, several frames each: a step's picture is made once.
  const qint64 key = percent * 100 + s.FlipRB_i;
  if (s.blurStepKey != key || s.blurStepFace.lock() != face || !s.blurStep) {
    const PicturePtr reduced = ImagePlayEffectsLibrary::Resize(face, double(percent), 1);
    s.blurStep = ImagePlayEffectsLibrary::Blur(reduced, double(s.FlipRB_i), 1, 0, false, false);
    s.blurStepFace = face;
    s.blurStepKey = key;
  }
  s.FlipRB_tPic = s.blurStep;
}

void Blur(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  const qint64 v = s.FlipRB_aSub;
  if (s.FlipRB_i > 0) DrawInto(g, s.FlipRB_tPic, 0, 0, a.Wc, a.Hc);
  // Both variants end on the new face: it turns from invisible to solid over the blurred one.
  if (v == 0 || v == 1) DrawIntoFaded(g, s.FlipRB_P, 0, 0, a.Wc, a.Hc, OpacityOfGreyValue(1 - D));
}

namespace {

// Below this turn a face is drawn from its own pixels, so the frames near rest (the first and the
// last above all) stay sharp; beyond it the turn and the veil hide the detail a half loses, and
// sampling a whole-size face at a slant costs a frame's time at 1080p.
constexpr double kSharpTurnDegrees = 12;

// The face's half, made when the face is not the one it was made of.
const PicturePtr& HalfOf(TransitionsState::HalfFace& h, const PicturePtr& face) {
  if (h.face.lock() != face || !h.half) {
    h.face = face;
    h.half = TransitionDrawing::Half(face);
  }
  return h.half;
}

// The half under `amount` of the veil, in the state's picture for it (pixels valid until the next
// frame's).
const QImage& VeiledHalf(TransitionsState& s, const PicturePtr& half, Color veil, double amount) {
  using namespace TransitionDrawing;
  const QImage& pixels = half->Image();
  QImage& out = s.spinVeiledHalf;
  if (out.size() != pixels.size() || out.format() != pixels.format())
    out = PixelReserve::NewImage(pixels.width(), pixels.height(), pixels.format());
  // In bands on the helper threads, as the frame that draws it is.
  BandPainter::Paint(out, [&](QPainter& p, int) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, pixels);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Graphics onHalf(&p, out.width(), out.height());
    Veil(onHalf, veil, amount, 0, 0, out.width(), out.height());
  });
  return out;
}

// The turn of Spin's frame: the face, how far toward rest (0) or edge-on (1), the degrees and
// the canvas's enlargement.
struct SpinStep {
  const PicturePtr* face = nullptr;
  double t = 0;
  double degrees = 0;
  qint64 factor = 1;
};

SpinStep SpinStepOf(const TransitionsState& s) {
  const double D = s.FlipRB_D;
  const bool first = D < 0.5;
  SpinStep step;
  step.t = first ? D / 0.5 : 1 - (D - 0.5) / 0.5;
  step.face = first ? &s.FlipRB_O : &s.FlipRB_P;
  step.degrees = first ? step.t * 90 : step.t * -90;
  step.factor = std::max<qint64>(1, TransitionManager::iSpinResize);
  return step;
}

// The face's half holder when the frame draws the half: turned well away from rest, opaque and
// not already reduced.
TransitionsState::HalfFace* HalfHolderFor(TransitionsState& s, const SpinStep& step) {
  if (step.factor != 1 || std::abs(step.degrees) < kSharpTurnDegrees || (*step.face)->Composite().hasAlphaChannel())
    return nullptr;
  return &s.spinHalves[*step.face == s.FlipRB_O ? 0 : 1];
}

// Draws the face into `target` and returns false, or, when the preparation made its veiled half,
// draws that and returns true. The half's pixels are mapped at exactly twice their size, so the
// face keeps its size and place whichever is drawn.
bool DrawSpinSource(TransitionsState& s, QPainter& p, const QRectF& target, const SpinStep& step) {
  const PicturePtr& face = *step.face;
  const TransitionsState::HalfFace* holder = HalfHolderFor(s, step);
  if (holder && holder->half) {
    p.drawImage(target, s.spinVeiledHalf, QRectF(0, 0, face->Width() / 2.0, face->Height() / 2.0));
    return true;
  }
  p.drawImage(target, face->Composite());
  return false;
}

// Clears the canvas around the turned face. An opaque face drawn without smoothing covers every
// pixel whose middle lies inside it, so only the corners it leaves need the background (a margin
// inside its edges included): near rest a small share of the canvas, which otherwise was filled
// whole and then drawn over again.
void FillAroundTurnedFace(Graphics& g, Color background, const QRect& canvas, const QTransform& turn,
                          const QRectF& face, bool opaque) {
  using namespace TransitionDrawing;
  constexpr double kMargin = 2;
  if (!opaque || face.width() <= 2 * kMargin || face.height() <= 2 * kMargin) {
    return Fill(g, background, canvas.x(), canvas.y(), canvas.width(), canvas.height());
  }
  QPainterPath around;
  around.setFillRule(Qt::OddEvenFill);
  around.addRect(canvas);
  around.addPolygon(turn.map(face.adjusted(kMargin, kMargin, -kMargin, -kMargin)));
  g.Painter().fillPath(around, QColor(background.red, background.green, background.blue));
}

}  // namespace

void PrepareSpin(TransitionsState& s, const FrameArea& a) {
  s.FlipRB_TT = Ticks();
  const SpinStep step = SpinStepOf(s);
  TransitionsState::HalfFace* holder = HalfHolderFor(s, step);
  if (!holder) return;
  const PicturePtr& half = HalfOf(*holder, *step.face);
  if (half) VeiledHalf(s, half, a.B, step.t);
}

void Spin(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const SpinStep step = SpinStepOf(s);
  const PicturePtr& face = *step.face;
  const double t = step.t, degrees = step.degrees;
  const qint64 factor = step.factor;
  // The turned face on a canvas grown to hold its corners, background in the corners: the
  // painter turns the reduced face as it draws it scaled back up.
  const double radians = degrees * M_PI / 180.0;
  const double fw = face->ViewWidth(), fh = face->ViewHeight();
  const double c = std::abs(std::cos(radians)), sn = std::abs(std::sin(radians));
  const int Wt = Int(fw * c + fh * sn + 1e-9), Ht = Int(fw * sn + fh * c + 1e-9);
  int w = int(Wt * factor), h = int(Ht * factor);
  int x = Int(a.Wc / 2.0 - w / 2.0), y = Int(a.Hc / 2.0 - h / 2.0);
  QTransform turn;
  turn.translate(x + w / 2.0, y + h / 2.0);
  turn.rotate(degrees);
  const double dw = fw * factor, dh = fh * factor;
  const QRectF target(-dw / 2, -dh / 2, dw, dh);
  FillAroundTurnedFace(g, a.B, QRect(x, y, w, h), turn, target, !face->Composite().hasAlphaChannel());
  bool veiled = false;
  {
    QPainter& p = g.Painter();
    p.save();
    p.setTransform(turn, true);
    veiled = DrawSpinSource(s, p, target, step);
    p.restore();
  }
  // The strips of the frame area beside and above or below the canvas. A canvas grown from a
  // reduced face can be a unit narrower or lower than the area on one side only, and that strip
  // kept the previous frame's pixels.
  if (x > 0) Fill(g, a.B, 0, 0, x, a.Hc);
  if (x + w < a.Wc) Fill(g, a.B, x + w, 0, a.Wc - (x + w), a.Hc);
  if (y > 0) Fill(g, a.B, 0, 0, a.Wc, y);
  if (y + h < a.Hc) Fill(g, a.B, 0, y + h, a.Wc, a.Hc - (y + h));
  if (y < 0) h += y, y = 0;
  if (x < 0) w += x, x = 0;
  // The veil over the background around the face leaves it as it is.
  if (!veiled) Veil(g, a.B, t, x, y, w, h);
  const qint64 elapsed = Ticks() - s.FlipRB_TT;
  s.FlipRB_TT = elapsed;
  if (s.FlipRB_iTotalTicks < elapsed) s.FlipRB_iTotalTicks = elapsed;
}

namespace {

// One axis of the wall: an odd number of tiles of `tile` units centred on `size`.
struct WallAxis {
  int start = 0;
  int total = 0;
  int count = 0;
};

WallAxis WallAlong(int size, int tile) {
  using namespace TransitionDrawing;
  WallAxis axis;
  axis.count = Int(double(size) / tile + 2);
  axis.total = tile * (axis.count % 2 == 1 ? axis.count : axis.count + 1);
  axis.start = Int(size / 2.0 - axis.total / 2.0);
  return axis;
}

// Tiles `texture` (pixels of a picture of multiple `m`) from (x0, y0) onward while a tile's corner
// lies at or before (xEnd, yEnd): one textured fill instead of a draw per tile, which for tiles of
// a few units would be thousands.
void Tile(Graphics& g, const QImage& texture, double m, int x0, int y0, int xEnd, int yEnd, int tw, int th) {
  if (xEnd < x0 || yEnd < y0) return;
  const int columns = (xEnd - x0) / tw + 1, rows = (yEnd - y0) / th + 1;
  // The texture's pixels by themselves, at ratio 1, read where they lie: setting the ratio on a
  // picture of the face would copy its pixels.
  const QImage pixels(texture.constBits(), texture.width(), texture.height(), texture.bytesPerLine(), texture.format());
  QBrush brush(pixels);
  brush.setTransform(QTransform(1 / m, 0, 0, 1 / m, x0, y0));
  g.Painter().fillRect(QRect(x0, y0, columns * tw, rows * th), brush);
}

// The face's halvings, made when the face is not the one they were made of.
const std::vector<PicturePtr>& HalvingsOf(TransitionsState::Halvings& h, const PicturePtr& face) {
  if (h.face.lock() != face || h.levels.empty()) {
    h.face = face;
    h.levels = TransitionDrawing::Halvings(face);
  }
  return h.levels;
}

// The face at `e` times its size, `amount` of the veil colour laid over it, in the state's tile
// picture: drawn from the smallest halving at least as large, whose scale is then between a half
// and one, so the painter's smoothing samples every pixel. The tile is the top left tw x th of the
// tile picture.
void WallTile(TransitionsState& s, const PicturePtr& face, int tw, int th, Color veil, double amount) {
  using namespace TransitionDrawing;
  const std::vector<PicturePtr>& levels = HalvingsOf(s.wallHalvings[face == s.FlipRB_O ? 0 : 1], face);
  const PicturePtr* from = &levels.front();
  for (const PicturePtr& level : levels) {
    if (level->Width() >= tw && level->Height() >= th) from = &level;
  }
  const QImage source = (*from)->Composite();
  if (s.wallTile.width() < tw || s.wallTile.height() < th || s.wallTile.format() != source.format())
    s.wallTile = PixelReserve::NewImage(face->Width(), face->Height(), source.format());
  // A window onto the tile picture's pixels: drawing into it writes them, copying nothing. Near
  // rest the tile is nearly the whole face, smoothed from it: in bands on the helper threads, as
  // the frame is.
  QImage tile(s.wallTile.bits(), tw, th, s.wallTile.bytesPerLine(), s.wallTile.format());
  BandPainter::Paint(tile, [&](QPainter& p, int) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(0, 0, tw, th), source, QRectF(0, 0, source.width(), source.height()));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Graphics onTile(&p, tw, th);
    Veil(onTile, veil, amount, 0, 0, tw, th);
  });
}

}  // namespace

namespace {

// Wall's frame: the face, the tiles' scale, the tile in view units and in pixels, and the rows
// and columns.
struct WallStep {
  const PicturePtr* face = nullptr;
  double e = 0;
  double m = 1;
  int Wt = 0, Ht = 0, tw = 0, th = 0;
  WallAxis across, down;
  // Tiles of two units or less are not drawn: the veil alone lies over the frame.
  bool Drawn() const { return Wt > 2 && Ht > 2 && tw > 0 && th > 0; }
  // At full scale the tile is the face as it is.
  bool WholeFace() const { return e == 1 && tw == (*face)->Width() && th == (*face)->Height(); }
};

WallStep WallStepOf(TransitionsState& s, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  s.FlipRB_bFlipped = D >= 0.5;
  s.FlipRB_tPic = nullptr;
  WallStep step;
  step.e = D < 0.5 ? 1 - D / 0.5 : (D - 0.5) / 0.5;
  step.face = D < 0.5 ? &s.FlipRB_O : &s.FlipRB_P;
  const PicturePtr& face = *step.face;
  if (!face) return step;
  step.m = face->PixelRatio();
  // A tile of no size is the whole face, veiled solid.
  step.Wt = int(face->Width() * step.e / step.m), step.Ht = int(face->Height() * step.e / step.m);
  if (step.Wt <= 0 || step.Ht <= 0) step.Wt = ViewW(face), step.Ht = ViewH(face);
  step.tw = std::min(int(step.Wt * step.m), face->Width());
  step.th = std::min(int(step.Ht * step.m), face->Height());
  step.across = WallAlong(a.W, step.Wt);
  step.down = WallAlong(a.H, step.Ht);
  s.FlipRB_xStart = step.across.start;
  s.FlipRB_wTotal = step.across.total;
  s.FlipRB_yStart = step.down.start;
  s.FlipRB_hTotal = step.down.total;
  s.FlipRB_i = step.down.count;
  return step;
}

}  // namespace

void PrepareWall(TransitionsState& s, const FrameArea& a) {
  const WallStep step = WallStepOf(s, a);
  if (!*step.face || !step.Drawn() || step.WholeFace()) return;
  WallTile(s, *step.face, step.tw, step.th, a.B, 1 - step.e);
}

void Wall(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const WallStep step = WallStepOf(s, a);
  const PicturePtr& face = *step.face;
  if (!face) return;
  // The tiles cover the whole area, so the veil goes into the one tile instead of over every
  // pixel of the frame.
  if (!step.Drawn()) {
    if (step.e != 1) Veil(g, a.B, 1 - step.e, 0, 0, a.Wc, a.Hc);
    return;
  }
  // The preparation's tile, read where it lies.
  const QImage tile = step.WholeFace() ? face->Composite()
                                       : QImage(s.wallTile.constBits(), step.tw, step.th, s.wallTile.bytesPerLine(),
                                                s.wallTile.format());
  Tile(g, tile, step.m, step.across.start, step.down.start, step.across.total, step.down.total, step.Wt, step.Ht);
}

void PrepareZoom(TransitionsState& s, const FrameArea&) {
  using namespace TransitionDrawing;
  const PicturePtr& O = s.FlipRB_O;
  if (s.FlipRB_aSub != 1 || !O || s.FlipRB_D < 0.5) return;
  // The key the driver computed on a quarter of the pixels goes into the old face once.
  if (!s.FlipRB_bDidMaskOut && s.FlipRB_tPic) {
    s.FlipRB_bDidMaskOut = true;
    const PicturePtr mask = O->Mask();
    const PicturePtr key = s.FlipRB_tPic->Mask();
    if (mask && key) {
      Graphics& m = mask->Surface();
      DrawInto(m, key, 0, 0, ViewW(mask), ViewH(mask));
      m.End();
    }
  }
}

void Zoom(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  const PicturePtr& P = s.FlipRB_P;
  if (s.FlipRB_aSub == 0) {
    // The veil lies over the previous frame, so the old picture fades frame by frame.
    Veil(g, a.B, D, 0, 0, a.Wc, a.Hc);
    const int w = Int(ViewW(P) * D), h = Int(ViewH(P) * D);
    DrawInto(g, P, Int(a.Wc / 2.0 - w / 2.0), Int(a.Hc / 2.0 - h / 2.0), w, h);
    return;
  }
  if (s.FlipRB_aSub != 1) return;
  const PicturePtr& O = s.FlipRB_O;
  if (!O) return;
  if (D < 0.5) {
    Fill(g, a.B, 0, 0, a.Wc, a.Hc);
  } else {
    DrawAt(g, P, 0, 0);
    Veil(g, a.B, (1 - D) * 2, 0, 0, a.Wc, a.Hc);
  }
  const int w = Int(ViewW(P) * (1 - D)), h = Int(ViewH(P) * (1 - D));
  DrawInto(g, O, Int(a.W / 2.0 - w / 2.0), Int(a.H / 2.0 - h / 2.0), w, h);
}

void ZoomPush(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  const qint64 v = s.FlipRB_aSub;
  if (v != 0 && v != 1) return;
  // The last frame shows the new face whole, as every other kind's does.
  if (D >= 1) return DrawInto(g, s.FlipRB_P, 0, 0, a.Wc, a.Hc);
  const double scale = v == 0 ? 1 + 10 * (1 - D) : 1 + 10 * D;
  const PicturePtr& lower = v == 0 ? s.FlipRB_P : s.FlipRB_O;
  const PicturePtr& upper = v == 0 ? s.FlipRB_O : s.FlipRB_P;
  const int w = Int(ViewW(s.FlipRB_P) * scale), h = Int(ViewH(s.FlipRB_P) * scale);
  const int x = Int(a.W / 2.0 - w / 2.0), y = Int(a.H / 2.0 - h / 2.0);
  // The veil's amount is the magnification, at least 1, so the veil between the faces is solid
  // and the lower face never shows: it is not drawn.
  const double veil = std::clamp(scale, 0.0, 1.0);
  if (veil < 1) DrawInto(g, lower, x, y, w, h);
  Veil(g, a.B, veil, x, y, w, h);
  DrawInto(g, upper, x, y, w, h);
}

}  // namespace TransitionPainter
