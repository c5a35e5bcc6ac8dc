/*
 * Turns glyph callbacks and text labels into finished pictures. A callback draws through an Ink
 * into a transparent layer of its own, and the layer is then composited on white, recoloured, or
 * laid over a background. The badges build up from the back: ground first, then glyph, then the
 * label as a path scaled to its space. No state is kept between calls.
 */
#include "Styles.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace Style {

namespace {

QImage Transparent(int width, int height) {
  // A new QImage has undefined pixels, so the fill must come before any painting that leaves gaps.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

PicturePtr Opaque(const QImage& image) { return Picture::FromImage(image.convertToFormat(QImage::Format_RGB32)); }

// Hue is in degrees and must lie within 0 to 360, because fromHsvF takes fractions from 0 to 1:
// 180 becomes 0.5.
QColor Hsv(int hue, double s, double v) { return QColor::fromHsvF(hue / 360.0, s, v); }

// Saves and restores the painter, so the caller's pen and brush survive. Without NoPen an outline
// would thicken the letters.
void FillText(QPainter& p, const QPainterPath& path, QColor colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
  p.restore();
}

}  // namespace

QImage GlyphImage(int width, int height, const std::function<void(const Ink&)>& draw, double margin) {
  QImage image = Transparent(width, height);
  QPainter p(&image);
  const Ink ink(p, QRectF(margin, margin, width - 2 * margin, height - 2 * margin));
  draw(ink);
  return image;
}

// Draws on a separate layer as large as the device, because an erasing glyph painted directly
// would cut holes in the picture beneath. The layer goes back at (0, 0), so `p` must carry no
// transform of its own.
void PaintGlyph(QPainter& p, const QRectF& box, const std::function<void(const Ink&)>& draw, QColor colour) {
  const int w = p.device()->width(), h = p.device()->height();
  QImage image = Transparent(w, h);
  QPainter gp(&image);
  draw(Ink(gp, box));
  // SourceIn keeps the layer's alpha and replaces its colour, multiplying the two alphas: with a
  // colour of alpha 46, full ink ends at 46 and half-covered edges at 23.
  gp.setCompositionMode(QPainter::CompositionMode_SourceIn);
  gp.fillRect(image.rect(), colour);
  gp.end();
  p.drawImage(0, 0, image);
}

PicturePtr Mask(int width, int height, const std::function<void(const Ink&)>& draw, double margin, double strength) {
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  // Opacity blends the black ink with the white ground: at strength 0.4 solid ink becomes 255 *
  // 0.6 = 153 grey.
  p.setOpacity(strength);
  p.drawImage(0, 0, GlyphImage(width, height, draw, margin));
  p.end();
  return Opaque(out);
}

PicturePtr Tinted(int width, int height, const std::function<void(const Ink&)>& draw, QColor colour, double margin) {
  QImage image = GlyphImage(width, height, draw, margin);
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(image.rect(), colour);
  p.end();
  return Picture::FromImage(image);
}

PicturePtr NoArt(int width, int height, Glyph::Fn glyph, double glyphScale, double glyphCentreY) {
  QImage out(width, height, QImage::Format_RGB32);
  QPainter p(&out);
  QLinearGradient ground(0, 0, 0, height);
  ground.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
  ground.setColorAt(1, QColor(0xE4, 0xE4, 0xE4));
  p.fillRect(out.rect(), ground);
  // Sized by the shorter edge so the glyph stays square: 200 x 100 at scale 0.55 gives a 55-pixel
  // box starting at (72.5, 22.5).
  const double side = qMin(width, height) * glyphScale;
  PaintGlyph(p, QRectF(width / 2.0 - side / 2, height * glyphCentreY - side / 2, side, side), glyph,
             QColor(0x4A, 0x4A, 0x4A));
  p.end();
  return Opaque(out);
}

// Measures the text at size 100 around the origin, then applies one scale to both axes, the
// tighter of the two limits. Text measuring 300 x 80 for a space of 150 x 60 gets min(0.5, 0.75) =
// 0.5. Short text is enlarged in the same way.
QPainterPath FittedText(const QString& text, double cx, double cy, double maxWidth, double maxHeight) {
  QPainterPath path = Shape::Text(text, 0, 0, 100);
  const QRectF r = path.boundingRect();
  // The lower bound of 1 avoids dividing by zero when the path is empty.
  const double s = qMin(maxWidth / qMax(1.0, r.width()), maxHeight / qMax(1.0, r.height()));
  QTransform t;
  // Qt applies the later call first: the path is scaled about the origin, then moved, so (cx, cy)
  // itself is not scaled.
  t.translate(cx, cy);
  t.scale(s, s);
  return t.map(path);
}

PicturePtr GenreBadge(int width, int height, const QString& label, int hue, Glyph::Fn watermark) {
  QImage out(width, height, QImage::Format_RGB32);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, width, height);
  ground.setColorAt(0, Hsv(hue, 0.50, 0.80));
  ground.setColorAt(1, Hsv(hue, 0.72, 0.46));
  p.fillRect(out.rect(), ground);
  // A record in the upper right, faint: the same motif on every genre keeps the set consistent.
  const double side = qMin(width, height);
  // The box overhangs the picture on purpose: on a 100-pixel square it spans 38 to 118 across and
  // -18 to 62 down, and the edges crop it.
  PaintGlyph(p, QRectF(side * 0.38, -side * 0.18, side * 0.8, side * 0.8), watermark ? watermark : Glyph::Disc,
             QColor(255, 255, 255, 46));
  if (!label.isEmpty()) {
    // The rule at 0.64 of the height clears the label, which spans at most 0.71 to 0.87. It stays
    // one pixel thick on small badges.
    p.fillRect(QRectF(side * 0.12, height * 0.64, width * 0.76, qMax(1.0, side * 0.012)), QColor(255, 255, 255, 150));
    FillText(p, FittedText(label, width / 2.0, height * 0.79, width * 0.78, height * 0.16), Qt::white);
  }
  p.end();
  return Opaque(out);
}

PicturePtr StationBadge(int width, int height, const QString& label, int hue) {
  QImage out(width, height, QImage::Format_RGB32);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, 0, height);
  ground.setColorAt(0, QColor(0x34, 0x38, 0x40));
  ground.setColorAt(1, QColor(0x1A, 0x1C, 0x21));
  p.fillRect(out.rect(), ground);
  const QColor accent = Hsv(hue, 0.55, 0.85);
  p.fillRect(QRectF(0, height * 0.9, width, height * 0.1), accent);
  // Glyph, name and strip keep to separate bands of the height: 0.10 to 0.46, 0.54 to 0.74, and
  // 0.90 down.
  PaintGlyph(p, QRectF(width * 0.32, height * 0.1, width * 0.36, height * 0.36), Glyph::Broadcast, accent);
  FillText(p, FittedText(label, width / 2.0, height * 0.64, width * 0.8, height * 0.2), Qt::white);
  p.end();
  return Opaque(out);
}

PicturePtr ServiceBadge(int width, int height, const QString& label, Glyph::Fn glyph, QColor tile, bool round) {
  QImage out = Transparent(width, height);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(width * 0.03, height * 0.03, width * 0.94, height * 0.94);
  QLinearGradient ground(0, 0, 0, height);
  ground.setColorAt(0, tile.lighter(125));
  ground.setColorAt(1, tile);
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  if (round)
    p.drawEllipse(r);
  else
    p.drawRoundedRect(r, width * 0.22, height * 0.22);
  // A glyph takes precedence; the label is drawn only without one.
  if (glyph) {
    PaintGlyph(p, QRectF(width * 0.2, height * 0.2, width * 0.6, height * 0.6), glyph, Qt::white);
  } else {
    FillText(p, FittedText(label, width / 2.0, height / 2.0, width * 0.64, height * 0.42), Qt::white);
  }
  p.end();
  // Alpha is kept here, unlike in the other badges, since the area outside the tile is
  // transparent.
  return Picture::FromImage(out);
}

}  // namespace Style
