// The bands cover every row of the image once, each begins on a whole unit, and each painter
// draws in the image's units as one over the whole image would.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <cmath>

#include "platform/BandPainter.h"

namespace {

TEST(BandPainter, BandsCoverEveryRowOnceOnWholeUnits) {
  struct Case {
    int height;
    int ratio;
  };
  for (const Case& c : {Case{1, 1}, Case{63, 1}, Case{64, 1}, Case{65, 1}, Case{1080, 1}, Case{2, 2}, Case{130, 2},
                        Case{2160, 2}, Case{99, 3}}) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " ratio " << c.ratio);
    QImage image(40, c.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(c.ratio);
    std::atomic<int> painted{0};
    // Each band adds one to the alpha of every pixel of the whole image's area: the clip keeps it
    // to the band's own rows.
    BandPainter::Paint(image, [&](QPainter& p, int) {
      p.setCompositionMode(QPainter::CompositionMode_Plus);
      p.fillRect(QRectF(0, 0, 40.0 / c.ratio, double(c.height) / c.ratio), QColor(0, 0, 0, 1));
      const double top = -p.transform().dy();  // in the image's units
      EXPECT_EQ(std::floor(top), top);
      ++painted;
    });
    EXPECT_EQ(BandPainter::BandCount(image), painted.load());
    for (int y = 0; y < c.height; ++y) ASSERT_EQ(1, qAlpha(image.pixel(0, y))) << "row " << y;
  }
}

}  // namespace
