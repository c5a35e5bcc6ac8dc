// The kinds that fade or fold whole faces: Fade Out/In, Dissolve, Zoom Fade and Flip.
#include <algorithm>

#include "mainwindow/transitions/TransitionDrawing.h"
#include "mainwindow/transitions/TransitionPainter.h"
#include "platform/Graphics.h"

namespace TransitionPainter {

namespace {

// The overlay colour with a transparency byte (0 solid, 255 invisible).
Color Overlay(const FrameArea& a, int transparency) {
  Color c = a.overlay;
  c.transparency = quint8(std::clamp(transparency, 0, 255));
  return c;
}

void FillTranslucent(Graphics& g, Color c, int w, int h) {
  if (c.transparency == 255) return;
  g.SetForeColor(c);
  g.FillRect(0, 0, w, h);
}

}  // namespace

void FadeOutIn(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  double shown;  // how far the overlay has come: 0 clear, 1 solid
  if (D < 0.5) {
    DrawInto(g, s.FlipRB_O, 0, 0, a.Wc, a.Hc);
    shown = D / 0.5;
  } else {
    DrawInto(g, s.FlipRB_P, 0, 0, a.Wc, a.Hc);
    shown = 1 - (D - 0.5) / 0.5;
  }
  FillTranslucent(g, Overlay(a, Int((1 - shown) * 255)), a.Wc, a.Hc);
}

void Dissolve(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  DrawAt(g, s.FlipRB_O, 0, 0);
  // The new face covers the old one by the share D.
  DrawIntoFaded(g, s.FlipRB_P, 0, 0, ViewW(s.FlipRB_P), ViewH(s.FlipRB_P), OpacityOfGreyValue(1 - s.FlipRB_D));
}

void ZoomFade(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  double f;  // the face's scale; the overlay is solid at 0
  if (D < 0.5) {
    s.FlipRB_bFlipped = false;
    f = 1 - D / 0.5;
  } else {
    s.FlipRB_bFlipped = true;
    f = (D - 0.5) / 0.5;
  }
  const int w = Int(a.W * f), h = Int(a.H * f);
  const int x = Int(a.W / 2.0 - w / 2.0), y = Int(a.H / 2.0 - h / 2.0);
  Fill(g, a.B, 0, 0, a.Wc, a.Hc);
  DrawInto(g, s.FlipRB_bFlipped ? s.FlipRB_P : s.FlipRB_O, x, y, w, h);
  FillTranslucent(g, Overlay(a, Int(255 * f)), a.Wc, a.Hc);
}

void Flip(TransitionsState& s, Graphics& g, const FrameArea& a) {
  using namespace TransitionDrawing;
  const double D = s.FlipRB_D;
  if (D < 0.5) {
    const int Ho = ViewH(s.FlipRB_O);
    const int w = Int(ViewW(s.FlipRB_O) * (1 - D / 0.5));
    const int x = Int(a.W / 2.0 - w / 2.0), y = Int(a.H / 2.0 - Ho / 2.0);
    DrawInto(g, s.FlipRB_O, x, y, w, Ho);
    Fill(g, a.B, 0, 0, x, a.Hc);
    Fill(g, a.B, x + w, 0, a.Wc - (x + w), a.Hc);
    s.FlipRB_bFlipped = false;
    return;
  }
  // The second half clears once; the new face only widens, so each frame covers the last.
  if (!s.FlipRB_bFlipped) {
    Fill(g, a.B, 0, 0, a.Wc, a.Hc);
    s.FlipRB_bFlipped = true;
  }
  const int Hp = ViewH(s.FlipRB_P);
  const int w = Int(ViewW(s.FlipRB_P) * (D - 0.5) / 0.5);
  const int x = Int(a.W / 2.0 - w / 2.0), y = Int(a.H / 2.0 - Hp / 2.0);
  DrawInto(g, s.FlipRB_P, x, y, w, Hp);
}

}  // namespace TransitionPainter
