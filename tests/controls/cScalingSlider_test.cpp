#include <gtest/gtest.h>

#include "controls/MouseEvents.h"
#include "controls/cScalingSlider.h"
#include "platform/Graphics.h"

namespace {

TEST(cScalingSlider, PartsScaleWithTheControl) {
  struct Case {
    int w, h;
    bool vertical;
    int trackW, trackH, knob, blur;
  } cases[] = {
      {38, 143, true, 5, 139, 25, 1},      // the main window's volume slider
      {300, 291, false, 296, 43, 215, 4},  // the floating volume window's
      {50, 50, false, 46, 7, 35, 1},       // a square control is horizontal
      {100, 20, false, 96, 3, 15, 1},      // thin: a track of at least 3, a knob of at least 14
      {200, 40, false, 196, 6, 30, 1},
  };
  for (const Case& c : cases) {
    const auto g = cScalingSlider::GeometryFor(c.w, c.h);
    EXPECT_EQ(g.vertical, c.vertical) << c.w << "x" << c.h;
    EXPECT_EQ(g.trackWidth, c.trackW) << c.w << "x" << c.h;
    EXPECT_EQ(g.trackHeight, c.trackH) << c.w << "x" << c.h;
    EXPECT_EQ(g.knob, c.knob) << c.w << "x" << c.h;
    EXPECT_EQ(g.blur, c.blur) << c.w << "x" << c.h;
  }
}

TEST(cScalingSlider, TrackAndKnobPicturesAreShapedGradients) {
  cScalingSlider slider;
  slider.resize(38, 143);
  slider.RenderElements();
  const PicturePtr track = slider.TrackPicture();
  ASSERT_TRUE(track);
  EXPECT_EQ(track->Width(), 5);
  EXPECT_EQ(track->Height(), 139);
  const QImage t = track->Composite();
  EXPECT_LT(qAlpha(t.pixel(0, 0)), 64);  // fully round ends
  EXPECT_EQ(qAlpha(t.pixel(2, 70)), 255);
  EXPECT_EQ(track->Pixel(0, 70), Color::FromHex(0x666666));  // a vertical slider's track runs across
  EXPECT_GT(track->Pixel(4, 70).red, 0x99);
  const PicturePtr knob = slider.KnobPicture();
  ASSERT_TRUE(knob);
  EXPECT_GT(knob->Width(), 25);  // the shadow adds a margin
  slider.RenderElements();
  EXPECT_EQ(slider.KnobPicture(), knob);  // nothing changed: nothing rebuilt
  slider.resize(300, 291);
  slider.RenderElements();
  EXPECT_EQ(slider.TrackPicture()->Width(), 296);
  EXPECT_EQ(slider.TrackPicture()->Pixel(100, 0), Color::FromHex(0x666666));  // horizontal: top to bottom
  EXPECT_NE(slider.KnobPicture(), knob);
}

TEST(cScalingSlider, ValuesAreClampedAndOnlyChangesAreReported) {
  cScalingSlider slider;
  int changes = 0;
  QObject::connect(&slider, &cScalingSlider::ValueChanged, [&] { ++changes; });
  slider.SetValue(150);
  EXPECT_EQ(slider.Value(), 100);
  EXPECT_DOUBLE_EQ(slider.Position(), 1.0);
  slider.SetValue(-5);
  EXPECT_EQ(slider.Value(), 0);
  slider.SetValue(0);  // the value already stored
  EXPECT_EQ(changes, 2);
  slider.SetValue(25);
  EXPECT_DOUBLE_EQ(slider.Position(), 0.25);
  slider.SetMinimum(60);
  slider.SetMaximum(40);  // below the minimum: every assignment stores the minimum
  slider.SetValue(50);
  EXPECT_EQ(slider.Value(), 60);
  slider.SetMaximum(60);
  slider.SetValue(70);  // an empty range: the knob rests at the low end
  EXPECT_EQ(slider.Value(), 60);
  EXPECT_EQ(cScalingSlider::ValueAt(1.0, 0, 100), 100);
  EXPECT_EQ(cScalingSlider::ValueAt(0.999, 0, 100), 99);
  EXPECT_EQ(cScalingSlider::ValueAt(0.5, 20, 40), 30);
}

TEST(cScalingSlider, PressingBesideTheKnobJumpsAndDraggingFollows) {
  using namespace MouseEvents;
  cScalingSlider slider;
  slider.resize(38, 143);
  slider.show();
  slider.grab();  // painted once: the knob's place is known
  int changes = 0;
  QObject::connect(&slider, &cScalingSlider::ValueChanged, [&] { ++changes; });
  const int kh = slider.KnobPicture()->Height();
  Press(slider, 19, 100);  // below the knob, which stands at the top
  EXPECT_TRUE(slider.Pressed());
  const double f = (100.0 - kh / 2) / (143 - kh);
  EXPECT_NEAR(slider.Position(), f, 1e-9);
  EXPECT_EQ(slider.Value(), cScalingSlider::ValueAt(f, 0, 100));
  EXPECT_EQ(changes, 1);  // at once, before any drag
  Drag(slider, 19, 100);  // the pointer did not move: nothing
  EXPECT_EQ(changes, 1);
  Drag(slider, 19, 500);  // beyond the end: held there
  EXPECT_DOUBLE_EQ(slider.Position(), 1.0);
  EXPECT_EQ(slider.Value(), 100);
  Drag(slider, 19, -50);
  EXPECT_EQ(slider.Value(), 0);
  // A step too small to change the value still moves the knob.
  const int before = changes;
  Drag(slider, 19, kh / 2 + 1);
  EXPECT_GT(slider.Position(), 0.0);
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_EQ(changes, before);
  Release(slider, 19, 10);
  EXPECT_FALSE(slider.Pressed());
  slider.SetValue(50);  // code places the knob at the value's fraction
  EXPECT_DOUBLE_EQ(slider.Position(), 0.5);
}

TEST(cScalingSlider, TheKnobIsDrawnWhereTheValuePutsIt) {
  cScalingSlider slider;
  slider.resize(300, 60);
  slider.show();
  auto knobBrightnessAt = [&](int x) {
    const QImage shot = slider.grab().toImage();
    return qGray(shot.pixel(x, 30 - 8));  // the knob's upper half is its light part
  };
  const int atLeftLow = knobBrightnessAt(20), atRightLow = knobBrightnessAt(280);
  slider.SetValue(100);
  const int atLeftHigh = knobBrightnessAt(20), atRightHigh = knobBrightnessAt(280);
  // The knob's pixel moves from the left end to the right end; where it leaves, the ground shows.
  EXPECT_GT(std::abs(atLeftLow - atLeftHigh), 20);
  EXPECT_GT(std::abs(atRightHigh - atRightLow), 20);
  EXPECT_NEAR(atLeftLow, atRightHigh, 2);
  EXPECT_NEAR(atLeftHigh, atRightLow, 2);
  EXPECT_EQ(slider.KnobX(), 300 - slider.KnobPicture()->Width());
}

}  // namespace
