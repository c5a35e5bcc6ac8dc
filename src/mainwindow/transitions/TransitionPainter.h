#pragma once
#include "mainwindow/transitions/TransitionsState.h"
#include "platform/Color.h"

class Graphics;

// Draws one frame of a transition from the flip state. `g` is the frame area: the surface of the
// driver's frame picture, which keeps the previous frame, so kinds that build on it (Grid, Stripes
// without the old face, Flip's second half, Zoom's first variant) draw only what changes.
//
// Sizes are view units throughout: a face of (w x m) x (h x m) pixels at pixel multiple m measures
// w x h, and a rectangle taken from a face is converted to its pixels, so every kind shows the
// faces at the size of the view whatever the multiple.
namespace TransitionPainter {

struct FrameArea {
  int W = 0;   // the display area's laid-out width
  int H = 0;   // the view's height
  int Wc = 0;  // the frame area's width and height
  int Hc = 0;
  Color B;        // the theme's background
  Color overlay;  // black on a dark theme, white on a light one
};

// The frame for the running kind at FlipRB_D; an unknown kind draws nothing. A face a kind needs
// that is missing skips the frame: what was drawn before stays.
void PaintFrame(TransitionsState& s, Graphics& g, const FrameArea& a);
// The same frame drawn into the frame picture in bands on several threads (see BandPainter, and
// its note on scaled pictures), or with `helped` false in the same bands on this thread alone:
// the same pixels either way, and the same state afterwards. A frame of a kind is made in two
// steps for it:
// the kind's preparation, on the calling thread, makes or changes the work pictures the frame
// draws from; then the kind draws each band from a copy of the state, reading every picture but
// the frame's and changing the state's plain fields only, alike in every band.
void PaintFrameInBands(TransitionsState& s, const PicturePtr& frame, const FrameArea& a, bool helped = true);

// The kinds that move, reveal, fade or fold whole faces.
void Cover(TransitionsState& s, Graphics& g, const FrameArea& a);
void Reveal(TransitionsState& s, Graphics& g, const FrameArea& a);
void Slide(TransitionsState& s, Graphics& g, const FrameArea& a);
void Stripes(TransitionsState& s, Graphics& g, const FrameArea& a);
void Grid(TransitionsState& s, Graphics& g, const FrameArea& a);
void FadeOutIn(TransitionsState& s, Graphics& g, const FrameArea& a);
void Dissolve(TransitionsState& s, Graphics& g, const FrameArea& a);
void ZoomFade(TransitionsState& s, Graphics& g, const FrameArea& a);
void Flip(TransitionsState& s, Graphics& g, const FrameArea& a);

// The kinds that first transform a face, each with its preparation.
void PrepareBlocky(TransitionsState& s, const FrameArea& a);
void PrepareBlur(TransitionsState& s, const FrameArea& a);
void PrepareSpin(TransitionsState& s, const FrameArea& a);
void PrepareWall(TransitionsState& s, const FrameArea& a);
void PrepareZoom(TransitionsState& s, const FrameArea& a);
void Blocky(TransitionsState& s, Graphics& g, const FrameArea& a);
void Blur(TransitionsState& s, Graphics& g, const FrameArea& a);
void Spin(TransitionsState& s, Graphics& g, const FrameArea& a);
void Wall(TransitionsState& s, Graphics& g, const FrameArea& a);
void Zoom(TransitionsState& s, Graphics& g, const FrameArea& a);
void ZoomPush(TransitionsState& s, Graphics& g, const FrameArea& a);

}  // namespace TransitionPainter
