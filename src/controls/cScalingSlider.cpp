/*
 * Draws a slider from two cached pictures and turns pointer positions into an integer value.
 * Presses and drags meet in doDrag, which stores the knob's fraction first and then sets the
 * value; a value set by code goes the other way, from value to fraction. Painting derives the
 * knob's corner from the fraction, and the next press is tested against that corner, so hit
 * testing follows the last paint.
 */
#include "controls/cScalingSlider.h"

#include <QPainter>
#include <algorithm>

#include "core/ImagePlayEffectsLibrary.h"
#include "platform/Graphics.h"

namespace {

const Color kBlack = Color::FromHex(0x000000);
const Color kWhite = Color::FromHex(0xFFFFFF);

// Makes the picture transparent everywhere but `shape`, which `draw` fills on its mask.
template <typename Draw>
void ShapeMask(const PicturePtr& p, Draw draw) {
  // White is transparent in a mask and black opaque, so the white fill must come before the shape
  // or it would wipe it out.
  Graphics& m = p->Mask()->Surface();
  m.SetForeColor(kWhite);
  m.FillRect(0, 0, p->Width(), p->Height());
  m.SetForeColor(kBlack);
  draw(m);
  m.End();
}

}  // namespace

// Equal sides count as horizontal. A 200 x 20 control gets a 196 x 3 track, a knob of max(14,
// min(20, 5 * 3)) = 15 and a blur of 1, since 15 * 0.03 is below the minimum.
cScalingSlider::Geometry cScalingSlider::GeometryFor(int width, int height) {
  Geometry g;
  g.vertical = width < height;
  if (g.vertical) {
    g.trackWidth = int(std::max(3.0, width * 0.15));
    g.trackHeight = height - 4;
  } else {
    g.trackWidth = width - 4;
    g.trackHeight = int(std::max(3.0, height * 0.15));
  }
  g.knob = int(std::max(14, std::min(std::min(width, height), 5 * std::min(g.trackWidth, g.trackHeight))));
  g.blur = int(std::min(4.0, std::max(1.0, g.knob * 0.03)));
  return g;
}

// Blends the two ends and drops the decimals: f = 0.5 over 0 to 5 gives 2, and over 0 to 100 the
// value 100 needs f = 1.
int cScalingSlider::ValueAt(double f, int minimum, int maximum) { return int(maximum * f + minimum * (1 - f)); }

cScalingSlider::cScalingSlider(QWidget* parent) : Canvas(parent) {
  connect(this, &Canvas::MouseDrag, this, &cScalingSlider::OnDrag);
  connect(this, &Canvas::MouseUp, this, &cScalingSlider::OnRelease);
}

void cScalingSlider::SetValue(int v) {
  if (v > Maximum_) v = Maximum_;
  if (v < Minimum_) v = Minimum_;
  if (v == mValue) return;
  mValue = v;
  // In a drag the pointer's own fraction stays. Over 0 to 3, f = 0.5 gives the value 1, and
  // working back from it would pull the knob to 0.33.
  if (!ValueChangeInternal) {
    // An empty range puts the knob at the low end.
    position = Maximum_ > Minimum_ ? std::clamp(double(v - Minimum_) / (Maximum_ - Minimum_), 0.0, 1.0) : 0.0;
    update();
  }
  // Raised after the fraction is set on both paths, so a handler that reads Position gets the new
  // one.
  Q_EMIT ValueChanged();
}

void cScalingSlider::RenderElements() {
  const Geometry geo = GeometryFor(width(), height());
  if (geo.trackWidth < 1 || geo.trackHeight < 1) {
    pTrack.reset();  // too short along its axis for a track
  } else if (!pTrack || pTrack->Width() != geo.trackWidth || pTrack->Height() != geo.trackHeight) {
    pTrack = ImagePlayEffectsLibrary::GradientWipe(geo.trackWidth, geo.trackHeight, !geo.vertical,
                                                   {Color::FromHex(0x666666), Color::FromHex(0xCCCCCC)});
    if (pTrack) {
      const int corner = std::min(geo.trackWidth, geo.trackHeight);
      ShapeMask(pTrack, [&](Graphics& m) { m.FillRoundRect(0, 0, geo.trackWidth, geo.trackHeight, corner, corner); });
    }
  }

  const int k = geo.knob;
  // Side and pressed state are all the knob picture depends on, as the blur follows from the side.
  if (k == lastButtonSize && buttonDown == lastButtonDown && pButton) return;
  lastButtonSize = k;
  lastButtonDown = buttonDown;
  PicturePtr knob = ImagePlayEffectsLibrary::GradientWipe(
      k, k, true,
      buttonDown ? std::vector<Color>{Color::FromHex(0x777777), Color::FromHex(0x333333)}
                 : std::vector<Color>{Color::FromHex(0xFFFFFF), Color::FromHex(0x777777)});
  if (!knob) return;
  ShapeMask(knob, [k](Graphics& m) { m.FillOval(2, 2, k - 4, k - 4); });
  pButton = ImagePlayEffectsLibrary::ShadowDeep(knob, geo.blur, 0, 2, 0, 0, kBlack);
}

void cScalingSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  PaintSlider(g);
}

void cScalingSlider::PaintSlider(Graphics& g) {
  // Must come first: a resize since the last paint changes the picture sizes used below.
  RenderElements();
  const int gW = g.Width(), gH = g.Height();
  if (pTrack) {
    trackX = int(gW / 2.0 - pTrack->Width() / 2.0);
    trackY = int(gH / 2.0 - pTrack->Height() / 2.0);
    g.DrawPicture(pTrack, trackX, trackY);
  }
  if (!pButton) return;
  const int kw = pButton->Width(), kh = pButton->Height();
  // The knob travels over the length it leaves free: a knob 20 high in a height of 200 at position
  // 0.5 lies at y = 90.
  if (GeometryFor(width(), height()).vertical) {
    buttonX = int(gW / 2.0 - kw / 2.0);
    buttonY = int((gH - kh) * position);
  } else {
    buttonX = int((gW - kw) * position);
    buttonY = int(gH / 2.0 - kh / 2.0);
  }
  g.DrawPicture(pButton, buttonX, buttonY);
}

bool cScalingSlider::HandleMouseDown(int x, int y) {
  // Fixed for the whole drag, so a resize under way does not switch the axis.
  dragVertical = width() < height();
  lastMouseX = x;
  lastMouseY = y;
  const int kw = pButton ? pButton->Width() : 0, kh = pButton ? pButton->Height() : 0;
  if (buttonX <= x && x <= buttonX + kw && buttonY <= y && y <= buttonY + kh) {
    clickX = x - buttonX;  // grabbed where pressed: the knob does not jump
    clickY = y - buttonY;
  } else {
    clickX = kw / 2;  // pressed beside it: the knob's centre jumps to the pointer
    clickY = kh / 2;
  }
  buttonDown = true;
  // Needs buttonDown already set to build the pressed knob, whose size doDrag then reads.
  RenderElements();
  doDrag(x, y);
  return true;
}

void cScalingSlider::OnDrag(int x, int y) {
  // The press stored its own point, so a drag report from the same pixel changes nothing.
  if (x == lastMouseX && y == lastMouseY) return;
  lastMouseX = x;
  lastMouseY = y;
  doDrag(x, y);
}

void cScalingSlider::OnRelease(int, int) {
  buttonDown = false;
  RenderElements();
  update();
}

void cScalingSlider::doDrag(int x, int y) {
  const int kw = pButton ? pButton->Width() : 0, kh = pButton ? pButton->Height() : 0;
  // A knob as long as the control leaves no free length: it then stays at the low end.
  const int free = dragVertical ? height() - kh : width() - kw;
  // Inverse of the placing in PaintSlider. With a width of 220, a knob of 20 and clickX = 10, the
  // pointer at x = 110 gives 100 / 200 = 0.5; at x = 5 it gives a negative fraction, clamped to 0.
  double f = free > 0 ? (dragVertical ? double(y - clickY) : double(x - clickX)) / free : 0.0;
  f = std::clamp(f, 0.0, 1.0);
  position = f;
  ValueChangeInternal = true;
  SetValue(ValueAt(f, Minimum_, Maximum_));
  ValueChangeInternal = false;
  // Needed even when the value stays the same: SetValue then returns early, yet the knob may have
  // moved by a few pixels.
  update();
}
