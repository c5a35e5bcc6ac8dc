#include <gtest/gtest.h>

#include <QList>

#include "MouseEvents.h"
#include "ScreenSurface.h"
#include "controls/MessageOverlay.h"
#include "core/ColorScheme.h"
#include "platform/Graphics.h"
#include "support/Screenshot.h"

namespace {

TEST(MessageOverlay, TextSizeIsFivePercentOfTheWidthAndAtLeastNine) {
  const struct { int width, size; } cases[] = {{100, 9}, {199, 9}, {200, 10}, {400, 20}, {0, 9}, {1001, 50}};
  for (const auto& c : cases) EXPECT_EQ(MessageOverlay::GetTextSize(c.width), c.size) << c.width;
}

TEST(MessageOverlay, TheActionLabelFallsBackToItsShortFormAndNeverCoversTheCloseButton) {
  const struct {
    int width, size;
    double full, shortWidth;
    bool useShort;
    int x, room;
  } cases[] = {
      // the label ends s + 6 from the right edge: 300 - 21 = 279
      {300, 15, 115.5, 40, false, 163, 116},
      // the full label would start left of s + 4 = 13
      {120, 9, 120, 40, true, 65, 40},
      // the short one too: it starts after the close button, cut to the room there is
      {60, 9, 120, 60, true, 13, 32},
      {20, 9, 120, 60, true, 13, 0},
  };
  for (const auto& c : cases) {
    const MessageOverlay::ActionLabel label = MessageOverlay::LayoutActionLabel(c.width, c.size, c.full, c.shortWidth);
    EXPECT_EQ(label.useShort, c.useShort) << c.width;
    EXPECT_EQ(label.x, c.x) << c.width;
    EXPECT_EQ(label.room, c.room) << c.width;
  }
}

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorScheme::Background = Color::Rgb(0, 0, 0);
    ColorScheme::Title = Color::Rgb(255, 255, 255);
    ColorScheme::SubTitle = Color::Rgb(0, 200, 0);
    ColorScheme::SubTitle2 = Color::Rgb(100, 100, 100);
    ColorScheme::ThemeIsDark = true;
    overlay.Message = QStringLiteral("iTunes needs your attention.");
    overlay.ActionText = QStringLiteral("Switch to iTunes");
    overlay.ActionTextShort = QStringLiteral("iTunes");
    overlay.resize(300, 60);
    QObject::connect(&overlay, &MessageOverlay::Action, [this](bool close) { actions << close; });
  }
  QImage Paint() {
    ScreenSurface screen(overlay.width(), overlay.height(), 1);
    overlay.Draw(screen.g, -1, -1, -1, -1);
    screen.painter.end();
    return screen.image;
  }
  void Move(int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), overlay.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&overlay, &e);
  }
  MessageOverlay overlay;
  QList<bool> actions;
};

TEST_F(Overlay, BeforeItsFirstPaintTheStripHasNoButtons) {
  using namespace MouseEvents;
  for (const QPoint p : {QPoint(5, 55), QPoint(290, 55), QPoint(150, 30)}) EXPECT_EQ(overlay.MouseIn(p.x(), p.y()), 0);
  Press(overlay, 290, 55);
  Release(overlay, 290, 55);
  EXPECT_TRUE(actions.isEmpty());
}

TEST_F(Overlay, HitTable) {
  Paint();
  // Text size 15: both buttons in the bottom row from y = 43.
  EXPECT_EQ(overlay.iCancelX, 17);
  EXPECT_EQ(overlay.iCancelY, 43);
  EXPECT_EQ(overlay.iActionY, 43);
  const int ax = overlay.iActionX;
  ASSERT_GT(ax, 100);
  ASSERT_LT(ax, 260);
  const struct {
    int x, y, part;
  } cases[] = {
      {5, 50, 1},   {17, 43, 1},  {0, 60, 1},       // the close button, edges included
      {18, 50, 0},  {5, 42, 0},   {150, 30, 0},     // between the buttons, above the row
      {ax, 43, 2},  {300, 60, 2}, {ax - 1, 50, 0},  // the action button to the right edge
      {301, 50, 0}, {-1, 50, 0},  {5, 61, 0},       // outside
  };
  for (const auto& c : cases) EXPECT_EQ(overlay.MouseIn(c.x, c.y), c.part) << c.x << "," << c.y;
}

TEST_F(Overlay, ANarrowStripKeepsTheShortLabelOffTheCloseButton) {
  overlay.ActionTextShort = QStringLiteral("A rather long short label");
  overlay.resize(120, 60);
  Paint();
  const int s = MessageOverlay::GetTextSize(120);
  EXPECT_GE(overlay.iActionX, s + 4);
  EXPECT_EQ(overlay.MouseIn(5, 55), 1);
}

TEST_F(Overlay, ButtonsActOnTheReleaseOverTheButtonThatWasPressed) {
  using namespace MouseEvents;
  Paint();
  const int ax = overlay.iActionX + 5;
  Press(overlay, 5, 55);
  EXPECT_EQ(overlay.iButtonHighlighted, 3);
  Release(overlay, 5, 55);
  Press(overlay, ax, 55);
  EXPECT_EQ(overlay.iButtonHighlighted, 4);
  Release(overlay, ax, 55);
  EXPECT_EQ(actions, QList<bool>({true, false}));
  EXPECT_EQ(overlay.iButtonHighlighted, 0);  // at rest though the pointer is still there

  actions.clear();
  Press(overlay, 5, 55);
  Release(overlay, ax, 55);  // pressed one, released over the other
  Press(overlay, 150, 30);
  EXPECT_EQ(overlay.iButtonHighlighted, 0);
  Release(overlay, 150, 30);
  EXPECT_TRUE(actions.isEmpty());
  EXPECT_EQ(overlay.iButtonHighlighted, 0);
}

TEST_F(Overlay, HoverFollowsThePointerAndEndsWhenItLeaves) {
  Paint();
  Move(5, 55);
  EXPECT_EQ(overlay.iButtonHighlighted, 1);
  EXPECT_EQ(overlay.cursor().shape(), Qt::PointingHandCursor);
  Move(overlay.iActionX + 5, 55);
  EXPECT_EQ(overlay.iButtonHighlighted, 2);
  Move(150, 30);
  EXPECT_EQ(overlay.iButtonHighlighted, 0);
  EXPECT_EQ(overlay.cursor().shape(), Qt::ArrowCursor);
  Move(5, 55);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&overlay, &leave);
  EXPECT_EQ(overlay.iButtonHighlighted, 0);
  EXPECT_EQ(overlay.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Overlay, TheHeightHoldsTheWrappedMessageAndTheButtonRow) {
  overlay.UpdateHeight();
  const int oneLine = overlay.height();
  EXPECT_GT(oneLine, 2 * 15);  // a line of text size 15, the button row and 8
  EXPECT_LT(oneLine, 2 * 15 * 1.5 + 8);
  overlay.Message = overlay.Message.repeated(4);
  overlay.UpdateHeight();
  EXPECT_GT(overlay.height(), oneLine + 10);
  EXPECT_EQ(overlay.width(), 300);
}

TEST_F(Overlay, ThePanelIsHalfOpaqueInTheDarkThemeAndThreeQuartersInTheLight) {
  QImage image = Paint();
  EXPECT_NEAR(qAlpha(image.pixel(150, 35)), 128, 2);
  // Rounded lower corners let the track view show through.
  EXPECT_EQ(qAlpha(image.pixel(0, 59)), 0);
  ColorScheme::ThemeIsDark = false;
  image = Paint();
  EXPECT_NEAR(qAlpha(image.pixel(150, 35)), 192, 2);
}

// The bundle's close and arrow pictures as the strip builds its buttons from them: a disc in the
// button's colour with the symbol cut out of it (the symbol's middle clear, the ground around it
// opaque), not a ring around a dark hole.
TEST_F(Overlay, TheButtonsShowTheirSymbolCutOutOfADisc) {
  const QImage strip = Paint();
  Screenshot(strip.scaled(strip.size() * 4), "message_overlay_x4.png");
  const struct {
    const char* name;
    PicturePtr picture;
  } buttons[] = {{"close", overlay.pClose}, {"arrow", overlay.pArrow}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    ASSERT_TRUE(b.picture);
    const PicturePtr mask = b.picture->Mask();
    ASSERT_TRUE(mask);
    const int w = b.picture->Width(), h = b.picture->Height();
    // Mask grey levels: 0 opaque, 255 clear.
    EXPECT_GT(mask->Pixel(w / 2, h / 2).red, 160) << "the symbol's middle is not clear";
    // The square where the bundle picture lies (a little inside it), most of it the disc's ground.
    const int side = int(w / 1.75 * 0.9);
    int opaque = 0, all = 0;
    for (int y = (h - side) / 2; y < (h + side) / 2; ++y) {
      for (int x = (w - side) / 2; x < (w + side) / 2; ++x, ++all) opaque += mask->Pixel(x, y).red < 64;
    }
    EXPECT_GT(opaque, all * 6 / 10) << opaque << " of " << all << " opaque";
    EXPECT_LT(opaque, all * 95 / 100) << "no symbol cut out";
  }
}

TEST_F(Overlay, ButtonPicturesAreBuiltOnceAndRetintedWhenPressed) {
  Paint();
  ASSERT_TRUE(overlay.pClose);
  ASSERT_TRUE(overlay.pArrow);
  const PicturePtr close = overlay.pClose;
  const QPoint centre(close->Width() / 2, close->Height() / 2);
  EXPECT_EQ(close->Pixel(centre.x(), centre.y()), ColorScheme::Title);
  overlay.iButtonHighlighted = 3;
  Paint();
  EXPECT_EQ(overlay.pClose, close);  // the same picture, filled again
  EXPECT_EQ(close->Pixel(centre.x(), centre.y()), ColorScheme::SubTitle);
  // The rim half opaque, the outside clear.
  EXPECT_EQ(close->Mask()->Pixel(0, 0).red, 255);
  overlay.ClearCache();
  EXPECT_FALSE(overlay.pClose);
  EXPECT_FALSE(overlay.pArrow);
  Paint();
  EXPECT_TRUE(overlay.pClose);
}

}  // namespace
