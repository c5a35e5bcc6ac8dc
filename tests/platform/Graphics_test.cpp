#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ShapedTextCache.h"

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
      {3, 0, 0, 4, 4, 16},  // pen wider than half: solid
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

// A surface keeps its font between measurements; every change of size or style must be measured in
// the new font, and going back to an earlier one must measure as a fresh surface does.
TEST(Graphics, TextIsMeasuredInTheFontSetLast) {
  PicturePtr kept = Picture::Create(50, 50);
  Graphics& g = kept->Surface();
  const QString text = QStringLiteral("Measured Text");
  const struct {
    const char* step;
    double size;
    bool bold, italic;
    QString family;
  } steps[] = {
      {"a size", 14, false, false, QStringLiteral("System")},
      {"larger", 30, false, false, QStringLiteral("System")},
      {"bold", 30, true, false, QStringLiteral("System")},
      {"italic too", 30, true, true, QStringLiteral("System")},
      {"back to plain", 30, false, false, QStringLiteral("System")},
      {"another family", 30, false, false, QStringLiteral("Monospace")},
      {"the first again", 14, false, false, QStringLiteral("System")},
  };
  for (const auto& step : steps) {
    g.SetTextFont(step.family);
    g.SetTextSize(step.size);
    g.SetBold(step.bold);
    g.SetItalic(step.italic);
    PicturePtr fresh = Picture::Create(50, 50);
    Graphics& f = fresh->Surface();
    f.SetTextFont(step.family);
    f.SetTextSize(step.size);
    f.SetBold(step.bold);
    f.SetItalic(step.italic);
    EXPECT_EQ(g.Font(), f.Font()) << step.step;
    EXPECT_EQ(g.StringWidth(text), f.StringWidth(text)) << step.step;
    EXPECT_EQ(g.TextHeight(), f.TextHeight()) << step.step;
    EXPECT_EQ(g.TextAscent(), f.TextAscent()) << step.step;
  }
  // Sizes differ enough that a font kept too long shows.
  g.SetTextFont(QStringLiteral("System"));
  g.SetBold(false);
  g.SetItalic(false);
  g.SetTextSize(14);
  const double small = g.StringWidth(text);
  g.SetTextSize(30);
  EXPECT_GT(g.StringWidth(text), small * 1.5);
}

// Fonts are kept per thread and handed out again: whatever was asked for before, and wherever, a
// surface's font must be the one made afresh for its settings - family, size, style, the device's
// resolution (two painters over pictures of different resolutions take turns) and the
// application's font as it is now, not as it was when a font for the same size was first made.
TEST(Graphics, AFontAskedForAgainIsTheOneItsSettingsMakeNow) {
  const auto made = [](const QFont& base, double pixels, double dpi, bool bold, bool italic, bool underline) {
    QFont font = base;
    font.setPointSizeF(pixels * 72.0 / dpi);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
  };
  QImage normal(60, 30, QImage::Format_ARGB32_Premultiplied), dense(60, 30, QImage::Format_ARGB32_Premultiplied);
  dense.setDotsPerMeterX(normal.dotsPerMeterX() * 2);
  dense.setDotsPerMeterY(normal.dotsPerMeterY() * 2);
  const QFont appFont = QGuiApplication::font();
  const struct {
    const char* step;
    QImage* image;
    double size;
    bool bold, italic, underline;
    QString family;
  } steps[] = {
      {"large", &normal, 14, false, false, false, QStringLiteral("System")},
      {"small", &normal, 9, false, false, false, QStringLiteral("System")},
      {"large again", &normal, 14, false, false, false, QStringLiteral("System")},
      {"large, denser device", &dense, 14, false, false, false, QStringLiteral("System")},
      {"large, back on the first device", &normal, 14, false, false, false, QStringLiteral("System")},
      {"bold", &normal, 14, true, false, false, QStringLiteral("System")},
      {"italic underlined", &normal, 14, false, true, true, QStringLiteral("System")},
      {"a family by name", &normal, 14, false, false, false, QStringLiteral("Monospace")},
      {"large once more", &normal, 14, false, false, false, QStringLiteral("System")},
  };
  for (int round = 0; round < 2; ++round) {
    // The second round runs with another application font: every kept font is out of date.
    if (round == 1) {
      QFont other = appFont;
      other.setFamily(QStringLiteral("Monospace"));
      other.setWeight(QFont::Light);
      QGuiApplication::setFont(other);
    }
    for (const auto& step : steps) {
      QPainter painter(step.image);
      Graphics g(&painter, 60, 30);
      g.SetTextFont(step.family);
      g.SetTextSize(step.size);
      g.SetBold(step.bold);
      g.SetItalic(step.italic);
      g.SetUnderline(step.underline);
      const QFont base = step.family == QLatin1String("System") ? QGuiApplication::font() : QFont(step.family);
      const QFont expected = made(base, step.size, step.image->logicalDpiY(), step.bold, step.italic, step.underline);
      EXPECT_EQ(g.Font(), expected) << step.step << " round " << round;
      EXPECT_EQ(g.Font().family(), expected.family()) << step.step << " round " << round;
      EXPECT_EQ(g.Font().weight(), expected.weight()) << step.step << " round " << round;
      const QFontMetricsF metrics(expected);
      EXPECT_EQ(g.TextHeight(), metrics.ascent() + metrics.descent() + metrics.leading())
          << step.step << " round " << round;
    }
  }
  QGuiApplication::setFont(appFont);
}

// Text shaped once and kept must land exactly where the framework's own drawing puts it, the first
// time and when drawn again from the kept shape, and a kept shape must not leak into another font.
TEST(Graphics, KeptShapesDrawTextExactlyAsDirectDrawing) {
  struct Case {
    const char* text;
    double size;
    bool bold, italic, underline;
    int multiple;
    double x;
  } cases[] = {
      {"Track number 12 of a long album", 17, false, false, false, 1, 10},
      {"Track number 12 of a long album", 23, false, false, false, 1, 10},  // same text, other size
      {"Track number 12 of a long album", 17, true, false, false, 2, 10},
      {"\u00dcn\u00efc\u00f6d\u00e9 \ufb01 AVAW Wa", 15, false, true, false, 2, 7.5},
      {"Underlined link", 14, false, false, true, 2, 3},
      {"x", 9, false, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    auto blank = [&] {
      QImage image(320 * c.multiple, 50 * c.multiple, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(c.multiple);
      image.fill(Qt::white);
      return image;
    };
    QImage direct = blank();
    QFont font;
    {
      QPainter painter(&direct);
      Graphics g(&painter, 320, 50);
      g.SetTextSize(c.size), g.SetBold(c.bold), g.SetItalic(c.italic), g.SetUnderline(c.underline);
      font = g.Font();
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(c.x, 35), text);
    }
    for (int pass = 0; pass < 2; ++pass) {
      QImage drawn = blank();
      QPainter painter(&drawn);
      Graphics g(&painter, 320, 50);
      g.SetTextSize(c.size), g.SetBold(c.bold), g.SetItalic(c.italic), g.SetUnderline(c.underline);
      g.SetForeColor(Color::Rgb(0, 0, 0));
      EXPECT_EQ(g.StringWidth(text), QFontMetricsF(font).horizontalAdvance(text)) << c.text << " pass " << pass;
      g.DrawString(text, c.x, 35);
      painter.end();
      EXPECT_EQ(drawn, direct) << c.text << " size " << c.size << " multiple " << c.multiple << " pass " << pass;
    }
    // A passing text (a clock's time) lands on the same pixels and leaves nothing kept.
    QImage passing = blank();
    {
      QPainter painter(&passing);
      Graphics g(&painter, 320, 50);
      g.SetTextSize(c.size), g.SetBold(c.bold), g.SetItalic(c.italic), g.SetUnderline(c.underline);
      g.SetForeColor(Color::Rgb(0, 0, 0));
      const int kept = ShapedTextCache::Count();
      g.DrawPassingString(text, c.x, 35);
      g.DrawPassingString(text + QStringLiteral(" never drawn before"), c.x, 70);  // below the picture
      EXPECT_EQ(ShapedTextCache::Count(), kept) << c.text;
    }
    EXPECT_EQ(passing, direct) << c.text << " size " << c.size << " multiple " << c.multiple << " passing";
  }
}

// A list paints hundreds of pieces through one painter, which Graphics leaves alone where it already
// has the font and smoothing a piece needs; other code drawing on the same painter may have changed
// them in between. Each piece must come out as drawn on a fresh painter.
TEST(Graphics, EachPieceOnASharedPainterIsDrawnAsOnAFreshOne) {
  const PicturePtr checks = Picture::Create(2, 2);
  checks->SetPixel(0, 0, kBlue);
  checks->SetPixel(1, 1, kBlue);
  const QString text = QStringLiteral("Track 7 of an album");
  auto textAt = [&](double size) {
    return [&text, size](Graphics& g) {
      g.SetTextSize(size);
      g.SetForeColor(Color::Rgb(0, 0, 0));
      g.DrawString(text, 4, 40);
    };
  };
  auto scaled = [&](bool smooth) {
    return [&checks, smooth](Graphics& g) {
      g.SetAntiAlias(smooth);
      g.DrawPicture(checks, 10, 5, 60, 40, 0, 0, 2, 2);
    };
  };
  auto line = [](Graphics& g) {
    g.SetForeColor(kBlue);
    g.DrawLine(5, 5, 90, 41);
  };
  auto nothing = [](QPainter&) {};
  const struct {
    const char* piece;
    std::function<void(QPainter&)> before;  // what other code did to the painter first
    std::function<void(Graphics&)> draw;
  } pieces[] = {
      {"text", nothing, textAt(14)},
      {"larger text", nothing, textAt(30)},
      {"the same text after a font set directly",
       [](QPainter& p) { p.setFont(QFont(QStringLiteral("Monospace"), 40)); }, textAt(30)},
      {"smaller text again", nothing, textAt(14)},
      {"a hard-edged line after smoothing was set directly",
       [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, true); }, line},
      {"a hard-edged line after a smooth oval", [](QPainter&) {},
       [&line](Graphics& g) {
         g.SetForeColor(kBlue);
         g.FillOval(100, 5, 50, 37);
         line(g);
       }},
      {"a picture scaled without smoothing", nothing, scaled(false)},
      {"a picture scaled smoothly", nothing, scaled(true)},
      {"a smooth picture after smoothing was turned off directly",
       [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform, false); }, scaled(true)},
      {"text after text smoothing was turned off directly",
       [](QPainter& p) { p.setRenderHint(QPainter::TextAntialiasing, false); }, textAt(14)},
  };
  auto blank = [] {
    QImage image(300, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
  };
  QImage shared = blank();
  QPainter painter(&shared);
  Graphics g(&painter, 300, 50);
  for (const auto& piece : pieces) {
    painter.fillRect(0, 0, 300, 50, Qt::white);
    piece.before(painter);
    piece.draw(g);
    QImage fresh = blank();
    {
      QPainter freshPainter(&fresh);
      Graphics f(&freshPainter, 300, 50);
      piece.draw(f);
    }
    EXPECT_EQ(shared, fresh) << piece.piece;
  }
}

TEST(Graphics, DrawingIsVisibleToPixelReadsAtOnce) {
  PicturePtr p = Picture::Create(2, 2);
  p->Surface().SetForeColor(kBlue);
  p->Surface().FillRect(0, 0, 1, 1);
  EXPECT_EQ(p->Pixel(0, 0), kBlue);   // pixel read ends the painting pass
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

// A picture tagged with a pixel multiple is addressed in view units: its surface measures and
// draws in them, and drawn at its own size it covers them; pixels stay pixels.
TEST(Graphics, ATaggedPictureDrawsAndIsDrawnInViewUnits) {
  PicturePtr face = Picture::Create(200, 80);
  face->SetPixelRatio(2);
  Graphics& g = face->Surface();
  EXPECT_EQ(g.Width(), 100);
  EXPECT_EQ(g.Height(), 40);
  EXPECT_EQ(g.ScaleX(), 2);
  g.SetForeColor(kBlue);
  g.FillRect(10, 5, 20, 10);  // units 10..30 x 5..15 are pixels 20..60 x 10..30
  EXPECT_EQ(face->Pixel(20, 10), kBlue);
  EXPECT_EQ(face->Pixel(59, 29), kBlue);
  EXPECT_EQ(face->Pixel(60, 30), kWhite);
  EXPECT_EQ(face->Pixel(19, 10), kWhite);

  // Its own size on another surface is its view size; a source rectangle is in its pixels.
  const Color kRed = Color::Rgb(255, 0, 0);
  PicturePtr plain = Picture::Create(150, 60);
  plain->Surface().SetForeColor(kRed);
  plain->Surface().FillRect(0, 0, 150, 60);
  plain->Surface().DrawPicture(face, 0, 0);
  EXPECT_EQ(plain->Pixel(14, 7), kBlue);    // pixel (28, 14) of the face
  EXPECT_EQ(plain->Pixel(99, 39), kWhite);  // the face's last unit
  EXPECT_EQ(plain->Pixel(100, 10), kRed);   // beyond its 100 units: untouched
  EXPECT_EQ(plain->Pixel(10, 40), kRed);
  PicturePtr part = Picture::Create(40, 20);
  part->Surface().DrawPicture(face, 0, 0, 40, 20, 20, 10, 40, 20);
  EXPECT_EQ(part->Pixel(0, 0), kBlue);
  EXPECT_EQ(part->Pixel(39, 19), kBlue);

  // A mask follows the picture's multiple; pictures made from its pixels start untagged.
  EXPECT_EQ(face->Mask()->PixelRatio(), 2);
  EXPECT_EQ(Picture::FromImage(face->Image())->PixelRatio(), 1);
}

}  // namespace
