/*
 * Checks picture resizing and blurring on generated noise, stripes and flat colours. Expected
 * results come from size tables, from a slow model of the exact blur kept here, and from chaining
 * other calls: the fast blurs are compared with the Resize and exact Blur steps they amount to, so
 * a failure in those steps can show up there too. Pointer comparison and SamePixels answer
 * different questions, since some calls return their argument and others must return a new picture
 * with equal pixels. The resize mode that only reports itself is checked through the beeps and
 * messages recorded by the test environment.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>

#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayRaster.h"
#include "core/ImagePlayTestPictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "support/TestEnvironment.h"

namespace {

using ImagePlayEffectsLibrary::Blur;
using ImagePlayEffectsLibrary::ScalePicture;

// Quadrants: red top-left, green top-right, blue bottom-left, black bottom-right.
PicturePtr Quadrants(int side) {
  using namespace ImagePlayTest;
  PicturePtr p = Solid(side, side, kRed);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (x >= side / 2 || y >= side / 2) p->SetPixel(x, y, y < side / 2 ? kGreen : x < side / 2 ? kBlue : kBlack);
  return p;
}

// Rows alternately black and white.
PicturePtr Stripes(int w, int h) {
  using namespace ImagePlayTest;
  PicturePtr p = Solid(w, h, kWhite);
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; ++x) p->SetPixel(x, y, kBlack);
  return p;
}

TEST(ResizeByPercent, CasesThatGiveTheSamePictureBack) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // The checks below compare pointers, so no copy may be made: 100% returns the argument even with
  // the average method and keepSize, and a target of 0 leaves it as it is instead of shrinking it
  // to one pixel.
  PicturePtr p = Noise(40, 30, 1);
  EXPECT_EQ(Resize(p, 100), p);
  EXPECT_EQ(Resize(p, 100.0, kResizeMethodAverage, true), p);
  EXPECT_EQ(Resize(p, 0), p) << "a target of exactly zero";
  EXPECT_EQ(Resize(nullptr, 50), nullptr);
}

TEST(ResizeByPercent, SizesPerMethod) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // Sizes are cut, not rounded, and held to at least 1: 33.33% of 30 is 9.999 and gives 9, while
  // 1% of 40 is 0.4 and gives 1. A negative percentage also ends at 1 x 1, and the unknown method
  // 9 still resizes.
  struct Case {
    double percent;
    int method;
    int ew, eh;
  } cases[] = {{50, 0, 20, 15}, {50, 1, 20, 15}, {50, 2, 20, 15}, {50, 3, 20, 15},   {50, 4, 20, 15},
               {50, 9, 20, 15}, {10, 1, 4, 3},   {30, 1, 12, 9},  {33.33, 0, 13, 9}, {200, 2, 80, 60},
               {1, 1, 1, 1},    {0.1, 2, 1, 1},  {-50, 0, 1, 1}};
  PicturePtr p = Noise(40, 30, 2);
  for (const Case& c : cases) {
    PicturePtr r = Resize(p, c.percent, c.method);
    ASSERT_TRUE(r) << c.percent << " method " << c.method;
    EXPECT_NE(r, p);
    EXPECT_EQ(r->Width(), c.ew) << c.percent << " method " << c.method;
    EXPECT_EQ(r->Height(), c.eh) << c.percent << " method " << c.method;
  }
}

TEST(ResizeByPercent, AutomaticMethodFollowsTheFactor) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(200, 200, 3);
  // The field same is the method whose pixels the automatic choice must reproduce. The change from
  // pixels to rows falls above 10.99, and the change from rows to drawing between 49 and 50. Noise
  // lets the methods give different results, where a flat colour would hide a wrong choice.
  struct Case {
    double percent;
    int same;
  } cases[] = {{10, kResizeMethodPixels}, {30, kResizeMethodRows}, {49, kResizeMethodRows},
               {50, kResizeMethodDraw},   {75, kResizeMethodDraw}, {10.99, kResizeMethodPixels}};
  for (const Case& c : cases)
    EXPECT_TRUE(SamePixels(Resize(p, c.percent, kResizeMethodAuto), Resize(p, c.percent, c.same))) << c.percent;
}

TEST(ResizeByPercent, NearestPixelsAndNearestRows) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // Nearest pixels at 10%: columns and rows 0, 10, 20 ... of the source.
  PicturePtr p = Noise(100, 50, 4);
  PicturePtr pixels = Resize(p, 10.0, kResizeMethodPixels);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(pixels->Pixel(x, y), p->Pixel(10 * x, 10 * y));
  // Nearest rows: every result row is a whole source row, so stripes stay pure black or white.
  PicturePtr rows = Resize(Stripes(100, 100), 30.0, kResizeMethodRows);
  for (int y = 0; y < rows->Height(); ++y) {
    const int sourceRow = int(100.0 / 30 * y);
    EXPECT_EQ(rows->Pixel(15, y), sourceRow % 2 ? kWhite : kBlack) << y;
  }
  // Scaled drawing smooths the same stripes into greys.
  PicturePtr drawn = Resize(Stripes(100, 100), 30.0, kResizeMethodDraw);
  int greys = 0;
  for (int y = 0; y < drawn->Height(); ++y) greys += drawn->Pixel(15, y) != kWhite && drawn->Pixel(15, y) != kBlack;
  EXPECT_GT(greys, 0);
}

// A reduction by nearest rows stretches only the rows it takes, with the pixels of stretching the
// whole picture across and taking rows from that: opaque, masked and alpha pictures, at factors
// that take every third row, rows unevenly spaced and every tenth; the rows taken are more than
// the stretch takes at once, and fewer.
TEST(ResizeByPercent, NearestRowsOfAReductionAreTheRowsOfTheWholeStretch) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  constexpr int kW = 301, kH = 703;
  PicturePtr opaque = Noise(kW, kH, 7);
  PicturePtr masked = Noise(kW, kH, 8);
  masked->SetMask(Noise(kW, kH, 9));
  PicturePtr alpha = Picture::CreateAlpha(kW, kH);
  alpha->MutableImage() = Noise(kW, kH, 10)->Image().convertToFormat(QImage::Format_ARGB32);
  // The converted noise is opaque throughout, so this puts one half-transparent pixel on each row,
  // and any row taken has alpha to blend. The remainder wraps the diagonal, as there are 703 rows
  // but only 301 columns.
  for (int y = 0; y < kH; ++y) alpha->SetPixel(y % kW, y, Color::Rgb(10, 200, 30, 127));
  for (const PicturePtr& p : {opaque, masked, alpha}) {
    for (double percent : {33.4, 30.0, 17.3, 49.0, 11.0}) {
      SCOPED_TRACE(testing::Message() << "alpha " << p->HasAlphaChannel() << " mask " << p->HasMask() << " "
                                      << percent);
      const PicturePtr rows = Resize(p, percent, kResizeMethodRows);
      ASSERT_TRUE(rows);
      const int wr = rows->Width(), hr = rows->Height();
      const QImage across =
          ImagePlayRaster::Scaled(p, QRect(0, 0, p->Width(), p->Height()), QSize(wr, p->Height()), true);
      PicturePtr expected = Picture::Create(wr, hr);
      for (int j = 0; j < hr; ++j) {
        // At 30% there are 210 rows, so the step is 703 / 210 = 3.35 and the first rows taken are
        // 0, 3, 6 and 10. The step comes from the two whole heights, not from the percentage, and
        // the clamp holds the row inside the picture.
        const int sy = std::clamp(int(double(p->Height()) / hr * j), 0, p->Height() - 1);
        ImagePlayRaster::DrawImage(*expected, across, QRect(0, sy, wr, 1), 0, j);
      }
      EXPECT_TRUE(SamePixels(rows, expected));
    }
  }
}

TEST(ResizeByPercent, KeepSizeOnlyWhenEnlarging) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Quadrants(100);
  PicturePtr half = Resize(p, 50.0, kResizeMethodDraw, true);
  EXPECT_EQ(half->Width(), 50) << "keepSize is ignored when shrinking";

  PicturePtr centre = Resize(p, 200.0, kResizeMethodDraw, true);
  ASSERT_NE(centre, p);
  EXPECT_EQ(centre->Width(), 100);
  EXPECT_EQ(centre->Height(), 100);
  EXPECT_EQ(centre->Pixel(10, 10), kRed) << "shows source (30, 30)";
  EXPECT_EQ(centre->Pixel(90, 10), kGreen);
  EXPECT_EQ(centre->Pixel(10, 90), kBlue);
  EXPECT_EQ(centre->Pixel(90, 90), kBlack);

  // The average method draws the enlargement's centre onto the argument itself.
  PicturePtr target = Quadrants(100);
  // Here the argument is written to and returned, unlike with the drawing method above, so a
  // caller who still needs the original must copy it first.
  EXPECT_EQ(Resize(target, 200.0, kResizeMethodAverage, true), target);
  EXPECT_EQ(target->Pixel(10, 10), kRed);
  EXPECT_EQ(target->Pixel(90, 90), kBlack);
  EXPECT_EQ(target->Pixel(45, 45), kRed);
  EXPECT_EQ(target->Pixel(55, 55), kBlack);
}

TEST(ResizeToSize, TargetSizesPerMode) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // Restricting does not enlarge, so 100 x 50 keeps its size within 289, while 200 x 100 in a box
  // of 16 keeps its shape as 16 x 8. In percent mode tw and th are percentages, and 50% of 33 is
  // cut from 16.5 to 16. A single exact side of 0 is raised to 1.
  struct Case {
    int w, h, tw, th, mode, ew, eh;
  } cases[] = {
      {100, 50, 289, 289, kResizeModeRestrictToSize, 100, 50},
      {578, 578, 289, 289, kResizeModeRestrictToSize, 289, 289},
      {200, 100, 16, 16, kResizeModeRestrictToSize, 16, 8},
      {100, 50, 0, 16, kResizeModeExact, 1, 16},
      {100, 50, 30, 40, kResizeModeExact, 30, 40},
      {100, 50, 50, 10, kResizeModePercent, 50, 5},
      {33, 10, 50, 50, kResizeModePercent, 16, 5},
  };
  for (const Case& c : cases) {
    PicturePtr p = Solid(c.w, c.h, kRed);
    PicturePtr r = Resize(p, c.tw, c.th, c.mode);
    ASSERT_TRUE(r);
    EXPECT_NE(r, p) << "always a new picture";
    EXPECT_EQ(r->Width(), c.ew) << c.w << "x" << c.h << " mode " << c.mode;
    EXPECT_EQ(r->Height(), c.eh) << c.w << "x" << c.h << " mode " << c.mode;
    EXPECT_EQ(r->Pixel(0, 0), kRed);
  }
}

TEST(ResizeToSize, UnknownModesGiveThePictureAndModeFourSaysItIsMissing) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Solid(10, 10, kRed);
  EXPECT_EQ(Resize(p, 0, 0, kResizeModeExact), p);
  for (int mode : {3, 5, -1}) EXPECT_EQ(Resize(p, 5, 5, mode), p) << mode;
  EXPECT_EQ(Resize(nullptr, 5, 5, 0), nullptr);

  // The recorder may still hold what earlier calls left behind, and the exact counts below would
  // include it.
  TestEnvironment::ClearRecordedDialogs();
  EXPECT_EQ(Resize(p, 5, 5, kResizeModeRestrictToPercent), nullptr);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_EQ(TestEnvironment::RecordedMessages(),
            QStringList{QStringLiteral("kResizeModeRestrictToPercent not implemented.")});
}

TEST(ScalePicture, HalfSizeAveragesTwoByTwoBlocks) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(10, 8, 5);
  PicturePtr half = ScalePicture(p, 5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      // The expected value is the plain average of the block with the remainder dropped, so sums
      // of 400 to 403 all give 100. A scaler that rounds to nearest would differ on some pixels.
      const Color a = p->Pixel(2 * x, 2 * y), b = p->Pixel(2 * x + 1, 2 * y), c = p->Pixel(2 * x, 2 * y + 1),
                  d = p->Pixel(2 * x + 1, 2 * y + 1);
      EXPECT_EQ(half->Pixel(x, y),
                Color::Rgb((a.red + b.red + c.red + d.red) / 4, (a.green + b.green + c.green + d.green) / 4,
                           (a.blue + b.blue + c.blue + d.blue) / 4))
          << x << "," << y;
    }
  EXPECT_TRUE(SamePixels(Resize(p, 50.0, kResizeMethodAverage), half));
}

TEST(ScalePicture, ResultIsOpaqueEvenWhereTheSourceIsClear) {
  PicturePtr p = Picture::CreateAlpha(4, 4);
  // The fill writes the raw value, so the pixels keep their colour beside an alpha of 0.
  // ScalePicture has to average the stored channels without weighing them by alpha, or this colour
  // would be lost.
  p->MutableImage().fill(qRgba(200, 100, 40, 0));
  PicturePtr r = ScalePicture(p, 2, 2);
  EXPECT_FALSE(r->HasAlphaChannel());
  EXPECT_EQ(r->Pixel(1, 1), Color::Rgb(200, 100, 40));
}

// Large enlargements and near-empty targets put the second sample past the last column or row;
// samples are held at the edge instead of reading outside the picture.
TEST(ScalePicture, SamplesStayInsideThePicture) {
  using namespace ImagePlayTest;
  struct Case {
    int w, h, tw, th;
  } cases[] = {{2, 2, 100, 100}, {1, 1, 0, 0}, {3, 1, 90, 1}, {1, 3, 1, 90}};
  for (const Case& c : cases) {
    PicturePtr r = ScalePicture(Solid(c.w, c.h, kWhite), c.tw, c.th);
    ASSERT_TRUE(r);
    for (int y = 0; y < r->Height(); ++y)
      for (int x = 0; x < r->Width(); ++x)
        ASSERT_EQ(r->Pixel(x, y), kWhite) << c.w << "->" << c.tw << " at " << x << "," << y;
  }
  EXPECT_EQ(ScalePicture(nullptr, 3, 3), nullptr);
}

// A plain model of the exact blur: four passes per distance, each reading a copy of the picture
// from before the pass.
QImage ModelExactBlur(QImage a, int steps, int pattern, bool skipLastPass = false) {
  // Mixes 128 parts of the displaced pixel with 127 of the pixel itself and divides by 255 with
  // rounding, using shifts only. For other 0 and own 255, x is 32513 and the answer is 127. Equal
  // inputs come back unchanged, which keeps a uniform picture uniform through any number of
  // passes.
  auto blend = [](int other, int own) {
    const int x = 128 * other + 127 * own + 128;
    return (x + (x >> 8)) >> 8;
  };
  // Distances run from the largest down to 1, and the four directions in table order. Each pass
  // blends and rounds the result of the one before, so another order could give slightly different
  // pixels and fail the exact comparison.
  for (int n = steps; n >= 1; --n) {
    const int diagonal[4][2] = {{-n, -n}, {-n, n}, {n, n}, {n, -n}};
    const int cross[4][2] = {{-n, 0}, {n, 0}, {0, -n}, {0, n}};
    for (int i = 0; i < 4; ++i) {
      if (skipLastPass && n == 1 && i == 3) break;
      const int dx = pattern ? cross[i][0] : diagonal[i][0], dy = pattern ? cross[i][1] : diagonal[i][1];
      // Without the copy, a pass whose source lies to the left or above would read pixels it has
      // already blended and smear them along the row or column.
      const QImage b = a.copy();
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          const int sx = x - dx, sy = y - dy;
          // A pixel whose source falls outside keeps its own value for this pass, so no foreign
          // colour enters at the edges.
          if (sx < 0 || sy < 0 || sx >= a.width() || sy >= a.height()) continue;
          const QRgb o = b.pixel(sx, sy), s = b.pixel(x, y);
          a.setPixel(x, y, qRgb(blend(qRed(o), qRed(s)), blend(qGreen(o), qGreen(s)), blend(qBlue(o), qBlue(s))));
        }
    }
  }
  return a;
}

TEST(Blur, ExactPathMatchesThePassByPassModel) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  for (int pattern : {kBlurPatternDiagonal, kBlurPatternCross})
    for (int radius : {1, 2, 3}) {
      PicturePtr p = Noise(13, 9, 6);
      PicturePtr blurred = Blur(p, radius, kBlurMethodExact, pattern);
      ASSERT_TRUE(blurred);
      EXPECT_EQ(blurred->Image(), ModelExactBlur(p->Image(), radius, pattern))
          << "pattern " << pattern << " radius " << radius;
    }
}

// Nothing wraps around the edges and nothing darkens them: a uniform picture stays uniform.
TEST(Blur, UniformPictureStaysUniform) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  const Color colour = Color::Rgb(90, 140, 200);
  PicturePtr uniform = Solid(31, 17, colour);
  for (int pattern : {0, 1}) {
    EXPECT_TRUE(SamePixels(Blur(uniform, 3, kBlurMethodExact, pattern), uniform)) << pattern;
    for (int method : {kBlurMethodFast, kBlurMethodFastest}) {
      PicturePtr blurred = Blur(uniform, 7, method, pattern);
      for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x) {
          const Color c = blurred->Pixel(x, y);
          ASSERT_NEAR(c.red, colour.red, 1) << method << " at " << x << "," << y;
          ASSERT_NEAR(c.blue, colour.blue, 1) << method << " at " << x << "," << y;
        }
    }
  }
}

TEST(Blur, SameObjectEmptyAndUnblurredCases) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(10, 10, 7);
  EXPECT_EQ(Blur(p, 0, kBlurMethodFast), p);
  EXPECT_EQ(Blur(nullptr, 3, kBlurMethodFast), nullptr);
  // Radius 0 above returns the argument, but the exact method at 0.5 returns a new picture
  // although no pass runs. The overlay changes nothing either, because 128 and 127 parts of the
  // same value add up to that value.
  PicturePtr copy = Blur(p, 0.5, kBlurMethodExact);
  EXPECT_NE(copy, p);
  EXPECT_TRUE(SamePixels(copy, p)) << "no displacement step below 1";
  EXPECT_TRUE(SamePixels(Blur(p, 0.5, kBlurMethodExact, 0, true), p)) << "the overlay of the picture on itself";
}

TEST(Blur, MarginSizesAndPlacement) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  // The margins fit 3.3 times the radius, cut to a whole number: 6 gives 19.8 and so 19, and 0.5
  // gives 1.65 and so 1. The canvas size must not depend on the method.
  struct Case {
    double radius;
    int margin;
  } cases[] = {{1, 3}, {2, 6}, {3, 9}, {4, 13}, {5, 16}, {6, 19}, {10, 33}, {0.5, 1}};
  PicturePtr p = Noise(100, 50, 8);
  for (const Case& c : cases)
    for (int method : {0, 1, 2}) {
      PicturePtr b = Blur(p, c.radius, method, kBlurPatternCross, false, true);
      ASSERT_TRUE(b);
      EXPECT_EQ(b->Width(), 100 + 2 * c.margin) << c.radius;
      EXPECT_EQ(b->Height(), 50 + 2 * c.margin) << c.radius;
    }
  PicturePtr placed = Blur(p, 0.5, kBlurMethodExact, 0, false, true);
  EXPECT_EQ(placed->Pixel(0, 0), kWhite);
  EXPECT_EQ(placed->Pixel(1, 1), p->Pixel(0, 0));
  EXPECT_EQ(placed->Pixel(100, 50), p->Pixel(99, 49));
}

TEST(Blur, MethodOneAtRadiusOneAndUnknownValuesTakeTheExactPath) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(20, 16, 9);
  EXPECT_TRUE(SamePixels(Blur(p, 1, kBlurMethodFast), Blur(p, 1, kBlurMethodExact)));
  EXPECT_TRUE(SamePixels(Blur(p, 3, 3), Blur(p, 3, kBlurMethodExact)));
  EXPECT_TRUE(SamePixels(Blur(p, 3, 0, 7), Blur(p, 3, 0, kBlurPatternCross)));
  EXPECT_TRUE(SamePixels(Blur(p, -2, kBlurMethodExact), Blur(p, 2, kBlurMethodExact)));
}

// The fast paths' stages for whole radii: the reduced radius at half size (and, above 5 with the
// fastest method, at quarter size then half size).
TEST(Blur, FastPathStages) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(64, 48, 10);
  const int w = p->Width(), h = p->Height();
  struct Half {
    double radius, reduced;
  } halves[] = {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {1.3, 0}};
  for (const Half& c : halves) {
    // Shrinks to 32 x 24, blurs with the reduced radius and stretches back to 64 x 48. For 1.3 the
    // reduced radius is 0, so the softening comes from the two resizes alone. The fast method is
    // this same result with one more exact blur of radius 1 on top.
    PicturePtr fastest = Resize(Blur(Resize(p, 50.0), c.reduced, kBlurMethodExact), w, h, kResizeModeExact);
    EXPECT_TRUE(SamePixels(Blur(p, c.radius, kBlurMethodFastest), fastest)) << c.radius;
    EXPECT_TRUE(SamePixels(Blur(p, c.radius, kBlurMethodFast), Blur(fastest, 1, kBlurMethodExact))) << c.radius;
  }
  struct Quarter {
    double radius, quarter, half;
  } quarters[] = {{6, 2, 2.4}, {10, 3, 4}};
  for (const Quarter& c : quarters) {
    // The first blur runs at 16 x 12, the second at 32 x 24, and the result is then stretched to
    // 64 x 48. In both rows the second radius is 0.4 times the full one, as with 6 and 2.4.
    PicturePtr q = Blur(Resize(p, 25.0), c.quarter, kBlurMethodExact);
    q = Blur(Resize(q, 200.0), c.half, kBlurMethodExact);
    EXPECT_TRUE(SamePixels(Blur(p, c.radius, kBlurMethodFastest), Resize(q, w, h, kResizeModeExact))) << c.radius;
  }
}

TEST(Blur, OverlayLaysThePictureOverTheResultAtHalfOpacity) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Solid(20, 20, kBlack);
  PicturePtr plain = Blur(p, 2, kBlurMethodExact, 0, false, true);
  PicturePtr overlaid = Blur(p, 2, kBlurMethodExact, 0, true, true);
  // Inside the picture's place, the overlay pulls the result half-way toward black.
  const Color under = plain->Pixel(6, 6), over = overlaid->Pixel(6, 6);
  // Canvas (6, 6) is the picture's first pixel, as radius 2 has a margin of 6. The black overlay
  // adds nothing with its 128 parts, so 127 / 255 of the plain value is left; 100 would become 50.
  EXPECT_NEAR(over.red, (127 * under.red + 127) / 255, 1);
  EXPECT_EQ(overlaid->Pixel(0, 0), plain->Pixel(0, 0)) << "the margin is not overlaid";
  for (int method : {1, 2}) {
    PicturePtr fast = Blur(p, 4, method, 1, true, true);
    EXPECT_LT(fast->Pixel(13, 13).red, Blur(p, 4, method, 1, false, true)->Pixel(13, 13).red);
  }
}

// Without a margin the overlay is the picture laid over the canvas as it was before the last
// pass: where the picture is transparent, that earlier canvas shows through at half opacity.
TEST(Blur, OverlayWithoutMarginShowsTheCanvasBeforeTheLastPass) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Noise(12, 8, 12);
  for (int y = 0; y < 8; ++y)
    for (int x = 6; x < 12; ++x) p->Mask()->SetPixel(x, y, kWhite);
  const QImage flat = ImagePlayUtilityLibrary::CopyPicture(p)->Image();
  const QImage last = ModelExactBlur(flat, 2, kBlurPatternCross);
  const QImage before = ModelExactBlur(flat, 2, kBlurPatternCross, true);
  PicturePtr result = Blur(p, 2, kBlurMethodExact, kBlurPatternCross, true, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) {
      // The value under is what gets laid on: the picture where it is opaque and the earlier
      // canvas where the mask is clear. It counts for 128 parts against 127 of the fully blurred
      // pixel, so taking last for the right half as well would be one pass too far.
      const QRgb under = x < 6 ? p->Image().pixel(x, y) : before.pixel(x, y), over = last.pixel(x, y);
      auto mix = [](int a, int b) {
        const int v = 128 * a + 127 * b + 128;
        return (v + (v >> 8)) >> 8;
      };
      ASSERT_EQ(result->Pixel(x, y), Color::Rgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)),
                                                mix(qBlue(under), qBlue(over))))
          << x << "," << y;
    }
}

TEST(Blur, SoftensEdgesIntoTheMargin) {
  using namespace ImagePlayTest;
  using namespace ImagePlayEffectsLibrary;
  PicturePtr p = Solid(20, 20, kBlack);
  for (int method : {0, 1, 2}) {
    PicturePtr b = Blur(p, 4, method, kBlurPatternCross, false, true);  // margin 13
    // The canvas is 20 + 2 * 13 = 46 wide, with the picture at 13..32. The exact path reaches 4 +
    // 3 + 2 + 1 = 10 pixels in a direction, less than the margin, so the corner stays white while
    // column 12 takes in some black. The bounds are loose enough for all three methods to share.
    const int centre = b->Width() / 2;
    EXPECT_LT(b->Pixel(centre, centre).red, 40) << method;
    EXPECT_EQ(b->Pixel(0, 0).red, 255) << method;
    const int edge = b->Pixel(centre, 12).red;  // just outside the picture
    EXPECT_GT(edge, 0) << method;
    EXPECT_LT(edge, 255) << method;
  }
}

}  // namespace
