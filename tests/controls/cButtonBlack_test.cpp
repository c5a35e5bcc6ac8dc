/*
 * Checks a small round button from the press to the pixels: how it fits its icon, follows the
 * mouse, answers the space bar, switches the window's dragging and paints itself. The Button
 * fixture counts the Action signals, while a fake owner counts the resets that presses cause and
 * can claim that the window is animating. Pushes from the keyboard wait on the clock, so those
 * tests stop it and move it on from a timer that runs during the wait. The PaintedButton fixture
 * uses a white title colour and a solid red icon, so that single pixels tell pill and icon apart.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <stdexcept>

#include "FakeBarOwner.h"
#include "MouseEvents.h"
#include "ScreenSurface.h"
#include "controls/cButtonBlack.h"
#include "core/ColorScheme.h"
#include "platform/CarbonWindowAttributes.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

TEST(cButtonBlack, TheIconFillsAtMostHalfTheButtonCentred) {
  struct Case {
    QRect area;
    int iw, ih;
    QRect icon;
  } cases[] = {
      // s = min(8 / 16, 7.5 / 16) = 0.46875
      {QRect(0, 0, 18, 18), 16, 16, QRect(5, 5, 7, 7)},
      // drawn into the control bar's picture at the button's place there
      {QRect(40, 6, 18, 18), 16, 16, QRect(45, 11, 7, 7)},
      // a wide icon keeps its proportions: s = 8 / 64
      {QRect(0, 0, 18, 18), 64, 32, QRect(5, 7, 8, 4)},
      {QRect(0, 0, 18, 18), 0, 16, QRect()},
  };
  for (const auto& c : cases) EXPECT_EQ(cButtonBlack::FitIcon(c.area, c.iw, c.ih).rect, c.icon) << c.iw << "x" << c.ih;
  EXPECT_DOUBLE_EQ(cButtonBlack::FitIcon(QRect(0, 0, 18, 18), 16, 16).scale, 0.46875);
}

class Button : public ::testing::Test {
 protected:
  void SetUp() override {
    button.resize(18, 18);
    button.SetDelegate(&owner);
    QObject::connect(&button, &cButtonBlack::Action, [this] { ++actions; });
  }
  // The manual clock is shared by the whole process; it is switched off here so that a test which
  // stopped it, even one that failed, doesn't stop it for the next.
  void TearDown() override { Clock::UseManualClock(false); }
  // For presses with another button or a modifier key. The event is sent, not posted, so the
  // button has handled it on return.
  static void PressWith(QWidget& w, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), button, button, mods);
    QApplication::sendEvent(&w, &e);
  }
  // Declared before the button and so destroyed after it, as the button is given its address.
  FakeBarOwner owner;
  cButtonBlack button;
  int actions = 0;
};

// bDown follows the pointer while the mouse is held, and the place of the release decides: inside
// raises Action once, outside raises nothing.
TEST_F(Button, APressDraggedOutAndBackInActsOnceOnRelease) {
  using namespace MouseEvents;
  Press(button, 5, 5);
  EXPECT_EQ(owner.resets, 1);
  EXPECT_TRUE(button.bDown);
  Drag(button, 30, 5);
  EXPECT_FALSE(button.bDown);
  Drag(button, 9, 9);
  EXPECT_TRUE(button.bDown);
  Release(button, 9, 9);
  EXPECT_FALSE(button.bDown);
  EXPECT_EQ(actions, 1);

  Press(button, 5, 5);
  Drag(button, 30, 5);
  Release(button, 30, 5);
  EXPECT_EQ(actions, 1);  // released outside
  EXPECT_FALSE(button.bDown);
}

// The test is inclusive at both ends: 18 counts as inside though the button's last pixel is 17,
// while 19 and -1 are outside.
TEST_F(Button, TheRightAndBottomEdgesCountAsInside) {
  using namespace MouseEvents;
  for (const QPoint release :
       {QPoint(18, 18), QPoint(18, 0), QPoint(0, 18), QPoint(19, 5), QPoint(5, 19), QPoint(-1, 5)}) {
    actions = 0;
    Press(button, 5, 5);
    Drag(button, release.x(), release.y());
    Release(button, release.x(), release.y());
    const bool inside = release.x() >= 0 && release.x() <= 18 && release.y() >= 0 && release.y() <= 18;
    EXPECT_EQ(actions, inside ? 1 : 0) << release.x() << "," << release.y();
  }
}

TEST_F(Button, PressesTakenByTheOwnerOrAskingForAMenuAreNotTracked) {
  using namespace MouseEvents;
  // A MouseDown handler that returns true has taken the press, so the button neither goes down nor
  // acts on the release.
  button.MouseDown = [](int, int) { return true; };
  Press(button, 5, 5);
  EXPECT_FALSE(button.bDown);
  Release(button, 5, 5);
  EXPECT_EQ(actions, 0);
  button.MouseDown = nullptr;

  PressWith(button, Qt::RightButton, Qt::NoModifier);
  EXPECT_FALSE(button.bDown);
  // On the Mac a click with Control held asks for the menu, like the right button.
  PressWith(button, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_FALSE(button.bDown);
  Release(button, 5, 5);
  EXPECT_EQ(actions, 0);
  // One each for the press taken by the handler, the right click and the Control click.
  EXPECT_EQ(owner.resets, 3);  // every press counts as the user being there
}

// Stops the clock half way between two ticks, so that whole ticks added by hand (each a few
// microseconds short of a sixtieth) always cross one tick boundary each.
void StopClockMidTick() {
  Clock::UseManualClock(true);
  // The expression is the part of the current tick gone by, in percent. A millisecond adds 6, so
  // steps of one can't jump over the range from 40 to 60 and the loop ends.
  while ((Clock::Microseconds() * 60 % 1000000) / 10000 < 40 || (Clock::Microseconds() * 60 % 1000000) / 10000 > 60)
    Clock::AdvanceMilliseconds(1);
}

bool TypeKey(QWidget& w, int key, const QString& text) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
  // Key events start out accepted; ignoring it first makes the result true only if a handler
  // accepted it.
  e.ignore();
  QApplication::sendEvent(&w, &e);
  return e.isAccepted();
}

TEST_F(Button, SpacePushesTheButtonForThreeTicks) {
  StopClockMidTick();
  // Other work goes on during the push: here a timer that moves the clock a tick at a time and
  // looks at the button.
  int downWhileWaiting = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    // Looks before it moves the clock: the button is seen down at ticks 0, 1 and 2, and the third
    // advance ends the wait, hence 3.
    if (button.bDown) ++downWhileWaiting;
    Clock::AdvanceTicks(1);
  });
  ticker.start(0);
  const qint64 start = Ticks();
  // Stays -1 if Action never comes, which makes the difference below wrong rather than
  // accidentally right.
  qint64 actedAt = -1;
  bool downInAction = false;
  QObject::connect(&button, &cButtonBlack::Action, [&] {
    actedAt = Ticks();
    downInAction = button.bDown;
  });
  // Returns once the push is over, so the lines below see its final state.
  EXPECT_TRUE(TypeKey(button, Qt::Key_Space, QStringLiteral(" ")));
  ticker.stop();
  EXPECT_EQ(actedAt - start, 3);
  EXPECT_EQ(downWhileWaiting, 3);
  // The action runs while the button is still down; it comes up afterwards.
  EXPECT_TRUE(downInAction);
  EXPECT_FALSE(button.bDown);
  EXPECT_EQ(actions, 1);

  EXPECT_FALSE(TypeKey(button, Qt::Key_A, QStringLiteral("a")));  // left to others
  EXPECT_EQ(actions, 1);
}

TEST_F(Button, AFailingActionDoesNotLeaveTheButtonPressed) {
  StopClockMidTick();
  // The clock stands still by itself, so without this timer the wait inside Push would not end.
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [] { Clock::AdvanceTicks(1); });
  ticker.start(0);
  QObject::connect(&button, &cButtonBlack::Action, [] { throw std::runtime_error("player gone"); });
  EXPECT_THROW(button.Push(), std::runtime_error);
  EXPECT_FALSE(button.bDown);
}

TEST_F(Button, TheButtonNeverTakesTheFocus) {
  button.OpenControl();
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
  ASSERT_TRUE(button.pBuffer);  // the pill is made on opening, at multiple 1
  EXPECT_EQ(button.pBuffer->Width(), 18);
}

TEST_F(Button, EnteringAnEnabledButtonAllowsPressesWithoutAWindowDrag) {
  QWidget window;
  // Owned by the window, which deletes it.
  cButtonBlack* b = new cButtonBlack(&window);
  b->resize(18, 18);
  // Set beforehand, so that entering has something to clear. A disabled button leaves it alone,
  // and the window can still be dragged by it.
  CarbonWindowAttributes::Attribute(&window, CarbonWindowAttributes::kAsyncDrag, true);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QEvent leave(QEvent::Leave);

  b->setEnabled(false);
  QApplication::sendEvent(b, &enter);
  EXPECT_TRUE(CarbonWindowAttributes::Attributes(&window) & CarbonWindowAttributes::kAsyncDrag);
  b->setEnabled(true);
  QApplication::sendEvent(b, &enter);
  EXPECT_FALSE(CarbonWindowAttributes::Attributes(&window) & CarbonWindowAttributes::kAsyncDrag);
  b->setEnabled(false);
  QApplication::sendEvent(b, &leave);  // leaving sets it again, enabled or not
  EXPECT_TRUE(CarbonWindowAttributes::Attributes(&window) & CarbonWindowAttributes::kAsyncDrag);
}

// A picture that already has alpha is kept as the same object, not copied, and a null one removes
// the icon.
TEST_F(Button, IconSetWithoutAlphaIsKeptAsAnAlphaCopy) {
  const PicturePtr opaque = Picture::Create(16, 16);
  button.SetIcon(opaque);
  ASSERT_TRUE(button.Icon());
  EXPECT_NE(button.Icon(), opaque);
  EXPECT_TRUE(button.Icon()->HasAlphaChannel());
  const PicturePtr alpha = Picture::CreateAlpha(16, 16);
  button.SetIcon(alpha);
  EXPECT_EQ(button.Icon(), alpha);
  button.SetIcon(nullptr);
  EXPECT_FALSE(button.Icon());
}

// ---- Painting.

struct PaintedButton : ::testing::Test {
  void SetUp() override {
    ColorScheme::Title = Color::Rgb(255, 255, 255);
    button.resize(18, 18);
    button.SetDelegate(&owner);
    button.retinaMultiple = 1;
    PicturePtr icon = Picture::CreateAlpha(16, 16);
    icon->MutableImage().fill(qRgba(255, 0, 0, 255));
    button.SetIcon(icon);
  }
  FakeBarOwner owner;
  cButtonBlack button;
};

TEST_F(PaintedButton, APillWithTheIconInItsMiddle) {
  ScreenSurface screen(18, 18, 1);
  // With -1 for place and size the button draws itself at the origin in its own size.
  button.Draw(screen.g, -1, -1, -1, -1);
  // The icon, 7 x 7 at (5, 5).
  EXPECT_EQ(screen.image.pixel(5, 5), qRgba(255, 0, 0, 255));
  // The icon's last pixel, 5 + 7 - 1 = 11; the next one, 12, must already be pill.
  EXPECT_EQ(screen.image.pixel(11, 11), qRgba(255, 0, 0, 255));
  EXPECT_NE(screen.image.pixel(12, 12), qRgba(255, 0, 0, 255));
  // The resting pill: the title colour at about 7 %; its round ends leave the corners clear.
  EXPECT_NEAR(qAlpha(screen.image.pixel(9, 1)), 17, 2);
  EXPECT_EQ(qAlpha(screen.image.pixel(0, 0)), 0);

  button.bDown = true;
  ScreenSurface pressed(18, 18, 1);
  button.Draw(pressed.g, -1, -1, -1, -1);
  EXPECT_NEAR(qAlpha(pressed.image.pixel(9, 1)), 51, 2);  // 20 % while pressed
}

// The button stays 18 points wide but its pictures are made in pixels: 18 x 2 = 36 for the pill
// and 7 x 2 = 14 for the scaled icon.
TEST_F(PaintedButton, OnADoubleDensityScreenThePillIsAFullCircleOfTwiceThePixels) {
  button.retinaMultiple = 2;
  ScreenSurface screen(18, 18, 2);
  button.Draw(screen.g, -1, -1, -1, -1);
  ASSERT_TRUE(button.pBuffer);
  EXPECT_EQ(button.pBuffer->Width(), 36);
  EXPECT_EQ(button.pBuffer->Height(), 36);
  ASSERT_TRUE(button.pImageCache);
  EXPECT_EQ(button.pImageCache->Width(), 14);
}

TEST_F(PaintedButton, DrawnIntoTheBarPictureItStaysInItsRectangle) {
  QImage bar(100, 30, QImage::Format_ARGB32_Premultiplied);
  bar.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter painter(&bar);
    Graphics g(&painter, 100, 30);
    button.Draw(g, 40, 6, 18, 18);
  }
  // Grows to the bounds of everything drawn. If nothing was, it stays null, and contains() is
  // false for a null rectangle, so an empty picture fails as well.
  QRect ink;
  for (int y = 0; y < bar.height(); ++y)
    for (int x = 0; x < bar.width(); ++x)
      if (qAlpha(bar.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
  EXPECT_TRUE(QRect(40, 6, 18, 18).contains(ink))
      << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
  EXPECT_EQ(bar.pixel(45, 11), qRgba(255, 0, 0, 255));
}

// No scaled copy is cached and smoothing is off as long as the owner reports an animation; the
// first draw after it makes the copy.
TEST_F(PaintedButton, WhileTheWindowAnimatesTheIconIsNotRescaled) {
  owner.animating = true;
  ScreenSurface screen(18, 18, 1);
  button.Draw(screen.g, -1, -1, -1, -1);
  EXPECT_FALSE(button.pImageCache);
  EXPECT_FALSE(screen.g.AntiAlias());
  owner.animating = false;
  ScreenSurface after(18, 18, 1);
  button.Draw(after.g, -1, -1, -1, -1);
  EXPECT_TRUE(button.pImageCache);
}

}  // namespace
