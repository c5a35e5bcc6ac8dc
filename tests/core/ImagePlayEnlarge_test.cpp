#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "core/ImagePlayEnlarge.h"
#include "core/ImagePlayTestPictures.h"

namespace {

using ImagePlayRaster::Enlarged;

TEST(Enlarged, KeepsFlatAreasAndEdgesAndBlendsBetween) {
  using namespace ImagePlayTest;
  const Color colour = Color::Rgb(90, 140, 200);
  EXPECT_TRUE(SamePixels(Enlarged(Solid(7, 5, colour), 23, 11), Solid(23, 11, colour)));
  EXPECT_TRUE(SamePixels(Enlarged(Solid(7, 5, colour), 7, 5), Solid(7, 5, colour)));

  // Black and white side by side, doubled: the outer pixels keep their colour (the edges repeat),
  // the two in the middle lie a quarter of the way from each side.
  PicturePtr wide = Enlarged(FromRows({{kBlack, kWhite}}), 4, 2);
  ASSERT_TRUE(wide);
  const int expected[] = {0, 64, 191, 255};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_NEAR(wide->Pixel(x, y).red, expected[x], 1) << x << "," << y;
      EXPECT_EQ(wide->Pixel(x, y).red, wide->Pixel(x, y).blue);
    }
}

// What the fast blur used the framework's smooth scaling for: the two agree to within rounding,
// even on noise, where sampling a little off centre would show at once.
TEST(Enlarged, MatchesTheFrameworksSmoothScaling) {
  using namespace ImagePlayTest;
  PicturePtr p = Noise(50, 40, 7);
  for (const QSize size : {QSize(100, 80), QSize(101, 81), QSize(173, 40)}) {
    PicturePtr ours = Enlarged(p, size.width(), size.height());
    ASSERT_TRUE(ours);
    const QImage qt = p->Image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const QRgb a = ours->Image().pixel(x, y), b = qt.pixel(x, y);
        worst = std::max(
            {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, 2) << size.width() << "x" << size.height();
  }
}

TEST(Enlarged, LeavesWhatItCannotDoToTheFramework) {
  using namespace ImagePlayTest;
  EXPECT_EQ(Enlarged(nullptr, 10, 10), nullptr);
  EXPECT_EQ(Enlarged(Solid(10, 10, kRed), 5, 20), nullptr);  // a side made smaller
  EXPECT_EQ(Enlarged(MaskedThirds(9, 3, kRed), 18, 6), nullptr);
  EXPECT_EQ(Enlarged(Picture::CreateAlpha(4, 4), 8, 8), nullptr);
  EXPECT_EQ(Enlarged(Solid(4, 4, kRed), Picture::kMaxSide + 1, 8), nullptr);
}

}  // namespace
