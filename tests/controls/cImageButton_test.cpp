/*
 * Checks an image button in three stages: the layout arithmetic for its picture and arrow, its
 * reaction to mouse input, and the pixels it paints. The input tests log signals and the MouseDown
 * callback into one list, so comparing it pins the order of events as well as their number. The
 * painting tests draw a red picture on a white ground through Render and read single pixels back.
 * The last test shows a real window, as it depends on a partial repaint.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include "FakeBarOwner.h"
#include "MouseEvents.h"
#include "ScreenSurface.h"
#include "controls/cImageButton.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace {

// The picture is scaled to a box of half the button's width and height, each at least 10, and
// centred. In the third case the box is 20 x 20, so 64 x 32 shrinks by 20 / 64 to 20 x 10, placed
// at ((40 - 20) / 2, (40 - 10) / 2) = (10, 15). A picture of no size gives an empty rectangle.
TEST(cImageButton, ThePictureFitsHalfTheButtonButNoLessThanTenPoints) {
  struct Case {
    QRect area;
    int pw, ph;
    QRect drawn;
  } cases[] = {
      // fit box 10 x 21 (10 at least), f = 10 / 64
      {QRect(0, 0, 15, 42), 64, 64, QRect(2, 16, 10, 10)},
      {QRect(100, 5, 15, 42), 64, 64, QRect(102, 21, 10, 10)},
      // half of 40 x 40, a wide picture keeping its proportions
      {QRect(0, 0, 40, 40), 64, 32, QRect(10, 15, 20, 10)},
      // smaller than 20: the picture overflows the button
      {QRect(0, 0, 8, 8), 64, 64, QRect(-1, -1, 10, 10)},
      {QRect(0, 0, 40, 40), 0, 0, QRect()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cImageButton::FitPicture(c.area, c.pw, c.ph).rect, c.drawn) << c.area.width() << "x" << c.area.height();
}

// The arrow keeps the 2 : 1 shape of its 32 x 16 source and rests on the bottom edge. Its gap on
// the right grows with the button: 15 - (9 + 4) = 2 at width 15, 50 - (35 + 10) = 5 at width 50.
TEST(cImageButton, TheDropDownArrowSitsAtTheLowerRight) {
  // A 15 x 42 button: box 4 x 8.4, arrow 4 x 2, its right edge 2 in from the button's.
  EXPECT_EQ(cImageButton::ArrowRect(QRect(0, 0, 15, 42), 32, 16), QRect(9, 40, 4, 2));
  EXPECT_EQ(cImageButton::ArrowRect(QRect(10, 20, 15, 42), 32, 16), QRect(19, 60, 4, 2));
  // A 50 x 50 button: box 10 x 10, arrow 10 x 5.
  EXPECT_EQ(cImageButton::ArrowRect(QRect(0, 0, 50, 50), 32, 16), QRect(35, 45, 10, 5));
}

class ImageButton : public ::testing::Test {
 protected:
  void SetUp() override {
    button.resize(20, 20);
    button.SetDelegate(&owner);
    QObject::connect(&button, &cImageButton::Action, [this] { events << QStringLiteral("Action"); });
    QObject::connect(&button, &cImageButton::MouseUp, [this](int, int) { events << QStringLiteral("MouseUp"); });
    // The return value tells the button whether its owner took the press. The logged text also
    // keeps the state of Pressed at the moment of the call, which shows what the button did before
    // telling its owner.
    button.MouseDown = [this](int, int) {
      events << (button.Pressed ? QStringLiteral("MouseDown pressed") : QStringLiteral("MouseDown"));
      return takeRelease;
    };
  }
  // Declared before the button, so it is destroyed after it and the pointer given to SetDelegate
  // stays valid for the button's whole life.
  FakeBarOwner owner;
  cImageButton button;
  QStringList events;
  bool takeRelease = false;
};

TEST_F(ImageButton, AnOrdinaryButtonActsOnTheReleaseInside) {
  using namespace MouseEvents;
  Press(button, 5, 5);
  EXPECT_EQ(owner.resets, 1);
  EXPECT_TRUE(button.Pressed);
  Release(button, 20, 20);  // the right and bottom edges are inside
  EXPECT_FALSE(button.Pressed);
  EXPECT_EQ(events, QStringList({"MouseDown pressed", "Action"}));

  events.clear();
  Press(button, 5, 5);
  Release(button, 21, 5);
  EXPECT_FALSE(button.Pressed);  // cleared either way
  EXPECT_EQ(events, QStringList({"MouseDown pressed"}));
}

TEST_F(ImageButton, AMenuButtonActsOnThePressBeforeItsOwnerSeesIt) {
  using namespace MouseEvents;
  button.HasMenu = true;
  bool pressedDuringAction = false;
  QObject::connect(&button, &cImageButton::Action, [&] { pressedDuringAction = button.Pressed; });
  Press(button, 5, 5);
  EXPECT_TRUE(pressedDuringAction);
  EXPECT_FALSE(button.Pressed);
  Release(button, 5, 5);
  // MouseDown is logged without "pressed" because the press sets Pressed, raises Action and clears
  // Pressed again before it tells the owner.
  EXPECT_EQ(events, QStringList({"Action", "MouseDown"}));  // and the release raises nothing
}

TEST_F(ImageButton, TheReleaseReachesTheOwnerOnlyWhenItTookThePress) {
  using namespace MouseEvents;
  takeRelease = true;
  Press(button, 5, 5);
  EXPECT_TRUE(button.bMouseDownHandled);
  // x = 30 lies outside the 20 wide button, so no Action follows, yet the owner that took the
  // press still gets its MouseUp.
  Release(button, 30, 5);
  EXPECT_EQ(events, QStringList({"MouseDown pressed", "MouseUp"}));
}

TEST_F(ImageButton, AManuallySwitchedButtonLeavesPressedToItsOwner) {
  using namespace MouseEvents;
  button.ManualSwitchPressed = true;
  for (const bool menu : {false, true}) {
    button.HasMenu = menu;
    // Both starting values are needed: a button that wrongly cleared Pressed would go unnoticed
    // with false, one that wrongly set it with true.
    for (const bool pressed : {false, true}) {
      button.Pressed = pressed;
      Press(button, 5, 5);
      EXPECT_EQ(button.Pressed, pressed);
      Release(button, 5, 5);
      EXPECT_EQ(button.Pressed, pressed);
    }
  }
}

TEST_F(ImageButton, PushActsWithoutPressing) {
  button.Push();
  EXPECT_EQ(events, QStringList({"Action"}));
  EXPECT_FALSE(button.Pressed);
  cImageButton alone;
  alone.Push();  // no handler: nothing happens
}

TEST_F(ImageButton, APictureIsStaleUntilOneIsSetAndAfterTheOwnerMarksIt) {
  EXPECT_TRUE(button.ImageNeedsUpdate());
  const PicturePtr opaque = Picture::Create(8, 8);
  button.SetImage(opaque);
  EXPECT_FALSE(button.ImageNeedsUpdate());
  EXPECT_TRUE(button.Image()->HasAlphaChannel());  // kept as an alpha copy
  EXPECT_NE(button.Image(), opaque);
  button.SetImageNeedsUpdate();
  EXPECT_TRUE(button.ImageNeedsUpdate());
  button.SetImage(Picture::CreateAlpha(8, 8));
  EXPECT_FALSE(button.ImageNeedsUpdate());
  button.SetImage(nullptr);
  EXPECT_TRUE(button.ImageNeedsUpdate());
}

// ---- Painting.

struct PaintedImageButton : ::testing::Test {
  void SetUp() override {
    button.resize(40, 40);
    button.SetDelegate(&owner);
    button.retinaMultiple = 1;
    PicturePtr picture = Picture::CreateAlpha(64, 64);
    picture->MutableImage().fill(qRgba(255, 0, 0, 255));
    button.SetImage(picture);
  }
  FakeBarOwner owner;
  QImage Render(int multiple = 1) {
    ScreenSurface screen(40, 40, multiple);
    screen.image.fill(qRgba(255, 255, 255, 255));
    button.Draw(screen.g, -1, -1, -1, -1);
    screen.painter.end();
    return screen.image;
  }
  cImageButton button;
};

TEST_F(PaintedImageButton, PictureEdgesAndPressedShade) {
  QImage image = Render();
  // The picture fills the middle 20 x 20.
  EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(29, 29), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
  // Thin darker lines at both edges, black at 15 %.
  EXPECT_NEAR(qRed(image.pixel(0, 5)), 217, 2);
  EXPECT_NEAR(qRed(image.pixel(39, 5)), 217, 2);
  EXPECT_EQ(image.pixel(1, 5), qRgb(255, 255, 255));

  // Black at 15 % leaves 0.85 of what lies below: the shade turns 255 into 217, and the edge line
  // over it gives 0.85 * 217 = 184.
  button.Pressed = true;
  image = Render();
  EXPECT_NEAR(qRed(image.pixel(5, 5)), 217, 2);
  EXPECT_NEAR(qRed(image.pixel(0, 5)), 184, 3);  // edge over the shade
}

TEST_F(PaintedImageButton, AMenuButtonDrawsItsArrow) {
  ColorScheme::Title = Color::Rgb(0, 0, 255);
  GlobalModule::pDropDownIndicator = nullptr;
  button.HasMenu = true;
  const QImage image = Render();
  // A 40 x 40 button: arrow 8 x 4 at (28, 36).
  bool blue = false;
  // White has full blue as well, so low red is what tells the arrow from the ground. One such
  // pixel is enough, which leaves the arrow's exact outline open.
  for (int y = 36; y < 40; ++y)
    for (int x = 28; x < 36; ++x) blue |= qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100;
  EXPECT_TRUE(blue);
}

TEST_F(PaintedImageButton, OnADoubleDensityScreenThePictureLandsInTheSamePlace) {
  button.retinaMultiple = 2;
  for (int paint = 0; paint < 2; ++paint) {  // the second paint draws the kept copy
    const QImage image = Render(2);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(59, 59), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 255));
  }
}

TEST_F(PaintedImageButton, WhileTheWindowAnimatesThePictureIsDrawnAsItIs) {
  owner.animating = true;
  const QImage image = Render();
  EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));  // drawn from the full-size picture
}

TEST(cImageButton, APartialRepaintLaysTheButtonOutInItsWholeArea) {
  cImageButton button;
  button.resize(40, 40);
  QList<QRect> laidOut;
  QObject::connect(&button, &cImageButton::PaintBackground,
                   [&](Graphics&, int x, int y, int w, int h) { laidOut << QRect(x, y, w, h); });
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  laidOut.clear();
  button.repaint(QRect(0, 0, 10, 40));
  // repaint paints before it returns, so the list is filled by now. Without this check the loop
  // below would also pass on an empty list.
  EXPECT_FALSE(laidOut.isEmpty());
  for (const QRect& r : laidOut) EXPECT_EQ(r, QRect(0, 0, 40, 40));
}

}  // namespace
