#include <gtest/gtest.h>

#include <cmath>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

const Color kBlue = Color::Rgb(0, 0, 255);
const Color kWhite = Color::Rgb(255, 255, 255);

int CountPixels(const PicturePtr& p, Color c) {
  int n = 0;
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x) n += p->Pixel(x, y) == c;
  return n;
}

TEST(Graphics, RectanglesStayInsideTheirBounds) {
  struct Case {
    int pen, x, y, w, h, expected;
  } cases[] = {
      {1, 1, 1, 4, 3, 4 * 3 - 2 * 1},  // 1-pixel frame of a 4x3 rectangle: 10 pixels
      {2, 0, 0, 6, 6, 36 - 4},         // 2-pixel frame leaves a 2x2 hole
      {1, 0, 0, 1, 1, 1},
      {3, 0, 0, 4, 4, 16},             // pen wider than half: solid
  };
  for (const Case& c : cases) {
    PicturePtr p = Picture::Create(8, 8);
    Graphics& g = p->Surface();
    g.SetForeColor(kBlue);
    g.SetPenSize(c.pen);
    g.DrawRect(c.x, c.y, c.w, c.h);
    EXPECT_EQ(CountPixels(p, kBlue), c.expected) << "pen " << c.pen << " " << c.w << "x" << c.h;
    EXPECT_EQ(p->Pixel(c.x + c.w, c.y + c.h), kWhite);
  }
}

TEST(Graphics, FillRectAndLines) {
  PicturePtr p = Picture::Create(10, 10);
  Graphics& g = p->Surface();
  g.SetForeColor(kBlue);
  g.FillRect(2, 3, 4, 5);
  EXPECT_EQ(CountPixels(p, kBlue), 20);
  PicturePtr q = Picture::Create(10, 10);
  q->Surface().SetForeColor(kBlue);
  q->Surface().DrawLine(0, 5, 9, 5);
  EXPECT_EQ(CountPixels(q, kBlue), 10);
}

TEST(Graphics, ClearRectMakesAlphaPicturesTransparent) {
  PicturePtr p = Picture::CreateAlpha(4, 4);
  p->Surface().SetForeColor(kBlue);
  p->Surface().FillRect(0, 0, 4, 4);
  p->Surface().ClearRect(0, 0, 2, 4);
  EXPECT_EQ(p->Pixel(0, 0).transparency, 255);
  EXPECT_EQ(p->Pixel(3, 0), kBlue);
}

TEST(Graphics, ClipLimitsDrawing) {
  PicturePtr p = Picture::Create(10, 10);
  Graphics& g = p->Surface();
  g.SetClip(0, 0, 5, 10);
  g.SetForeColor(kBlue);
  g.FillRect(0, 0, 10, 10);
  g.ClearClip();
  EXPECT_EQ(CountPixels(p, kBlue), 50);
}

TEST(Graphics, TextIsMeasuredInPixelsAndDrawnAtTheBaseline) {
  PicturePtr p = Picture::Create(200, 60);
  Graphics& g = p->Surface();
  g.SetTextSize(20);
  const double ascent = g.TextAscent();
  EXPECT_GT(g.TextHeight(), 18);
  EXPECT_LT(g.TextHeight(), 32);
  EXPECT_GT(g.StringWidth(QStringLiteral("Varnolite")), g.StringWidth(QStringLiteral("Var")));
  EXPECT_EQ(g.StringWidth(QString()), 0);
  g.SetForeColor(Color::Rgb(0, 0, 0));
  g.DrawString(QStringLiteral("HHHH"), 10, 40);
  // Ink lies above the baseline (row 40) and within the ascent.
  int inkTop = 60, inkBottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (p->Pixel(x, y).red < 128) inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
  EXPECT_LE(inkBottom, 40);
  EXPECT_GE(inkTop, 40 - int(std::ceil(ascent)));
}

TEST(Graphics, DrawingIsVisibleToPixelReadsAtOnce) {
  PicturePtr p = Picture::Create(2, 2);
  p->Surface().SetForeColor(kBlue);
  p->Surface().FillRect(0, 0, 1, 1);
  EXPECT_EQ(p->Pixel(0, 0), kBlue);  // pixel read ends the painting pass
  p->Surface().FillRect(1, 1, 1, 1);  // and drawing starts a new one
  EXPECT_EQ(p->Pixel(1, 1), kBlue);
}

TEST(Graphics, RotatedPictureLandsCentred) {
  PicturePtr src = Picture::Create(10, 2);
  src->Surface().SetForeColor(kBlue);
  src->Surface().FillRect(0, 0, 10, 2);
  PicturePtr dst = Picture::Create(20, 20);
  dst->Surface().DrawPictureRotated(src, 10, 10, M_PI / 2);
  // A horizontal bar turned a quarter becomes vertical through the centre.
  EXPECT_EQ(dst->Pixel(10, 6).blue, 255);
  EXPECT_LT(dst->Pixel(10, 6).red, 64);
  EXPECT_EQ(dst->Pixel(4, 10), kWhite);
}

}  // namespace
