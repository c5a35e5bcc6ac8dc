// The pictures with fixed layouts, and the few one-off pieces (logos, faces, overlays).
#include <QLinearGradient>
#include <QRadialGradient>

#include "Artwork.h"
#include "Styles.h"

namespace Artwork {

namespace {
PicturePtr Opaque(const QImage& image) { return Picture::FromImage(image.convertToFormat(QImage::Format_RGB32)); }
}  // namespace

// Six bands of `kBand` pixels, one per rating from 0 at the top to 5 at the bottom: r stars, then
// small dots for the positions not reached.
PicturePtr StarRating(int width, int height) {
  constexpr int kBand = 11;
  const double pitch = (width + 2) / 5.0;
  return Style::Mask(width, height, [&](const Ink& outer) {
    const Ink ink = outer.Within(QRectF(0, 0, 100, 100), false, width, height);  // design units = pixels
    for (int r = 0; r <= 5; ++r)
      for (int i = 0; i < 5; ++i) {
        const double cx = i * pitch + kBand / 2.0, cy = r * kBand + kBand / 2.0;
        if (i < r)
          ink.Fill(Shape::Star(cx, cy + 0.4, 5.6, 2.3));
        else
          ink.Fill(Shape::Circle(cx, cy, 1.4));
      }
  });
}

// Five square cells as wide as the strip, top to bottom: movies, TV shows, podcasts, iTunes U, books.
PicturePtr SourcesStrip(int width, int height) {
  const Glyph::Fn cells[] = {Glyph::Film, Glyph::Television, Glyph::Microphone, Glyph::Mortarboard, Glyph::Book};
  return Style::Mask(width, height, [&](const Ink& outer) {
    const Ink ink = outer.Within(QRectF(0, 0, 100, 100), false, width, height);
    for (int i = 0; i < 5; ++i)
      cells[i](ink.Within(QRectF(width * 0.06, i * width + width * 0.06, width * 0.88, width * 0.88)));
  });
}

// Three bands of equal height: unused, without focus, focused. Each is a rounded field whose ends
// lie inside the left and right quarters, so the middle half can be stretched; the magnifier sits
// in the left cap. The mask covers the field (and the focus ring, half opaque).
PicturePtr SearchField(int width, int height, bool mask) {
  const double band = height / 3.0;
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(mask ? Qt::white : QColor(0xF2, 0xF2, 0xF2));
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  for (int b = 0; b < 3; ++b) {
    const bool focused = b == 2;
    const double top = b * band;
    const QRectF field(4, top + band * 0.16, width - 8, band * 0.68);
    const double radius = field.height() / 2;
    if (focused) {
      const QRectF ring = field.adjusted(-3, -3, 3, 3);
      p.setPen(Qt::NoPen);
      p.setBrush(mask ? QColor(0x80, 0x80, 0x80) : QColor(0x9D, 0xB8, 0xDC));
      p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
    if (mask) {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawRoundedRect(field, radius, radius);
      continue;
    }
    p.setPen(QPen(focused ? QColor(0x5B, 0x7F, 0xB0) : QColor(0x9A, 0x9A, 0x9A), focused ? 2.0 : 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(field.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    // The window lays its search field over the box 0.45 bar heights in from the box's left end
    // (the band is drawn one bar high): the magnifier ends well before, so the text never covers it.
    const double gs = band * 0.28;
    Style::PaintGlyph(p, QRectF(radius * 0.36, field.center().y() - gs / 2, gs, gs), Glyph::Magnifier,
                      QColor(0x80, 0x80, 0x80));
  }
  p.end();
  return Opaque(out);
}

PicturePtr HeartFace(int width, int height, bool add) {
  QImage out(width, height, QImage::Format_RGB32);
  QPainter p(&out);
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0, add ? QColor(0xE0, 0x5A, 0x6E) : QColor(0x9A, 0x9A, 0x9A));
  g.setColorAt(1, add ? QColor(0xA8, 0x28, 0x3D) : QColor(0x5E, 0x5E, 0x5E));
  p.fillRect(out.rect(), g);
  Style::PaintGlyph(p, QRectF(width * 0.3, height * 0.22, width * 0.4, height * 0.4), add ? Glyph::Plus : Glyph::Minus,
                    Qt::white);
  p.end();
  return Opaque(out);
}

PicturePtr ScrollingOverlay(int width, int height) {
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 150));
  p.drawRoundedRect(QRectF(0, 0, width, height), width * 0.18, height * 0.18);
  p.end();
  return Picture::FromImage(out);
}

// The product mark: a rounded tile in a blue-to-teal gradient carrying a "V" whose right arm ends
// in sound waves.
PicturePtr Logo(int width, int height, bool dock) {
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF tile(width * 0.04, height * 0.04, width * 0.92, height * 0.92);
  QLinearGradient g(tile.topLeft(), tile.bottomRight());
  g.setColorAt(0, dock ? QColor(0x2A, 0x2C, 0x4E) : QColor(0x3A, 0x3F, 0x9A));
  g.setColorAt(1, dock ? QColor(0x10, 0x3C, 0x40) : QColor(0x17, 0x8C, 0x8A));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(tile, width * 0.2, height * 0.2);
  QRadialGradient shine(QPointF(width * 0.3, height * 0.2), width * 0.7);
  shine.setColorAt(0, QColor(255, 255, 255, 60));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  p.drawRoundedRect(tile, width * 0.2, height * 0.2);
  Style::PaintGlyph(
      p, QRectF(0, 0, width, height),
      [](const Ink& ink) {
        ink.Stroke(Shape::Polyline({{26, 30}, {46, 74}, {66, 30}}), 11, 1.0, Qt::RoundCap, Qt::RoundJoin);
        for (int i = 0; i < 2; ++i) ink.Stroke(Shape::Arc(66, 30, 10 + 9 * i, -60, 80), 5, 0.8);
      },
      QColor(255, 255, 255, dock ? 90 : 255));
  if (dock) {
    // The tile frames the artwork square drawn into its middle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 70), width * 0.012));
    p.drawRoundedRect(tile.adjusted(width * 0.06, height * 0.06, -width * 0.06, -height * 0.06), width * 0.1,
                      height * 0.1);
  }
  p.end();
  return Picture::FromImage(out);
}

}  // namespace Artwork
