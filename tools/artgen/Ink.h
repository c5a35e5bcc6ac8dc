#pragma once
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

// Draws glyphs in a design box (100 x 100 unless told) mapped onto part of an image: ink is black
// of a given opacity, erasing makes the pixels transparent. An ink "within" another maps the full
// design box onto a rectangle of the outer one, optionally swapping ink and eraser, which is how a
// symbol is cut out of a filled disc.
class Ink {
 public:
  Ink(QPainter& painter, const QRectF& pixels, double designWidth = 100, double designHeight = 100);

  Ink Within(const QRectF& designRect, bool inverted = false, double designWidth = 100,
             double designHeight = 100) const;
  Ink Inverted() const;

  void Fill(const QPainterPath& path, double opacity = 1.0) const;
  void Stroke(const QPainterPath& path, double width, double opacity = 1.0, Qt::PenCapStyle cap = Qt::RoundCap,
              Qt::PenJoinStyle join = Qt::RoundJoin) const;
  void Erase(const QPainterPath& path) const;
  void EraseStroke(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap) const;

  QPainter& Painter() const { return painter_; }
  const QTransform& Transform() const { return transform_; }

 private:
  Ink(QPainter& painter, const QTransform& transform, bool inverted);
  void Paint(const QPainterPath& path, bool ink, double opacity) const;

  QPainter& painter_;
  QTransform transform_;
  bool inverted_ = false;
};

// Paths in design units.
namespace Shape {
QPainterPath Circle(double cx, double cy, double r);
QPainterPath Ellipse(double cx, double cy, double rx, double ry, double degrees = 0);
QPainterPath Rect(double x, double y, double w, double h, double radius = 0);
QPainterPath Polygon(std::initializer_list<QPointF> points);
QPainterPath Line(double x1, double y1, double x2, double y2);
QPainterPath Polyline(std::initializer_list<QPointF> points);
// An open arc around (cx, cy), angles in degrees counter-clockwise from three o'clock.
QPainterPath Arc(double cx, double cy, double r, double startDegrees, double spanDegrees);
QPainterPath Star(double cx, double cy, double outer, double inner, int points = 5);
QPainterPath Heart(const QRectF& box);
// A gear: a disc with `teeth` square-ish teeth (the hole is left to the caller).
QPainterPath Gear(double cx, double cy, double r, int teeth, double toothDepth);
// Text as a path, centred on (cx, cy) at `pixelSize` design units, in the bundled sans-serif.
QPainterPath Text(const QString& text, double cx, double cy, double pixelSize, bool bold = true);
// A triangle arrowhead whose tip is at (x, y), pointing along `degrees` (0 = right, 90 = up).
QPainterPath ArrowHead(double x, double y, double degrees, double length, double width);
}  // namespace Shape
