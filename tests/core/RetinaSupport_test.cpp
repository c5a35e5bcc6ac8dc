/*
 * Checks that a query with a surface leaves its multiple in a static field, which a null query
 * then returns, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

namespace {

TEST(RetinaSupport, TheMultipleComesFromTheSurfaceAndIsRemembered) {
  RetinaSupport::lastRetinaMultiple = 0;
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(nullptr), 1);  // nothing seen yet

  // At ratio 2, 20 pixels make 10 logical units a side, the size given to Graphics.
  QImage dense(20, 20, QImage::Format_ARGB32_Premultiplied);
  dense.setDevicePixelRatio(2);
  QPainter painter(&dense);
  Graphics doubleDensity(&painter, 10, 10);
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(doubleDensity), 2);
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(nullptr), 2);

  PicturePtr picture = Picture::Create(4, 4);
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(picture->Surface()), 1);
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(nullptr), 1);

  // The larger factor, truncated; a surface scaled below 1 still counts as 1.
  Graphics& g = picture->Surface();
  g.SetScale(1.0, 2.6);
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(g), 2);
  g.SetScale(0.5, 0.5);
  EXPECT_EQ(RetinaSupport::GetRetinaMultiple(g), 1);
  // The static outlives this test; without the reset, later tests would start from 1.
  RetinaSupport::lastRetinaMultiple = 0;
}

}  // namespace
