#include "controls/cDisplayCanvas.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/Graphics.h"

cDisplayCanvas::cDisplayCanvas(QWidget* parent) : Canvas(parent) {}

void cDisplayCanvas::OpenControl() {
  retinaMultiple = 1;
  Canvas::OpenControl();
}

void cDisplayCanvas::paintEvent(QPaintEvent* e) {
  if (!AllowPaint) return;
  retinaMultiple = qMax(1, qRound(devicePixelRatioF()));
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  const QRegion region = e->region();
  if (region.isEmpty()) {
    PaintArea(g, rect());
    return;
  }
  for (const QRect& area : region) PaintArea(g, area);
}

void cDisplayCanvas::PaintArea(Graphics& g, const QRect& area) {
  Q_EMIT Paint(g, area.x(), area.y(), area.width(), area.height());
}
