// The list's button and marker pictures, read pixel by pixel. Masks are grey: 0 shows the colour
// plane, 255 hides it.
#include <gtest/gtest.h>

#include "controls/LargeListPictures.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace {

// Builds small plain pictures, passes them through the LargeListPictures functions and checks
// single pixels of what comes back. Solid gives a one-colour picture, and Shape puts a black
// rectangle on a white one to stand in for mask artwork. Most results are read in two planes:
// Pixel gives the colour and MaskAt the grey that hides or shows it; the gear and the dot are
// checked for an alpha channel instead. Sample points lie just inside and outside an edge where
// the edge is exact, and well away from it where stretching may blend. Null artwork has to give a
// null picture.
PicturePtr Solid(int w, int h, quint32 rgb) {
  PicturePtr p = GlobalModule::NewPictureSafe(w, h, 32);
  Graphics& g = p->Surface();
  g.SetForeColor(Color::FromHex(rgb));
  g.FillRect(0, 0, w, h);
  return p;
}

// A white picture with a black rectangle: artwork drawn as a mask shows only the rectangle.
PicturePtr Shape(int w, int h, const QRect& black) {
  // White goes down first, because the fill covers the whole surface and would wipe out a
  // rectangle drawn before it.
  PicturePtr p = Solid(w, h, 0xFFFFFF);
  Graphics& g = p->Surface();
  g.SetForeColor(Color::FromHex(0));
  g.FillRect(black.x(), black.y(), black.width(), black.height());
  return p;
}

// Without a mask this records a failure and returns -1, which no grey value equals, so the
// caller's comparison fails too instead of dereferencing null. Red alone is enough, as the masks
// are grey.
int MaskAt(const PicturePtr& p, int x, int y) {
  EXPECT_TRUE(p->HasMask());
  return p->HasMask() ? p->Mask()->Pixel(x, y).red : -1;
}

// Green shows the blending best on a pure red face: it starts at 0, so whatever is there came from
// the wash or the sheen.
int GreenAt(const PicturePtr& p, int x, int y) { return p->Pixel(x, y).green; }

TEST(LargeListPictures, ThePlaceholderIsTheMissingShapeInTheGivenColour) {
  using namespace LargeListPictures;
  const Color colour = Color::Rgb(0x10, 0x20, 0x30);
  // Black covers x 0 to 7 of 16, so x 3 is in the shape and x 12 outside it.
  const PicturePtr shape = Shape(16, 16, QRect(0, 0, 8, 16));
  const PicturePtr same = NoIcon(16, colour, shape);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->Pixel(3, 3), colour);
  EXPECT_EQ(same->Pixel(12, 3), colour);  // the whole plane; the mask shapes it
  EXPECT_EQ(MaskAt(same, 3, 3), 0);
  EXPECT_EQ(MaskAt(same, 12, 3), 255);

  const PicturePtr larger = NoIcon(32, colour, shape);  // the shape stretched over the picture
  // At twice the size the black half reaches x 15; 6 and 26 are far enough from that edge not to
  // meet blended pixels.
  EXPECT_EQ(MaskAt(larger, 6, 20), 0);
  EXPECT_EQ(MaskAt(larger, 26, 20), 255);
  EXPECT_EQ(NoIcon(16, colour, nullptr), nullptr);
}

TEST(LargeListPictures, TheSheenLightensTheTopAndDarkensTheBottomHalfAtTheEdges) {
  using namespace LargeListPictures;
  const PicturePtr even = Sheen(30);  // two segments of 15: the ramp fills the height exactly
  ASSERT_NE(even, nullptr);
  EXPECT_EQ(even->Width(), 1);
  EXPECT_EQ(even->Height(), 30);
  // The mask runs from 0x7F at the top to 0xFF in the middle and back. The last row is one step
  // short of the end of its segment, so it does not quite return to 0x7F.
  EXPECT_EQ(MaskAt(even, 0, 0), 0x7F);
  EXPECT_EQ(MaskAt(even, 0, 15), 0xFF);  // the middle: hidden
  EXPECT_EQ(MaskAt(even, 0, 29), 135);   // 0x7F x 14/15 + 0xFF x 1/15, truncated
  // The colour jumps from white to black between these two rows, where the mask is nearly or fully
  // hiding, so no hard line shows.
  EXPECT_EQ(even->Pixel(0, 14), Color::FromHex(0xFFFFFF));
  EXPECT_EQ(even->Pixel(0, 15), Color::FromHex(0x000000));

  const PicturePtr odd = Sheen(31);  // a ramp of 30 stretched over 31
  EXPECT_EQ(odd->Height(), 31);
  EXPECT_EQ(MaskAt(odd, 0, 0), 0x7F);
  // A bound rather than a value: stretching 30 rows over 31 may blend the middle row with its
  // neighbours.
  EXPECT_GT(MaskAt(odd, 0, 15), 0xF0);
  EXPECT_EQ(odd->Pixel(0, 14), Color::FromHex(0xFFFFFF));
  EXPECT_EQ(odd->Pixel(0, 15), Color::FromHex(0x000000));
}

TEST(LargeListPictures, HeartButtonsAreWashedFacesInTheHeartShapeWithAWhiteOutline) {
  using namespace LargeListPictures;
  const PicturePtr face = Solid(30, 26, 0xFF0000);
  // Black all over, so the heart hides nothing and the mask values below come from the wash alone.
  const PicturePtr heart = Shape(30, 26, QRect(0, 0, 30, 26));
  // An outline only over the bottom right of the heart.
  const PicturePtr outline = OutlineHeart(Shape(30, 26, QRect(15, 13, 15, 13)));
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->Pixel(20, 20), Color::FromHex(0xFFFFFF));
  EXPECT_EQ(MaskAt(outline, 20, 20), 0);
  EXPECT_EQ(MaskAt(outline, 5, 5), 255);

  // Scaled to 24 x 20, the outline's quarter starts at x 12 (15/30 of 24) and y 10 (13/26 of 20).
  // So (4, 4) shows the bare face and (20, 16) lies under the outline.
  const PicturePtr plain = HeartButton(24, face, heart, outline, 0.35, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Width(), 24);
  EXPECT_EQ(plain->Height(), 20);
  EXPECT_NEAR(plain->Pixel(4, 4).red, 255, 1);  // red washed half toward white
  EXPECT_NEAR(GreenAt(plain, 4, 4), 128, 1);
  EXPECT_EQ(plain->Pixel(20, 16), Color::FromHex(0xFFFFFF));  // under the outline
  // 0.35 x 255 is 89.25; the tolerance of 1 takes up the rounding.
  EXPECT_NEAR(MaskAt(plain, 4, 4), 90, 1);                    // 35 % of the opacity washed out

  // The sheen is made 20 high to match the button's height, not its width of 24.
  const PicturePtr hover = HeartButton(24, face, heart, outline, 0.15, Sheen(20));
  EXPECT_NEAR(MaskAt(hover, 4, 4), 39, 1);     // 15 % washed out: more opaque
  // The sheen's top mask of 0x7F lets about half its white through: 128 + 127 x 0.5 is about 192.
  // At row 19 its black covers about 45 %, which leaves about 70.
  EXPECT_GT(GreenAt(hover, 4, 0), 180);        // the sheen: lighter at the top,
  EXPECT_NEAR(GreenAt(hover, 4, 10), 128, 1);  // untouched in the middle,
  EXPECT_LT(GreenAt(hover, 4, 19), 80);        // darker at the bottom

  EXPECT_EQ(HeartButton(24, nullptr, heart, outline, 0.35, nullptr), nullptr);
}

TEST(LargeListPictures, PlusAndMinusAreWhiteBarsOnMidGrey) {
  using namespace LargeListPictures;
  const PicturePtr plus = PlusSymbol();
  const PicturePtr minus = MinusSymbol();
  ASSERT_NE(plus, nullptr);
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(plus->Width(), 256);
  const Color white = Color::FromHex(0xFFFFFF), grey = Color::FromHex(0x7F7F7F);
  // The points sit at the bars' corners and one pixel beyond: the horizontal bar starts at x 64,
  // so 63 is grey. Points above or below that bar are white in the plus only, since the minus has
  // no vertical bar.
  struct Case {
    QPoint at;
    Color plus, minus;
  } cases[] = {
      {{64, 107}, white, white}, {{63, 107}, grey, grey},  {{191, 146}, white, white},
      {{192, 146}, grey, grey},  {{107, 64}, white, grey}, {{146, 191}, white, grey},
      {{106, 64}, grey, grey},   {{107, 63}, grey, grey},  {{0, 0}, grey, grey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plus->Pixel(c.at.x(), c.at.y()), c.plus) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(minus->Pixel(c.at.x(), c.at.y()), c.minus) << c.at.x() << "," << c.at.y();
  }
}

TEST(LargeListPictures, TheGearAndPlaySymbolsAreTheirArtworkTurnedLightOnGrey) {
  using namespace LargeListPictures;
  const PicturePtr gear = GearSymbol(Solid(40, 40, 0x000000));
  ASSERT_NE(gear, nullptr);
  EXPECT_TRUE(gear->HasAlphaChannel());
  EXPECT_EQ(gear->Width(), 60);
  // The 40 x 40 art is centred in 60 x 60 with a margin of 10, so it covers 10 to 49 both ways.
  EXPECT_EQ(gear->Pixel(10, 10), Color::FromHex(0xFFFFFF));
  EXPECT_EQ(gear->Pixel(49, 49), Color::FromHex(0xFFFFFF));
  EXPECT_NEAR(gear->Pixel(9, 9).red, 128, 1);  // black inverted, then washed half toward white
  // Transparency 0 is opaque: the grey ground is part of the picture, not a see-through margin.
  EXPECT_EQ(gear->Pixel(9, 9).transparency, 0);
  EXPECT_NEAR(gear->Pixel(50, 50).red, 128, 1);

  const PicturePtr play = PlaySymbol(Solid(20, 20, 0x000000));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->Width(), 40);
  EXPECT_EQ(play->Height(), 40);
  // The art at (12, 10): white after inverting; the ground halfway from black to white.
  const Color light = Color::FromHex(0xFFFFFF), ground = Color::FromHex(0x7F7F7F);
  // The 20 x 20 art covers x 12 to 31 and y 10 to 29, two pixels right of the centre. The three
  // ground points below each lie just past an edge.
  EXPECT_EQ(play->Pixel(12, 10), light);
  EXPECT_EQ(play->Pixel(31, 29), light);
  EXPECT_EQ(play->Pixel(11, 10), ground);
  EXPECT_EQ(play->Pixel(12, 9), ground);
  EXPECT_EQ(play->Pixel(32, 30), ground);
  EXPECT_EQ(GearSymbol(nullptr), nullptr);
  EXPECT_EQ(PlaySymbol(nullptr), nullptr);
}

TEST(LargeListPictures, CircularButtonsAreRoundWithAWhiteRing) {
  using namespace LargeListPictures;
  // One colour throughout, so the middle of a button must show exactly this colour however the
  // symbol is scaled.
  const PicturePtr symbol = Solid(256, 256, 0x203040);
  const PicturePtr plain = CircularButton(20, symbol, kButtonMaskGrey, nullptr);
  const PicturePtr dark = CircularButton(20, symbol, kButtonDarkMaskGrey, Sheen(20));
  for (const PicturePtr& p : {plain, dark}) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 20);
    EXPECT_EQ(p->Height(), 20);
    EXPECT_EQ(MaskAt(p, 0, 0), 255);  // outside the circle: hidden
    EXPECT_EQ(MaskAt(p, 19, 19), 255);
    EXPECT_EQ(p->Pixel(10, 0), Color::FromHex(0xFFFFFF));  // the ring
  }
  // The lower the grey, the more solid the button: 0x3F hides about a quarter of it, 0x11 about 7
  // %.
  EXPECT_EQ(MaskAt(plain, 10, 10), 0x3F);
  EXPECT_EQ(MaskAt(dark, 10, 10), 0x11);
  EXPECT_EQ(plain->Pixel(10, 10), Color::FromHex(0x203040));
  EXPECT_EQ(dark->Pixel(10, 10), Color::FromHex(0x203040));  // the sheen leaves the middle alone
  // Six rows below the middle the sheen's mask is about 178, so its black covers some 30 % and
  // takes green from 48 to about 33.
  EXPECT_LT(GreenAt(dark, 10, 16), GreenAt(plain, 10, 16));  // and darkens below it
  EXPECT_EQ(CircularButton(20, nullptr, kButtonMaskGrey, nullptr), nullptr);
}

TEST(LargeListPictures, PlayButtonsFitTheSymbolAndDifferOnlyInMaskAndSheen) {
  using namespace LargeListPictures;
  const PicturePtr symbol = PlaySymbol(Solid(20, 20, 0x000000));  // 40 x 40, drawn into 20 x 20
  const PlayButtons buttons = MakePlayButtons(20, symbol, Sheen(20));
  ASSERT_NE(buttons.plain, nullptr);
  ASSERT_NE(buttons.dark, nullptr);
  EXPECT_EQ(buttons.plain->Width(), 20);
  EXPECT_EQ(buttons.dark->Width(), 20);
  EXPECT_EQ(buttons.plain->Pixel(10, 10), Color::FromHex(0xFFFFFF));  // the symbol at half size
  // At half size the art covers y 5 to 14, so row 15 is the first row of ground below it.
  EXPECT_NEAR(GreenAt(buttons.plain, 10, 15), 0x7F, 1);
  EXPECT_EQ(buttons.dark->Pixel(10, 10), buttons.plain->Pixel(10, 10));
  // The sheen covers about a quarter at row 15: 0x7F drops to about 0x5F.
  EXPECT_LT(GreenAt(buttons.dark, 10, 15), 0x70);
  EXPECT_EQ(MaskAt(buttons.plain, 10, 10), 0x3F);
  EXPECT_EQ(MaskAt(buttons.dark, 10, 10), 0x11);
  EXPECT_EQ(buttons.plain->Pixel(10, 0), Color::FromHex(0xFFFFFF));
  EXPECT_EQ(buttons.dark->Pixel(10, 0), Color::FromHex(0xFFFFFF));
}

TEST(LargeListPictures, TheRingPenFollowsTheSurfaceWidth) {
  using namespace LargeListPictures;
  struct Case {
    int edge, pen;
    int ringY, insideY;  // a pixel row in the ring and one inside it, in the top middle
  } cases[] = {{20, 2, 0, 4}, {48, 2, 0, 5}, {100, 6, 1, 10}};
  for (const Case& c : cases) {
    const PicturePtr p = Solid(c.edge, c.edge, 0x000000);
    Graphics& g = p->Surface();
    // The pen size and colour stay set on the surface after drawing, which lets the checks below
    // read them back.
    DrawCircleOutline(g);
    EXPECT_EQ(g.PenWidth(), c.pen) << c.edge;
    EXPECT_EQ(g.PenHeight(), c.pen) << c.edge;
    EXPECT_EQ(g.ForeColor(), Color::FromHex(0xFFFFFF));
    EXPECT_EQ(p->Pixel(c.edge / 2, c.ringY), Color::FromHex(0xFFFFFF)) << c.edge;
    EXPECT_EQ(p->Pixel(c.edge / 2, c.insideY), Color::FromHex(0x000000)) << c.edge;
  }
}

TEST(LargeListPictures, TheUnplayedDotIsARoundBlueRampWithADarkRim) {
  using namespace LargeListPictures;
  const PicturePtr dot = UnplayedDot();
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->HasAlphaChannel());
  EXPECT_EQ(dot->Width(), 64);
  EXPECT_EQ(dot->Height(), 64);
  // 255 is fully transparent: the corners lie outside the round dot.
  EXPECT_EQ(dot->Pixel(0, 0).transparency, 255);
  EXPECT_EQ(dot->Pixel(63, 63).transparency, 255);
  const Color rim = dot->Pixel(32, 1);
  EXPECT_EQ(rim.transparency, 0);
  EXPECT_LT(rim.blue, 40);
  // Both points are 24 rows from the middle, clear of the dark rim, so only the ramp makes them
  // differ.
  const Color top = dot->Pixel(32, 8), bottom = dot->Pixel(32, 56);
  EXPECT_EQ(top.transparency, 0);
  EXPECT_GT(top.red, bottom.red);  // light blue above, deep blue below
  EXPECT_GT(bottom.blue, bottom.red);
}

TEST(LargeListPictures, TheHighlightRampIsStrongestAtTheTopInTheDarkTheme) {
  using namespace LargeListPictures;
  const PicturePtr dark = HighlightGradient(1, 30, true);
  const PicturePtr light = HighlightGradient(1, 30, false);
  ASSERT_NE(dark, nullptr);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(dark->Pixel(0, 0), Color::FromHex(0x9D9D9D));
  EXPECT_EQ(light->Pixel(0, 0), Color::FromHex(0xDFDFDF));
  // The two themes run in opposite directions: dark gets lighter downwards, light gets darker. The
  // last row is only bounded, not pinned to an exact end colour.
  EXPECT_GT(dark->Pixel(0, 29).red, 0xD8);
  EXPECT_LT(light->Pixel(0, 29).red, 0xA4);
  // A width of 0 gives no picture, so a caller has to expect null for an empty area.
  EXPECT_EQ(HighlightGradient(0, 30, true), nullptr);
}

}  // namespace
