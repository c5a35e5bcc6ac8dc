// The group headers' backdrop: a grey bar with rounded upper corners and a white title, side lines
// fading downwards, made once at the first paint and at no less than twice the point size.
#include <QTest>

#include "prefs/PrefsFrameFixture.h"
#include "support/QtPrinters.h"

namespace {

using GroupHeader = PrefsFrameTest;

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y); }
bool Near(QRgb px, quint32 rgb, int tolerance = 6) {
  return qAbs(qRed(px) - int((rgb >> 16) & 0xFF)) <= tolerance &&
         qAbs(qGreen(px) - int((rgb >> 8) & 0xFF)) <= tolerance && qAbs(qBlue(px) - int(rgb & 0xFF)) <= tolerance;
}

TEST_F(GroupHeader, BarTitleCornersAndFadingSides) {
  const PicturePtr p = winPreferences::GroupHeaderBackdrop(164, 151, 2, QStringLiteral("Track Tags"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 328);
  EXPECT_EQ(p->Height(), 302);
  EXPECT_EQ(p->PixelRatio(), 2);
  const QImage img = p->Composite().convertToFormat(QImage::Format_ARGB32);
  // Rounded upper corners are clear; the lower corners of the bar are square.
  EXPECT_EQ(qAlpha(At(img, 0, 0)), 0);
  EXPECT_EQ(qAlpha(At(img, 327, 0)), 0);
  EXPECT_EQ(qAlpha(At(img, 0, 35)), 255);
  EXPECT_EQ(qAlpha(At(img, 327, 35)), 255);
  // The ramp at the top of the bar, flat grey in its lower half.
  EXPECT_TRUE(Near(At(img, 40, 1), 0xC4C4C4, 8)) << std::hex << At(img, 40, 1);
  EXPECT_TRUE(Near(At(img, 4, 30), 0x979797)) << std::hex << At(img, 4, 30);
  // A white title within the bar, centred.
  int white = 0, minX = 328, maxX = 0;
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 328; ++x) {
      if (qAlpha(At(img, x, y)) == 255 && qRed(At(img, x, y)) > 240) {
        ++white;
        minX = qMin(minX, x);
        maxX = qMax(maxX, x);
      }
    }
  }
  EXPECT_GT(white, 50);
  EXPECT_LE(qAbs((minX + maxX) / 2 - 164), 6);
  // Below the bar: clear inside, side lines opaque at the top fading to clear at the bottom.
  EXPECT_EQ(qAlpha(At(img, 100, 150)), 0);
  for (int x : {0, 327}) {
    EXPECT_GT(qAlpha(At(img, x, 36)), 240);
    EXPECT_LT(qAlpha(At(img, x, 301)), 12);
    EXPECT_GT(qAlpha(At(img, x, 150)), qAlpha(At(img, x, 250)));
  }
}

TEST_F(GroupHeader, MadeOnceWhenFirstShownAtTwiceThePointSize) {
  Open(1);
  winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Never shown, never made.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(window->cGroupHeader(i)->Backdrop, nullptr) << i;

  window->bvlTogglePresentationMore()->click();
  window->cGroupHeader(1)->repaint();
  const PicturePtr made = window->cGroupHeader(1)->Backdrop;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->PixelRatio(), 2);  // the offscreen display has one pixel a point
  EXPECT_EQ(made->Width(), 2 * window->cGroupHeader(1)->width());
  EXPECT_EQ(window->cGroupHeader(3)->Backdrop, nullptr);

  // Neither a theme change nor hiding and showing again makes it anew.
  window->chkDarkMode()->SetValue(!window->chkDarkMode()->Value());
  window->bvlTogglePresentationMore()->click();
  window->bvlTogglePresentationMore()->click();
  window->cGroupHeader(1)->repaint();
  EXPECT_EQ(window->cGroupHeader(1)->Backdrop, made);
  // What shows is the backdrop: the bar's grey at its left end, below the rounded corner.
  const QImage shown = window->cGroupHeader(1)->grab().toImage();
  EXPECT_TRUE(Near(shown.pixel(2, 15), 0x979797, 10)) << std::hex << shown.pixel(2, 15);
}

}  // namespace
