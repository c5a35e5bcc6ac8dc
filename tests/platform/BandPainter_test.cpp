// The bands cover every row of the image once, each begins on a whole unit, and each painter
// draws in the image's units as one over the whole image would.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <cmath>
#include <vector>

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

// Work by rows is done for every row once, in whole ranges that never reach past the last row.
TEST(BandPainter, RowWorkCoversEveryRowOnce) {
  for (int rows : {0, 1, 63, 64, 65, 1077, 2154}) {
    SCOPED_TRACE(testing::Message() << rows << " rows");
    std::vector<std::atomic<int>> done(size_t(rows) + 1);
    BandPainter::ForEachRows(rows, [&](int first, int count) {
      EXPECT_GT(count, 0);
      EXPECT_LE(first + count, rows);
      for (int j = first; j < first + count; ++j) ++done[size_t(j)];
    });
    for (int j = 0; j < rows; ++j) ASSERT_EQ(done[size_t(j)].load(), 1) << "row " << j;
  }
}

}  // namespace
