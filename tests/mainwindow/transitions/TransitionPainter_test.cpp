// Frames of every kind, probed by pixels: faces of one colour each (the old one red, the new one
// green) on a frame picture that starts blue, so each pixel tells which layer is on top.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>
#include <cmath>

#include "core/ColorScheme.h"
#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/transitions/TransitionPainter.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "mainwindow/transitions/TransitionSetup.h"
#include "platform/Graphics.h"
#include "platform/PixelReserve.h"

namespace {

constexpr Color kOld = Color::Rgb(200, 0, 0);
constexpr Color kNew = Color::Rgb(0, 200, 0);
constexpr Color kBefore = Color::Rgb(0, 0, 200);
constexpr Color kPainterBackground = Color::Rgb(10, 10, 10);

PicturePtr Solid(int w, int h, Color c, int m = 1) {
  PicturePtr p = Picture::Create(w * m, h * m);
  p->SetPixelRatio(m);
  p->Surface().SetForeColor(c);
  p->Surface().FillRect(0, 0, w, h);
  p->Surface().End();
  return p;
}

class TransitionPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedBackground = ColorScheme::Background;
    savedDark = ColorScheme::ThemeIsDark;
    ColorScheme::Background = kPainterBackground;
    ColorScheme::ThemeIsDark = true;
    area.W = 600;
    area.H = 400;
    area.Wc = 597;
    area.Hc = 397;
    area.B = kPainterBackground;
    area.overlay = Color::Rgb(0, 0, 0);
    Faces(1);
  }
  void TearDown() override {
    TransitionManager::iSpinResize = 0;
    ColorScheme::Background = savedBackground;
    ColorScheme::ThemeIsDark = savedDark;
  }

  void Faces(int m) {
    s.FlipRB_O = Solid(597, 397, kOld, m);
    s.FlipRB_P = Solid(597, 397, kNew, m);
    frame = Solid(597, 397, kBefore, m);
  }
  void Paint(qint64 kind, double d, qint64 variant = 0) {
    s.FlipTransitionAType = kind;
    s.FlipRB_D = d;
    s.FlipRB_aSub = variant;
    TransitionPainter::PaintFrame(s, frame->Surface(), area);
    frame->Surface().End();
  }
  // The colour at (x, y) in view units.
  Color At(int x, int y) const {
    const int m = frame->PixelRatio();
    return frame->Pixel(x * m, y * m);
  }
  static bool Near(Color a, Color b, int tolerance = 3) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
  }
  // Every probe point of the frame has this colour.
  void ExpectEverywhere(Color c, int tolerance = 3) {
    for (int y : {0, 100, 200, 396}) {
      for (int x : {0, 150, 298, 299, 596}) {
        EXPECT_TRUE(Near(At(x, y), c, tolerance))
            << x << "," << y << " is " << At(x, y).red << " " << At(x, y).green << " " << At(x, y).blue;
      }
    }
  }

  // The root mean square difference of two pictures' colours, as a fraction of full scale.
  static double Rmse(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int row = 0; row < x.height(); ++row) {
      const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
      const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
      for (int i = 0; i < x.width(); ++i) {
        const int dr = qRed(p[i]) - qRed(q[i]), dg = qGreen(p[i]) - qGreen(q[i]), db = qBlue(p[i]) - qBlue(q[i]);
        squares += dr * dr + dg * dg + db * db;
      }
    }
    return std::sqrt(squares / (3.0 * x.width() * x.height())) / 255;
  }

  // The picture an eighth of its size, each pixel the average of those it stands for.
  static QImage Blurred(const QImage& image) {
    return image.scaled(image.width() / 8, image.height() / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  static double MeanGrey(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    }
    return sum / (double(image.width()) * image.height());
  }

  // The face turned by `degrees` about the frame's middle on the background, the background at
  // `veil` (0 to 255) over it all, as a painter draws it directly.
  QImage TurnedAndVeiled(const PicturePtr& face, double degrees, int veil, bool smooth) const {
    const int m = face->PixelRatio();
    QImage expected(597 * m, 397 * m, QImage::Format_RGB32);
    expected.setDevicePixelRatio(m);
    expected.fill(kPainterBackground.ToQColor());
    QPainter p(&expected);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.translate(597 / 2.0, 397 / 2.0);
    p.rotate(degrees);
    p.drawImage(QRectF(-597 / 2.0, -397 / 2.0, 597, 397), face->Composite());
    p.resetTransform();
    p.fillRect(QRect(0, 0, 597, 397),
               QColor(kPainterBackground.red, kPainterBackground.green, kPainterBackground.blue, veil));
    return expected;
  }

  TransitionsState s;
  TransitionPainter::FrameArea area;
  PicturePtr frame;
  Color savedBackground;
  bool savedDark = false;
};

TEST_F(TransitionPainterTest, NumbersThatNameNoKindDrawNothing) {
  using namespace TransitionKinds;
  for (qint64 kind : {qint64(3), qint64(4), qint64(0), kNextTrack, kPreviousTrack}) {
    Paint(kind, 0.5);
    ExpectEverywhere(kBefore);
  }
}

// In the frame at D = 1 every kind shows the new face, whatever its variant.
TEST_F(TransitionPainterTest, EveryKindEndsOnTheNewFace) {
  using namespace TransitionKinds;
  for (qint64 kind : kAll) {
    for (qint64 variant = 0; variant < 8; ++variant) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " variant " << variant);
      if (kind == kStripes || kind == kBlur || kind == kWall || kind == kZoom || kind == kZoomPush) {
        if (variant > 1) continue;
      }
      Faces(1);
      s.FlipRB_bRenderOld = true;
      s.FlipRB_bFlipped = false;
      s.FlipRB_bDidMaskOut = true;
      TransitionRandom random(7);
      TransitionSetup::ApplyKind(s, kind, 600, 400, random);
      s.FlipRB_iScatHSections = s.FlipRB_iScatVSections = 10;
      s.FlipRB_iScatHWidth = 600, s.FlipRB_iScatHHeight = 40, s.FlipRB_iScatVHeight = 400, s.FlipRB_iScatVWidth = 60;
      if (kind == kSpin) TransitionManager::iSpinResize = 1;
      Paint(kind, 1, variant);
      // Grid's blocks leave the rest of a height that does not divide evenly (360 of 400 at 60
      // blocks a side): the probes stay above it.
      for (int x : {5, 298, 590}) {
        for (int y : {5, 200, 350}) {
          EXPECT_TRUE(Near(At(x, y), kNew)) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(TransitionPainterTest, FadeOutInIsSolidOverlayAtTheMiddleAndClearAtBothEnds) {
  using namespace TransitionKinds;
  Paint(kFadeOutIn, 0);
  ExpectEverywhere(kOld);
  Paint(kFadeOutIn, 0.5);
  ExpectEverywhere(Color::Rgb(0, 0, 0));
  Paint(kFadeOutIn, 0.25);
  ExpectEverywhere(Color::Rgb(100, 0, 0), 2);
  area.overlay = Color::Rgb(255, 255, 255);
  Paint(kFadeOutIn, 0.5);
  ExpectEverywhere(Color::Rgb(255, 255, 255));
}

// The frame area is the view less its margins: with a view 600 wide the new face enters at
// int(-(597 x D)) + 597.
TEST_F(TransitionPainterTest, SlideMovesBothFacesByTheFrameAreasWidth) {
  using namespace TransitionKinds;
  Paint(kSlide, 0.5, 0);
  EXPECT_TRUE(Near(At(298, 100), kOld));
  EXPECT_TRUE(Near(At(299, 100), kNew));
  EXPECT_TRUE(Near(At(596, 100), kNew));
  Paint(kSlide, 0.5, 1);
  EXPECT_TRUE(Near(At(297, 100), kNew));
  EXPECT_TRUE(Near(At(298, 100), kOld));
  // Variants out of range draw only what does not depend on them.
  Paint(kSlide, 0.5, 9);
  ExpectEverywhere(kPainterBackground);
  Paint(kCover, 0.5, 8);
  ExpectEverywhere(kOld);
  Paint(kReveal, 0.5, 8);
  ExpectEverywhere(kNew);
}

TEST_F(TransitionPainterTest, CoverAndRevealComeAndGoOnTheirSides) {
  using namespace TransitionKinds;
  // Cover from below: the new face's top edge at int(400 - 400 x D).
  Paint(kCover, 0.25, 0);
  EXPECT_TRUE(Near(At(100, 299), kOld));
  EXPECT_TRUE(Near(At(100, 300), kNew));
  // Reveal toward the left: the old face's right edge at 597 - int(600 x D).
  Paint(kReveal, 0.25, 2);
  EXPECT_TRUE(Near(At(446, 100), kOld));
  EXPECT_TRUE(Near(At(447, 100), kNew));
}

// The same frame on a display of multiple 2 covers the same share of the view.
TEST_F(TransitionPainterTest, FacesAtMultipleTwoAreMeasuredInViewUnits) {
  using namespace TransitionKinds;
  Faces(2);
  Paint(kSlide, 0.5, 0);
  EXPECT_TRUE(Near(At(298, 100), kOld));
  EXPECT_TRUE(Near(At(299, 100), kNew));
  Faces(2);
  s.FlipRB_bRenderOld = true;
  s.FlipRB_iScatHSections = 10, s.FlipRB_iScatHWidth = 600, s.FlipRB_iScatHHeight = 40;
  Paint(kStripes, 1, 0);
  ExpectEverywhere(kNew);
}

TEST_F(TransitionPainterTest, FlipClearsOnceAtTheMiddleAndNarrowsBefore) {
  using namespace TransitionKinds;
  Paint(kFlip, 0.25);
  // Half as wide, about the centre: 149 units each side are background.
  EXPECT_TRUE(Near(At(100, 200), kPainterBackground));
  EXPECT_TRUE(Near(At(300, 200), kOld));
  EXPECT_TRUE(Near(At(500, 200), kPainterBackground));
  Paint(kFlip, 0.5);
  ExpectEverywhere(kPainterBackground);
  EXPECT_TRUE(s.FlipRB_bFlipped);
  // Later frames build on the cleared frame without clearing it again.
  frame->Surface().SetForeColor(kBefore);
  frame->Surface().FillRect(0, 0, 10, 10);
  Paint(kFlip, 0.75);
  EXPECT_TRUE(Near(At(5, 5), kBefore));
  EXPECT_TRUE(Near(At(300, 200), kNew));
}

TEST_F(TransitionPainterTest, ZoomFadeIsTheOverlayAloneAtTheMiddle) {
  using namespace TransitionKinds;
  Paint(kZoomFade, 0.5);
  ExpectEverywhere(Color::Rgb(0, 0, 0));
  Paint(kZoomFade, 0.75);
  EXPECT_TRUE(s.FlipRB_bFlipped);
}

TEST_F(TransitionPainterTest, DissolveLaysTheNewFaceOverTheOldByTheShareD) {
  using namespace TransitionKinds;
  Paint(kDissolve, 0.5);
  ExpectEverywhere(Color::Rgb(100, 100, 0), 2);
  Paint(kDissolve, 0);
  ExpectEverywhere(kOld);
}

// Blocks come down once each; a frame with no new block draws nothing; a jump draws all blocks due.
TEST_F(TransitionPainterTest, GridUncoversEveryBlockOnceAndTheLastFrameCompletesIt) {
  using namespace TransitionKinds;
  TransitionRandom random(5);
  TransitionSetup::SetupGrid(s, 600, 400, random);
  Paint(kGrid, 0);
  ExpectEverywhere(kBefore);
  Paint(kGrid, 0.5);
  const qint64 due = s.FlipRB_iBlockCount / 2;
  EXPECT_EQ(s.FlipRB_iLastBlock, due + 1);
  // The same frame again draws nothing: a block painted over meanwhile stays so.
  const qint64 k = s.FlipRB_iBlockIndex[0];
  const int x = int(s.FlipRB_xBlocks[k]), y = int(s.FlipRB_yBlocks[k]);
  frame->Surface().SetForeColor(kBefore);
  frame->Surface().FillRect(x, y, int(s.FlipRB_iBlockW), int(s.FlipRB_iBlockH));
  Paint(kGrid, 0.5);
  EXPECT_TRUE(Near(At(x, y), kBefore));
  Paint(kGrid, 1);
  EXPECT_TRUE(Near(At(x, y), kBefore));
  EXPECT_EQ(s.FlipRB_iLastBlock, s.FlipRB_iBlockCount + 1);
  // Every block but the one painted over shows the new face.
  for (qint64 q = 1; q <= s.FlipRB_iBlockCount; q += 7) {
    const qint64 b = s.FlipRB_iBlockIndex[q];
    EXPECT_TRUE(Near(At(int(s.FlipRB_xBlocks[b]), int(s.FlipRB_yBlocks[b])), kNew)) << q;
  }
}

// A damaged grid order neither reads outside the arrays nor stops the frame.
TEST_F(TransitionPainterTest, GridSkipsBlockNumbersOutsideItsArrays) {
  using namespace TransitionKinds;
  TransitionRandom random(5);
  TransitionSetup::SetupGrid(s, 600, 400, random);
  s.FlipRB_iBlockIndex[0] = 1 << 20;
  s.FlipRB_iBlockIndex.resize(10);
  Paint(kGrid, 1);
  EXPECT_EQ(s.FlipRB_iLastBlock, s.FlipRB_iBlockCount + 1);
}

TEST_F(TransitionPainterTest, StripesWithoutTheOldFaceMoveOnlyTheNewStripes) {
  using namespace TransitionKinds;
  s.FlipRB_bRenderOld = false;
  s.FlipRB_iScatHSections = 10, s.FlipRB_iScatHWidth = 600, s.FlipRB_iScatHHeight = 40;
  Paint(kStripes, 0.5, 0);
  // Stripe 1 brings the new face in from the left, stripe 2 from the right.
  EXPECT_TRUE(Near(At(100, 20), kNew));
  EXPECT_TRUE(Near(At(400, 20), kBefore));
  EXPECT_TRUE(Near(At(100, 60), kBefore));
  EXPECT_TRUE(Near(At(400, 60), kNew));
  s.FlipRB_bRenderOld = true;
  Paint(kStripes, 0.5, 0);
  EXPECT_TRUE(Near(At(400, 20), kOld));
}

// A missing face skips the frame instead of failing halfway.
TEST_F(TransitionPainterTest, MissingFaceSkipsTheFrame) {
  using namespace TransitionKinds;
  s.FlipRB_P.reset();
  Paint(kCover, 0.5, 0);
  ExpectEverywhere(kBefore);
  Faces(1);
  s.FlipRB_O.reset();
  Paint(kFadeOutIn, 0.25);
  ExpectEverywhere(kBefore);
}

// The transforming kinds at the points where their look is defined.
TEST_F(TransitionPainterTest, SpinTurnsUnderAVeilThatIsSolidAtTheMiddle) {
  using namespace TransitionKinds;
  TransitionManager::iSpinResize = 1;
  Paint(kSpin, 0);
  ExpectEverywhere(kOld);
  Paint(kSpin, 0.5);
  ExpectEverywhere(kPainterBackground);
  // A face narrower than the frame: the strips beside it are cleared.
  s.FlipRB_O = Solid(200, 397, kOld);
  Paint(kSpin, 0);
  EXPECT_TRUE(Near(At(50, 200), kPainterBackground));
  EXPECT_TRUE(Near(At(550, 200), kPainterBackground));
  EXPECT_TRUE(Near(At(298, 200), kOld));
}

// Spin turns the old face one way and the new face back the other way. A face of four coloured
// quadrants shows the turn's direction and that no face is drawn upside down: a quarter turn
// clockwise puts the top-left quadrant straight above the middle, one anticlockwise the top-right.
// The frame is also the face turned and veiled as a painter draws it directly, within a small
// tolerance for the sampling.
TEST_F(TransitionPainterTest, SpinTurnsEachFaceItsOwnWayTheRightWayUp) {
  using namespace TransitionKinds;
  constexpr Color kTopLeft = Color::Rgb(220, 40, 40), kTopRight = Color::Rgb(40, 220, 40);
  constexpr Color kBottomLeft = Color::Rgb(40, 40, 220), kBottomRight = Color::Rgb(220, 220, 40);
  auto quadrants = [&](int m) {
    PicturePtr p = Solid(597, 397, kBottomRight, m);
    Graphics& g = p->Surface();
    g.SetForeColor(kTopLeft), g.FillRect(0, 0, 298, 198);
    g.SetForeColor(kTopRight), g.FillRect(298, 0, 299, 198);
    g.SetForeColor(kBottomLeft), g.FillRect(0, 198, 298, 199);
    g.End();
    return p;
  };
  auto halfVeiled = [](Color c) {
    return Color::Rgb((c.red + kPainterBackground.red) / 2, (c.green + kPainterBackground.green) / 2,
                      (c.blue + kPainterBackground.blue) / 2);
  };
  TransitionManager::iSpinResize = 1;
  for (int m : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "multiple " << m);
    Faces(m);
    s.FlipRB_O = quadrants(m);
    s.FlipRB_P = quadrants(m);
    s.FlipTransitionAType = kSpin;
    TransitionSetup::PrepareKindPictures(s, kPainterBackground);
    for (const double d : {0.25, 0.75}) {
      SCOPED_TRACE(testing::Message() << "D " << d);
      Paint(kSpin, d);
      const Color above = At(298, 198 - 80), below = At(298, 198 + 80);
      EXPECT_TRUE(Near(above, halfVeiled(d < 0.5 ? kTopLeft : kTopRight), 4));
      EXPECT_TRUE(Near(below, halfVeiled(d < 0.5 ? kBottomRight : kBottomLeft), 4));

      // The face turned by 45 degrees about the frame's middle, then half the veil over it all.
      const QImage expected = TurnedAndVeiled(d < 0.5 ? s.FlipRB_O : s.FlipRB_P, d < 0.5 ? 45 : -45, 128, true);
      EXPECT_LT(Rmse(frame->Image(), expected),
                0.03);  // about 0.015 (the veil's rounding, the edges); upside down: 0.2
    }
  }
}

// A face turned a little is drawn from its own pixels, so the frames near rest stay sharp; turned
// further it is drawn from a half-size copy, which must look like the whole face drawn the same
// way: same size, place and brightness, so nothing jumps where the source changes.
TEST_F(TransitionPainterTest, SpinDrawsSmallTurnsFromTheWholeFaceAndFurtherTurnsAlike) {
  using namespace TransitionKinds;
  // Blocks of eight units in many colours, each pixel with some noise: a half drawn at the wrong
  // size or place shifts the blocks' edges, and every pixel of the half differs a little.
  auto blocks = [](int m, int seed) {
    PicturePtr p = Solid(597, 397, kPainterBackground, m);
    Graphics& g = p->Surface();
    for (int y = 0; y < 397; y += 8) {
      for (int x = 0; x < 597; x += 8) {
        const int k = x * 7 + y * 13 + seed;
        g.SetForeColor(Color::Rgb(20 + k % 211, 20 + (k / 3) % 211, 20 + (k / 7) % 211));
        g.FillRect(x, y, 8, 8);
      }
    }
    g.End();
    QImage& pixels = p->MutableImage();
    for (int y = 0; y < pixels.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
      for (int x = 0; x < pixels.width(); ++x) {
        const int noise = (x * 31 + y * 17) % 21 - 10;
        row[x] = qRgb(qRed(row[x]) + noise, qGreen(row[x]) - noise, qBlue(row[x]) + noise);
      }
    }
    return p;
  };
  TransitionManager::iSpinResize = 1;
  for (int m : {1, 2}) {
    s = TransitionsState();
    s.FlipTransitionAType = kSpin;
    s.FlipRB_O = blocks(m, 0);
    s.FlipRB_P = blocks(m, 5);
    TransitionSetup::PrepareKindPictures(s, kPainterBackground);
    const TransitionsState::HalfFace halves[2] = {s.spinHalves[0], s.spinHalves[1]};
    // The picture a frame veils the half in is made with the halves, and the frames draw into
    // that very memory: none of them makes a picture of its own.
    ASSERT_TRUE(halves[0].half);
    ASSERT_EQ(s.spinVeiledHalf.size(), halves[0].half->Image().size());
    const uchar* veiledPixels = s.spinVeiledHalf.constBits();
    frame = Solid(597, 397, kBefore, m);
    Paint(kSpin, 0.25);
    EXPECT_EQ(s.spinVeiledHalf.constBits(), veiledPixels);
    // The frame as drawn, and as drawn with halves of another colour in place of the faces' own:
    // the same where the halves play no part.
    const PicturePtr marked = Solid(299, 199, Color::Rgb(255, 0, 255));
    auto frameAt = [&](double d, bool markedHalves) {
      s.spinHalves[0] = markedHalves ? TransitionsState::HalfFace{s.FlipRB_O, marked} : halves[0];
      s.spinHalves[1] = markedHalves ? TransitionsState::HalfFace{s.FlipRB_P, marked} : halves[1];
      frame = Solid(597, 397, kBefore, m);
      Paint(kSpin, d);
      return frame->Image().copy();
    };
    // D 0.03 turns 5 degrees, 0.05 9, 0.1 18, 0.25 45, 0.4 72, and the same back the other way.
    for (const double d : {0.0, 0.03, 0.05, 0.1, 0.25, 0.4, 0.6, 0.75, 0.9, 0.95, 0.97, 1.0}) {
      SCOPED_TRACE(testing::Message() << "multiple " << m << " D " << d);
      const double t = d < 0.5 ? d / 0.5 : 1 - (d - 0.5) / 0.5;
      const bool small = t * 90 < 10;
      const QImage drawn = frameAt(d, false);
      EXPECT_EQ(drawn == frameAt(d, true), small);
      const QImage whole = TurnedAndVeiled(d < 0.5 ? s.FlipRB_O : s.FlipRB_P, d < 0.5 ? t * 90 : t * -90,
                                           255 - int(255 * (1 - t)), false);
      if (small) {
        EXPECT_TRUE(drawn == whole);
        continue;
      }
      // Sampling the half moves block edges by a pixel and evens out the noise (measured 0.08 at
      // most, 0.02 at most once both are blurred, the grey within 0.11 levels); one drawn at the
      // wrong size, place or brightness is far off.
      EXPECT_LT(Rmse(drawn, whole), 0.1);
      EXPECT_LT(Rmse(Blurred(drawn), Blurred(whole)), 0.03);
      EXPECT_NEAR(MeanGrey(drawn), MeanGrey(whole), 0.5);
    }
  }
}

TEST_F(TransitionPainterTest, WallIsTheWholeFaceAtBothEndsAndSolidVeilAtTheMiddle) {
  using namespace TransitionKinds;
  Paint(kWall, 0);
  ExpectEverywhere(kOld);
  Paint(kWall, 0.5);
  ExpectEverywhere(kPainterBackground);
  EXPECT_TRUE(s.FlipRB_bFlipped);
}

// Halfway through each half the tiles are the face at half its size under half the veil, at
// both multiples; a face swapped for another between frames is tiled anew, not from what was
// kept of the one before.
TEST_F(TransitionPainterTest, WallTilesAreTheCurrentFaceHalfVeiled) {
  using namespace TransitionKinds;
  auto halfway = [](Color c) {
    return Color::Rgb((c.red + kPainterBackground.red) / 2, (c.green + kPainterBackground.green) / 2,
                      (c.blue + kPainterBackground.blue) / 2);
  };
  for (int m : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "multiple " << m);
    Faces(m);
    s.FlipTransitionAType = kWall;
    TransitionSetup::PrepareKindPictures(s, kPainterBackground);
    Paint(kWall, 0.25);
    ExpectEverywhere(halfway(kOld));
    Paint(kWall, 0.75);
    ExpectEverywhere(halfway(kNew));
    s.FlipRB_O = Solid(597, 397, kBefore, m);
    Paint(kWall, 0.25);
    ExpectEverywhere(halfway(kBefore));
  }
}

// Before D = 0.1 Blur draws no blurred picture: the first variant lays only the new face, nearly
// clear, over the frame as it was.
TEST_F(TransitionPainterTest, BlurDrawsNoBlurredPictureBelowATenth) {
  using namespace TransitionKinds;
  Paint(kBlur, 0.05, 0);
  ExpectEverywhere(Color::Rgb(0, 10, 190), 3);
  Paint(kBlur, 0.5, 1);
  EXPECT_TRUE(s.FlipRB_bFlipped);
}

// Blur's set-up leaves the memory of its steps' working pictures in use: its largest step (the
// first blurred frame of the old face, a late one of the new face) draws them on buffers the
// reserve keeps rather than on fresh pages.
TEST_F(TransitionPainterTest, BlurSetUpLeavesTheLargestStepItsWorkingMemory) {
  using namespace TransitionKinds;
  for (const auto& [variant, d] : {std::pair<qint64, double>{0, 0.1}, {1, 0.95}}) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    PixelReserve::Release();
    const PixelReserve::Run run;
    const PixelReserve::Drawing drawing;
    s = TransitionsState();
    Faces(2);
    s.FlipTransitionAType = kBlur;
    s.FlipRB_aSub = variant;
    TransitionSetup::PrepareKindPictures(s, kPainterBackground);
    const qint64 kept = PixelReserve::Held().bytes;
    EXPECT_GT(kept, 0);
    Paint(kBlur, d, variant);
    ASSERT_TRUE(s.blurStep);
    EXPECT_LT(PixelReserve::Held().bytes, kept);
  }
}

TEST_F(TransitionPainterTest, ZoomGrowsTheKeyedNewFaceOrShrinksTheOldIntoTheNew) {
  using namespace TransitionKinds;
  // The new face keyed: its background is see-through, its art (a square in the middle) is not.
  s.FlipRB_P = Solid(597, 397, kPainterBackground);
  s.FlipRB_P->Surface().SetForeColor(kNew);
  s.FlipRB_P->Surface().FillRect(200, 100, 200, 200);
  s.FlipRB_P->Surface().End();
  TransitionSetup::PrepareKindPictures(s, kPainterBackground);
  s.FlipTransitionAType = kZoom;
  s.FlipRB_aSub = 0;
  TransitionSetup::PrepareKindPictures(s, kPainterBackground);
  Paint(kZoom, 1, 0);
  EXPECT_TRUE(Near(At(20, 20), kPainterBackground));
  EXPECT_TRUE(Near(At(300, 200), kNew));

  // The second variant keys the old face once, at D = 0.5, then shows the new face under a solid
  // veil with the old one at half size.
  Faces(1);
  s.FlipTransitionAType = kZoom;
  s.FlipRB_aSub = 1;
  TransitionSetup::PrepareKindPictures(s, kPainterBackground);
  EXPECT_FALSE(s.FlipRB_bDidMaskOut);
  Paint(kZoom, 0.5, 1);
  EXPECT_TRUE(s.FlipRB_bDidMaskOut);
  EXPECT_TRUE(Near(At(20, 20), kPainterBackground));
  EXPECT_TRUE(Near(At(300, 200), kOld));
}

// Zoom Push's veil is never more than solid; its last frame is the new face.
TEST_F(TransitionPainterTest, ZoomPushVeilsSolidAndEndsOnTheNewFace) {
  using namespace TransitionKinds;
  s.FlipTransitionAType = kZoomPush;
  s.FlipRB_aSub = 0;
  TransitionSetup::PrepareKindPictures(s, kPainterBackground);
  Paint(kZoomPush, 0.5, 0);
  // The old face (all of it art, none of it background) on top at six times its size.
  ExpectEverywhere(kOld);
  Paint(kZoomPush, 1, 0);
  ExpectEverywhere(kNew);
}

// At the very start and end, and with no room for blocks, Blocky shows the face itself.
TEST_F(TransitionPainterTest, BlockyWithoutBlocksDrawsTheFaceUnpixelated) {
  using namespace TransitionKinds;
  TransitionRandom random(1);
  TransitionSetup::ApplyKind(s, kBlocky, 600, 400, random);
  Paint(kBlocky, 0);
  ExpectEverywhere(kOld);
  s.FlipRB_i = 0;
  Paint(kBlocky, 0.5);
  ExpectEverywhere(kNew);
  s.FlipRB_i = 133;
  Paint(kBlocky, 0.25);
  ExpectEverywhere(kOld);
}

}  // namespace
