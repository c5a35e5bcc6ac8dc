/*
 * Checks mirroring and turning on small pictures whose expected pixels can be worked out by hand
 * or by a simple model. Flip changes the picture it is given, and its two mode numbers work on
 * columns and on rows. Rotate returns a picture: the same one when there is no turn, an exact copy
 * for quarter and half turns, and otherwise a larger canvas filled by the chosen sampling method.
 * Letters stand for colours where the order of the pixels matters, and seeded noise where each
 * pixel should be told apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ImagePlayEffectsLibrary.h"
#include "core/ImagePlayTestPictures.h"

namespace {

using ImagePlayEffectsLibrary::Flip;
using ImagePlayEffectsLibrary::Rotate;

struct FlipCase {
  std::string before;
  int horizontal, vertical;
  std::string after;
};

TEST(Flip, ColumnsAsStrings) {
  using namespace ImagePlayTest;
  // Mode 1 mirrors, and mode 2 copies the first half reversed onto the second, so "abcd" becomes
  // "abba" and "abcde" keeps its middle as "abcba". Mode 3 has its own test, and other numbers do
  // nothing.
  const FlipCase cases[] = {
      {"abcde", 1, 0, "edcba"}, {"abcd", 1, 0, "dcba"}, {"abcde", 2, 0, "abcba"}, {"abcd", 2, 0, "abba"},
      {"a", 1, 0, "a"},         {"a", 2, 0, "a"},       {"abcde", 4, 0, "abcde"}, {"abcde", -1, 0, "abcde"},
      {"ab", 1, 0, "ba"},       {"abc", 2, 0, "aba"},
  };
  for (const FlipCase& c : cases) {
    PicturePtr p = Columns(c.before, 3);
    Flip(p, c.horizontal, c.vertical);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(RowString(p, y), c.after) << c.before << " mode " << c.horizontal;
  }
}

TEST(Flip, RowsAsStrings) {
  using namespace ImagePlayTest;
  const FlipCase cases[] = {
      {"abcd", 0, 2, "abba"},   {"abcde", 0, 2, "abcba"}, {"abcd", 0, 1, "dcba"},
      {"abcde", 0, 1, "edcba"}, {"a", 0, 1, "a"},         {"abc", 0, 9, "abc"},
  };
  for (const FlipCase& c : cases) {
    PicturePtr p = Rows(c.before, 3);
    Flip(p, c.horizontal, c.vertical);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(ColumnString(p, x), c.after) << c.before << " mode " << c.vertical;
  }
}

TEST(Flip, BothMirrorsTurnThePictureHalfWayRound) {
  using namespace ImagePlayTest;
  // The same seed gives the same noise, so a second copy serves as the untouched original while
  // the first is changed in place.
  PicturePtr original = Noise(7, 5, 1);
  PicturePtr p = Noise(7, 5, 1);
  Flip(p, 1, 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(p->Pixel(x, y), original->Pixel(6 - x, 4 - y)) << x << "," << y;
}

TEST(Flip, MirrorThenReflectOnTenRows) {
  using namespace ImagePlayTest;
  PicturePtr original = Noise(6, 10, 2);
  PicturePtr p = Noise(6, 10, 2);
  Flip(p, 1, 2);
  for (int y = 0; y < 10; ++y) {
    const int from = y < 5 ? y : 9 - y;  // rows 0-4 stay (mirrored), 5-9 take rows 4-0
    for (int x = 0; x < 6; ++x) ASSERT_EQ(p->Pixel(x, y), original->Pixel(5 - x, from)) << x << "," << y;
  }
}

TEST(Flip, BlendWithTheMirrorImage) {
  using namespace ImagePlayTest;
  // Black left half, white right half: each side takes 128/255 of the other.
  for (auto [h, v] : {std::pair{3, 0}, std::pair{0, 3}}) {
    PicturePtr p =
        h ? FromRows({{kBlack, kBlack, kWhite, kWhite}}) : FromRows({{kBlack}, {kBlack}, {kWhite}, {kWhite}});
    Flip(p, h, v);
    const Color first = p->Pixel(0, 0), last = h ? p->Pixel(3, 0) : p->Pixel(0, 3);
    // The first pixel gets 255 * 128 / 255 = 128 from the white side, and the last keeps 255 * 127
    // / 255 = 127 of its own. Both must be worked out from the old values: if the last one read
    // the 128 just written, it would come out near 191.
    EXPECT_EQ(first, Grey(128)) << "about 50.2% white";
    EXPECT_EQ(last, Grey(127)) << "about 49.8% white";
  }
}

TEST(Flip, NoPictureOrNoModeChangesNothing) {
  using namespace ImagePlayTest;
  Flip(nullptr, 1, 1);
  PicturePtr p = Noise(4, 4, 3);
  // The version shows more than equal pixels would: it proves that nothing was written at all,
  // even the same values.
  const quint64 version = p->Version();
  Flip(p, 0, 0);
  Flip(p, 5, -2);
  EXPECT_EQ(p->Version(), version);
}

// The mask is a picture of its own, so turning a masked picture round takes two calls. After the
// first, the blue pixel sits at column 8 under a mask level of 255 and is hidden.
TEST(Flip, MovesThePictureButNotItsMask) {
  using namespace ImagePlayTest;
  PicturePtr p = MaskedThirds(9, 2, kRed);
  for (int x = 0; x < 3; ++x) p->SetPixel(x, 0, kBlue);
  Flip(p, 1, 0);
  EXPECT_EQ(p->Pixel(8, 0), kBlue);
  EXPECT_EQ(MaskLevel(p, 0, 0), 0) << "the mask stays where it was";
  EXPECT_EQ(MaskLevel(p, 8, 0), 255);

  // Flipping the mask itself mirrors the transparency: opaque / partly / clear become reversed.
  Flip(p->Mask(), 1, 0);
  EXPECT_EQ(MaskLevel(p, 0, 0), 255);
  EXPECT_EQ(MaskLevel(p, 4, 0), 0x7F);
  EXPECT_EQ(MaskLevel(p, 8, 0), 0);
}

struct RotateSize {
  int w, h;
  double angle;
  int method;
  int ew, eh;
};

// A 200 x 100 picture turned by 30 degrees needs 200 * cos 30 + 100 * sin 30 = 223.2 across and
// 186.6 down, and the canvas is the whole part plus two, 225 x 188. Method 1 adds only one. Sides
// of one pixel do not follow this: 1 x 50 gives 24 across where the sum is 25.9. Quarter and half
// turns add nothing.
TEST(Rotate, CanvasSizes) {
  using namespace ImagePlayTest;
  const RotateSize cases[] = {
      {100, 100, 45, 2, 143, 143}, {100, 100, 45, 1, 142, 142}, {100, 100, 45, 0, 143, 143},
      {100, 100, 45, 3, 143, 143}, {100, 100, 45, 4, 143, 143}, {100, 100, 45, 5, 143, 143},
      {200, 100, 30, 2, 225, 188}, {1, 50, 30, 2, 24, 43},      {640, 480, 10, 2, 715, 585},
      {640, 480, 89, 2, 493, 650}, {3, 2, 90, 2, 2, 3},         {3, 2, 270, 0, 2, 3},
      {3, 2, -90, 2, 2, 3},        {7, 5, 180, 2, 7, 5},        {50, 1, 30, 2, 43, 24},
  };
  for (const RotateSize& c : cases) {
    PicturePtr turned = Rotate(Noise(c.w, c.h, 4), c.angle, kBlack, c.method);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->Width(), c.ew) << c.w << "x" << c.h << " at " << c.angle << " method " << c.method;
    EXPECT_EQ(turned->Height(), c.eh) << c.w << "x" << c.h << " at " << c.angle << " method " << c.method;
  }
}

TEST(Rotate, NoTurnGivesTheSamePicture) {
  using namespace ImagePlayTest;
  PicturePtr p = Noise(5, 4, 5);
  // The very same picture comes back, not a copy, so a caller that changes the result also changes
  // its source.
  for (double angle : {0.0, 360.0, -360.0, -0.0}) EXPECT_EQ(Rotate(p, angle, kBlack, 2), p) << angle;
  EXPECT_EQ(Rotate(nullptr, 30, kBlack, 2), nullptr);
}

TEST(Rotate, QuarterTurnsMovePixelsExactly) {
  using namespace ImagePlayTest;
  PicturePtr p =
      FromRows({{OfLetter('a'), OfLetter('b'), OfLetter('c')}, {OfLetter('d'), OfLetter('e'), OfLetter('f')}});
  PicturePtr right = Rotate(p, 90, kBlack, 7);  // the method plays no part
  EXPECT_EQ(ColumnString(right, 1), "abc") << "the top row becomes the right-hand column";
  EXPECT_EQ(ColumnString(right, 0), "def");
  PicturePtr left = Rotate(p, 270, kBlack, 2);
  EXPECT_EQ(ColumnString(left, 0), "cba") << "the top row becomes the left-hand column, read upwards";
  // A negative angle is brought into range by adding a full turn, so -90 takes the same exact path
  // as 270.
  EXPECT_TRUE(SamePixels(Rotate(p, -90, kBlack, 2), left));
  PicturePtr half = Rotate(p, -180, kBlack, 2);
  EXPECT_EQ(RowString(half, 0), "fed");
  EXPECT_EQ(RowString(half, 1), "cba");
  EXPECT_NE(half, p);
}

// The clear pixel at the right end arrives at the left as white, although the background passed is
// black: the exact turns do not use the background.
TEST(Rotate, HalfTurnFlattensTransparencyOntoWhite) {
  using namespace ImagePlayTest;
  PicturePtr p = MaskedThirds(3, 1, kRed);
  PicturePtr half = Rotate(p, 180, kBlack, 2);
  EXPECT_EQ(half->Pixel(2, 0), kRed);
  EXPECT_EQ(half->Pixel(0, 0), kWhite);
  EXPECT_FALSE(half->HasMask());
}

TEST(Rotate, AnAngleAboveAFullTurnIsSampledNotSnapped) {
  using namespace ImagePlayTest;
  PicturePtr p = Noise(100, 50, 6);
  // 450 degrees is not reduced to 90, so it goes through sampling and gets the two extra pixels on
  // each side.
  PicturePtr turned = Rotate(p, 450, kBlack, 2);
  EXPECT_EQ(turned->Width(), 52) << "not the exact quarter turn's 50 x 100";
  EXPECT_EQ(turned->Height(), 102);
}

TEST(Rotate, BackgroundFillsTheCornersUnlessOpaqueWhite) {
  using namespace ImagePlayTest;
  PicturePtr p = Solid(100, 100, kRed);
  for (int method : {1, 2, 4}) {
    PicturePtr white = Rotate(p, 45, kWhite, method);
    EXPECT_EQ(white->Pixel(0, 0), kWhite) << method;
    PicturePtr blue = Rotate(p, 45, kBlue, method);
    EXPECT_EQ(blue->Pixel(0, 0), kBlue) << method;
    EXPECT_EQ(blue->Pixel(blue->Width() / 2, blue->Height() / 2), kRed) << method;
  }
  // Method 0 is checked at a fixed point: its canvas is 143 x 143, so (71, 71) is the exact
  // centre.
  PicturePtr zero = Rotate(p, 45, kBlue, 0);
  EXPECT_EQ(zero->Pixel(0, 0), kBlue);
  EXPECT_EQ(zero->Pixel(71, 71), kRed);
  PicturePtr blank = Rotate(p, 45, kBlue, 5);
  EXPECT_EQ(blank->Pixel(71, 71), kWhite) << "an unknown method draws nothing";
}

// Method 2 sends every source pixel to (x', y') and the pixel below it, in row order, later
// writes winning; a plain model of that mapping must agree pixel for pixel.
TEST(Rotate, ForwardMappingMatchesTheModel) {
  using namespace ImagePlayTest;
  for (double angle : {30.0, 200.0, 333.3}) {
    PicturePtr p = Noise(9, 7, 11);
    PicturePtr turned = Rotate(p, angle, kBlue, 2);
    const int rw = turned->Width(), rh = turned->Height();
    std::vector<Color> model(size_t(rw * rh), kBlue);
    // The divisor must be this rounded value and not a more exact one, because the results are cut
    // to whole pixels and a tiny difference can move a pixel by one.
    const double turn = (360 - angle) / 57.29578, s = std::sin(turn), c = std::cos(turn);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        // The middle of the source, (4, 3), lands on (rw / 2, rh / 2). At 30 degrees its
        // right-hand neighbour (5, 3) goes 0.87 to the right and 0.5 down from there, which is a
        // clockwise turn. The sums are cut toward zero only after the centre is added.
        const int tx = int((x - 4) * c + (y - 3) * s + rw / 2), ty = int((y - 3) * c + rh / 2 - (x - 4) * s);
        // Writing the pixel below as well fills holes that a forward mapping leaves between
        // neighbours. Writes beyond the canvas are dropped.
        for (int below : {0, 1})
          if (tx >= 0 && tx < rw && ty + below >= 0 && ty + below < rh)
            model[size_t((ty + below) * rw + tx)] = p->Pixel(x, y);
      }
    for (int y = 0; y < rh; ++y)
      for (int x = 0; x < rw; ++x)
        ASSERT_EQ(turned->Pixel(x, y), model[size_t(y * rw + x)]) << angle << " at " << x << "," << y;
  }
}

// The inverse mapping reads only inside the source; what falls outside takes the background.
TEST(Rotate, InverseMappingUsesTheBackgroundOutsideTheSource) {
  using namespace ImagePlayTest;
  // A single colour is enough here, because the test asks only whether a point was read from the
  // source or filled in.
  PicturePtr p = Solid(60, 40, kRed);
  PicturePtr turned = Rotate(p, 30, kBlue, 3);
  EXPECT_EQ(turned->Pixel(0, 0), kBlue);
  EXPECT_EQ(turned->Pixel(turned->Width() - 1, 0), kBlue);
  EXPECT_EQ(turned->Pixel(turned->Width() / 2, turned->Height() / 2), kRed);
}

TEST(Rotate, TurnsClockwiseOnTheScreen) {
  using namespace ImagePlayTest;
  // A marker at the top-left of the source lands up and to the right of its start after 30 degrees
  // clockwise about the centre: its x grows relative to the centre's, measured from the result's centre.
  PicturePtr p = Solid(101, 101, kWhite);
  for (int y = 0; y < 10; ++y)
    for (int x = 45; x < 56; ++x) p->SetPixel(x, y, kRed);  // a mark at the top middle
  for (int method : {0, 1, 2, 3}) {
    PicturePtr turned = Rotate(p, 30, kWhite, method);
    // The average column of the red pixels tells where the mark went. The limits on red and green
    // let in pixels slightly mixed with white at the edges, since some methods may blend.
    int sumX = 0, count = 0;
    for (int y = 0; y < turned->Height(); ++y)
      for (int x = 0; x < turned->Width(); ++x)
        if (turned->Pixel(x, y).red > 200 && turned->Pixel(x, y).green < 60) sumX += x, ++count;
    ASSERT_GT(count, 0) << method;
    // The mark's middle lies about 45 pixels above the centre, so 30 degrees moves it about 45 *
    // sin 30 = 22 to the right. A turn the other way would put it as far to the left, so a margin
    // of 10 settles the direction.
    EXPECT_GT(sumX / count, turned->Width() / 2 + 10) << "the top moves to the right; method " << method;
  }
}

// The sine of NaN or of infinity is NaN, so no canvas size can be worked out, and the caller gets
// null instead of a picture.
TEST(Rotate, NonFiniteAnglesGiveNoPicture) {
  using namespace ImagePlayTest;
  EXPECT_EQ(Rotate(Noise(4, 4, 7), std::nan(""), kBlack, 2), nullptr);
  EXPECT_EQ(Rotate(Noise(4, 4, 7), INFINITY, kBlack, 2), nullptr);
}

}  // namespace
