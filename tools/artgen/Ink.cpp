/*
 * Turns paths in design units into black or erased pixels. An Ink pairs a painter it does not own
 * with a transform and an inverted flag; its drawing methods pick paint or erase from that flag
 * and all end in Paint. The Shape functions only build paths and know nothing of painters, so
 * their results can be filled, stroked, erased or combined first. The painter must outlive the Ink
 * and those derived from it.
 */
#include "Ink.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

// Points are scaled first and then moved: with pixels 50 wide at x = 10 and a design width of 100,
// x = 40 lands on 10 + 20 = 30. The design sizes must not be zero.
Ink::Ink(QPainter& painter, const QRectF& pixels, double designWidth, double designHeight) : painter_(painter) {
  transform_.translate(pixels.x(), pixels.y());
  transform_.scale(pixels.width() / designWidth, pixels.height() / designHeight);
}

Ink::Ink(QPainter& painter, const QTransform& transform, bool inverted)
    : painter_(painter), transform_(transform), inverted_(inverted) {}

Ink Ink::Within(const QRectF& r, bool inverted, double designWidth, double designHeight) const {
  QTransform inner;
  inner.translate(r.x(), r.y());
  inner.scale(r.width() / designWidth, r.height() / designHeight);
  // Qt applies the left factor first: sub-box to this ink's units, then to pixels. Inversion
  // toggles, so inverting twice gives plain ink again.
  return Ink(painter_, inner * transform_, inverted_ != inverted);
}

Ink Ink::Inverted() const { return Ink(painter_, transform_, !inverted_); }

void Ink::Paint(const QPainterPath& path, bool ink, double opacity) const {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  // Replaces the painter's own transform instead of adding to it; restore brings it back.
  painter_.setTransform(transform_);
  painter_.setPen(Qt::NoPen);
  if (ink) {
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setBrush(QColor(0, 0, 0, qBound(0, int(std::lround(opacity * 255)), 255)));
  } else {
    // Antialiased edges take away coverage: DestinationOut erases by the path's coverage.
    painter_.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // Opacity plays no part here: even a faint Fill on an inverted ink erases completely.
    painter_.setBrush(QColor(0, 0, 0, 255));
  }
  painter_.drawPath(path);
  painter_.restore();
}

void Ink::Fill(const QPainterPath& path, double opacity) const { Paint(path, !inverted_, opacity); }

void Ink::Stroke(const QPainterPath& path, double width, double opacity, Qt::PenCapStyle cap,
                 Qt::PenJoinStyle join) const {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(join);
  // The stroke becomes an outline in design units, so its width scales with the box and an uneven
  // scale makes it uneven too.
  Paint(stroker.createStroke(path).simplified(), !inverted_, opacity);
}

void Ink::Erase(const QPainterPath& path) const { Paint(path, inverted_, 1.0); }

void Ink::EraseStroke(const QPainterPath& path, double width, Qt::PenCapStyle cap) const {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  Paint(stroker.createStroke(path).simplified(), inverted_, 1.0);
}

namespace Shape {

QPainterPath Circle(double cx, double cy, double r) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, cy), r, r);
  return p;
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry, double degrees) {
  QPainterPath p;
  p.addEllipse(QPointF(0, 0), rx, ry);
  QTransform t;
  t.translate(cx, cy);
  // With y pointing down, positive degrees turn clockwise, the opposite of Arc and ArrowHead.
  t.rotate(degrees);
  return t.map(p);
}

QPainterPath Rect(double x, double y, double w, double h, double radius) {
  QPainterPath p;
  if (radius > 0)
    p.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  else
    p.addRect(QRectF(x, y, w, h));
  return p;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath p;
  p.addPolygon(QPolygonF(QList<QPointF>(points)));
  p.closeSubpath();
  return p;
}

QPainterPath Line(double x1, double y1, double x2, double y2) {
  QPainterPath p(QPointF(x1, y1));
  p.lineTo(x2, y2);
  return p;
}

QPainterPath Polyline(std::initializer_list<QPointF> points) {
  QPainterPath p;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first)
      p.moveTo(pt);
    else
      p.lineTo(pt);
    first = false;
  }
  return p;
}

QPainterPath Arc(double cx, double cy, double r, double startDegrees, double spanDegrees) {
  const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
  QPainterPath p;
  // Without this move, arcTo would draw a line from the origin to the arc's start. Angles count
  // counter-clockwise from three o'clock.
  p.arcMoveTo(box, startDegrees);
  p.arcTo(box, startDegrees, spanDegrees);
  return p;
}

QPainterPath Star(double cx, double cy, double outer, double inner, int points) {
  QPolygonF poly;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and steps half a point at a time, outer and inner radius in turn; five
    // points give steps of 36 degrees.
    const double a = -M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    poly << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  QPainterPath p;
  p.addPolygon(poly);
  p.closeSubpath();
  return p;
}

QPainterPath Heart(const QRectF& b) {
  // Coordinates are percentages of the box, and the right half mirrors the left as 100 - x.
  auto at = [&](double x, double y) { return QPointF(b.x() + b.width() * x / 100, b.y() + b.height() * y / 100); };
  QPainterPath p(at(50, 92));
  p.cubicTo(at(14, 66), at(2, 46), at(4, 30));
  p.cubicTo(at(6, 12), at(32, 2), at(50, 22));
  p.cubicTo(at(68, 2), at(94, 12), at(96, 30));
  p.cubicTo(at(98, 46), at(86, 66), at(50, 92));
  p.closeSubpath();
  return p;
}

QPainterPath Gear(double cx, double cy, double r, int teeth, double toothDepth) {
  QPainterPath p = Circle(cx, cy, r);
  // A tooth takes half its share of the rim: for r = 30 and 8 teeth, 23.6 * 0.5 = 11.8.
  const double toothWidth = 2 * M_PI * r / teeth * 0.5;
  for (int i = 0; i < teeth; ++i) {
    // Each tooth reaches 0.3 r inside the rim, so the union leaves no gap at its foot.
    QPainterPath tooth = Rect(-toothWidth / 2, -(r + toothDepth), toothWidth, toothDepth + r * 0.3, toothWidth * 0.2);
    QTransform t;
    t.translate(cx, cy);
    t.rotate(360.0 * i / teeth);
    p = p.united(t.map(tooth));
  }
  return p.simplified();
}

QPainterPath Text(const QString& text, double cx, double cy, double pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // The outline is taken at a fixed size and scaled afterwards, which lets pixelSize be
  // fractional.
  font.setPixelSize(100);
  font.setBold(bold);
  QPainterPath raw;
  raw.addText(0, 0, font, text);
  const QRectF r = raw.boundingRect();
  // Centre on the ink, not on the font's line box, so digits and capitals sit in the middle.
  const double s = pixelSize / 100.0;
  QTransform t;
  t.translate(cx, cy);
  t.scale(s, s);
  // The last call acts first: the ink's centre goes to the origin, then comes the scaling, then
  // the move to (cx, cy).
  t.translate(-r.center().x(), -r.center().y());
  return t.map(raw);
}

QPainterPath ArrowHead(double x, double y, double degrees, double length, double width) {
  // The tip is the origin, so it lands exactly on (x, y) and the body trails behind it at every
  // angle.
  QPainterPath p = Polygon({QPointF(0, 0), QPointF(-length, -width / 2), QPointF(-length, width / 2)});
  QTransform t;
  t.translate(x, y);
  t.rotate(-degrees);
  return t.map(p);
}

}  // namespace Shape
