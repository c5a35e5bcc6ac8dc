#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "controls/StartupOverlay.h"
#include "core/ColorScheme.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

namespace {

TEST(StartupOverlay, TextSizeFollowsTheControlAndNeverReachesNothing) {
  struct Case {
    int w, h;
    bool message;
    double size;
  } cases[] = {
      {600, 400, false, 20.0}, {1000, 333, false, 26.66},  // not rounded
      {268, 33, true, 24.75},  {10, 10, false, 1.0},       // 0.4 would fall back to the default font size
      {100, 0, true, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(StartupOverlay::TextSize(c.w, c.h, c.message), c.size) << c.w << "x" << c.h;
}

TEST(StartupOverlay, LoadingEndsItsLineAtTheMiddleAndAMessageIsCentred) {
  struct Case {
    QRect area;
    bool message;
    double lineHeight, ascent, textWidth;
    QPointF origin;
  } cases[] = {
      // top = trunc(200 - 23.4) = 176; baseline 176 + 18 = 194; the line box ends at 199.4
      {QRect(0, 0, 600, 400), false, 23.4, 18, 100, QPointF(250, 194)},
      // centred: top = trunc(16.5 - 14) = 2
      {QRect(10, 20, 268, 33), true, 28, 22, 60.5, QPointF(int(10 + 134 - 30.25), 20 + 2 + 22)},
      // wider than the control: overflows equally on both sides
      {QRect(0, 0, 100, 40), true, 30, 24, 300, QPointF(-100, 5 + 24)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartupOverlay::TextOrigin(c.area, c.message, c.lineHeight, c.ascent, c.textWidth), c.origin)
        << c.area.width() << "x" << c.area.height();
}

// The bounding box of the pixels that differ from the ground.
QRect InkBox(const QImage& image, QRgb ground) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
  return box;
}

struct Rendered {
  QImage image;
  Rendered(StartupOverlay& overlay, int w, int h) : image(w, h, QImage::Format_RGB32) {
    image.fill(Qt::black);
    QPainter painter(&image);
    Graphics g(&painter, w, h);
    overlay.Draw(g, -1, -1, -1, -1);
  }
};

TEST(StartupOverlay, LoadingIsDrawnCentredAcrossAndJustAboveTheMiddle) {
  ColorScheme::SubTitle2 = Color::Rgb(255, 255, 255);
  StartupOverlay overlay;
  const Rendered r(overlay, 600, 400);
  const QRect ink = InkBox(r.image, qRgb(0, 0, 0));
  ASSERT_TRUE(ink.isValid());
  EXPECT_LT(ink.bottom(), 200);  // the line box ends at the middle
  EXPECT_GT(ink.bottom(), 185);  // and its glyphs sit just above it
  EXPECT_NEAR(ink.left(), 599 - ink.right(), 3);
  // Size 20: the glyphs of "Loading..." are about 14 to 20 pixels high.
  EXPECT_GT(ink.height(), 11);
  EXPECT_LT(ink.height(), 22);
}

TEST(StartupOverlay, AMessageIsCentredBothWays) {
  ColorScheme::SubTitle2 = Color::Rgb(255, 255, 255);
  StartupOverlay overlay;
  overlay.Message = QStringLiteral("Waiting");
  const Rendered r(overlay, 268, 33);
  const QRect ink = InkBox(r.image, qRgb(0, 0, 0));
  ASSERT_TRUE(ink.isValid());
  EXPECT_NEAR(ink.left(), 267 - ink.right(), 3);
  EXPECT_GT(ink.height(), 16);  // size 24.75
  EXPECT_GE(ink.top(), 0);
  EXPECT_LE(ink.bottom(), 32);
}

TEST(StartupOverlay, SettingTheTextRepaintsOnlyAVisibleOverlay) {
  StartupOverlay overlay;
  overlay.resize(200, 40);
  int paints = 0;
  // The class paints itself, so its own Paint stays quiet: count the paint events instead.
  struct Counter : QObject {
    int* n;
    explicit Counter(int* count) : n(count) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*n;
      return false;
    }
  } counter(&paints);
  overlay.installEventFilter(&counter);
  overlay.SetText(QStringLiteral("Hidden"));
  EXPECT_EQ(overlay.Message, QStringLiteral("Hidden"));
  EXPECT_EQ(paints, 0);
  overlay.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));
  paints = 0;
  overlay.SetText(QStringLiteral("Shown"));
  EXPECT_EQ(paints, 1);
  RetinaSupport::lastRetinaMultiple = 0;
}

}  // namespace
