#include <gtest/gtest.h>

#include "ScreenSurface.h"

#include "controls/cLogoCanvas.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

namespace {

TEST(cLogoCanvas, BuildsTheLogoAtThePixelDensityAndKeepsIt) {
  cLogoCanvas canvas;
  canvas.resize(64, 64);
  {
    ScreenSurface dense(64, 64, 2);
    canvas.PaintLogo(dense.g);
    ASSERT_TRUE(canvas.Logo());
    EXPECT_EQ(canvas.Logo()->Width(), 128);
  }
  {
    ScreenSurface plain(64, 64, 1);
    canvas.PaintLogo(plain.g);
    EXPECT_EQ(canvas.Logo()->Width(), 64);  // moved to a standard display: rebuilt
  }
  RetinaSupport::lastRetinaMultiple = 0;
}

TEST(cLogoCanvas, CentresTheSquareAndReusesThePictureWhenOnlyTheWidthGrows) {
  cLogoCanvas canvas;
  ScreenSurface first(100, 60, 1);
  canvas.PaintLogo(first.g);
  first.painter.end();
  const PicturePtr logo = canvas.Logo();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Width(), 60);
  // Drawn at (20, 0) in 60 x 60: clear to the left of 20, the logo's middle shows.
  EXPECT_EQ(qAlpha(first.image.pixel(10, 30)), 0);
  EXPECT_EQ(qAlpha(first.image.pixel(50, 30)), 255);
  EXPECT_EQ(qAlpha(first.image.pixel(90, 30)), 0);

  ScreenSurface wider(120, 60, 1);
  canvas.PaintLogo(wider.g);
  wider.painter.end();
  EXPECT_EQ(canvas.Logo(), logo);
  EXPECT_EQ(qAlpha(wider.image.pixel(25, 30)), 0);  // now at (30, 0)
  EXPECT_EQ(qAlpha(wider.image.pixel(60, 30)), 255);
  EXPECT_EQ(qAlpha(wider.image.pixel(95, 30)), 0);
  RetinaSupport::lastRetinaMultiple = 0;
}

TEST(cLogoCanvas, ShowsTheProductLogoWhenShown) {
  cLogoCanvas canvas;
  canvas.resize(64, 64);
  canvas.show();
  const QImage shot = canvas.grab().toImage();
  // The logo tile's colour, not the window's ground, at its centre.
  const QColor centre(shot.pixel(20, 48));
  EXPECT_GT(centre.blue(), centre.red());
}

}  // namespace
