#include "controls/cDisplayCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>
#include <exception>

#include "core/GlobalModule_Pictures.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"

cDisplayCanvas::cDisplayCanvas(QWidget* parent) : Canvas(parent) {}

void cDisplayCanvas::OpenControl() {
  // Open handlers size their caches by the multiple before any paint has measured it.
  retinaMultiple = 1;
  Canvas::OpenControl();
}

void cDisplayCanvas::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  const QList<QRect> areas(e->region().begin(), e->region().end());
  // Qt is not exception-safe across a paint event: a failing paint ends here, logged.
  try {
    Event_Paint(g, areas);
  } catch (const std::exception& error) {
    qWarning().noquote() << "Painting" << objectName() << "failed:" << error.what();
  } catch (...) {
    qWarning().noquote() << "Painting" << objectName() << "failed";
  }
}

void cDisplayCanvas::Event_Paint(Graphics& g, const QList<QRect>& areas) {
  // Measured even while painting is off, so the control follows its window to another display.
  retinaMultiple = RetinaSupport::GetRetinaMultiple(g);
  if (!AllowPaint) return;
  if (areas.isEmpty()) {
    Draw(g, -1, -1, -1, -1);
    return;
  }
  for (const QRect& area : areas) Draw(g, area.x(), area.y(), area.width(), area.height());
}

void cDisplayCanvas::Draw(Graphics& g, int x, int y, int w, int h) {
  if (g.Width() < 1 || g.Height() < 1) return;
  if (x == -1 && y == -1 && w == -1 && h == -1) {
    x = 0, y = 0, w = g.Width(), h = g.Height();
  }
  if (retinaMultiple == 1 || !useRetinaBuffer) {
    retinaBuffer.reset();
    PaintArea(g, QRect(x, y, w, h));
    return;
  }
  DrawBuffered(g, QRect(x, y, w, h));
}

void cDisplayCanvas::DrawBuffered(Graphics& g, const QRect& area) {
  const int m = retinaMultiple;
  const int bw = g.Width() * m, bh = g.Height() * m;
  if (!retinaBuffer || retinaBuffer->Width() != bw || retinaBuffer->Height() != bh)
    retinaBuffer = GlobalModule::NewPictureSafe(bw, bh, 32);
  if (!retinaBuffer) return;  // beyond what a picture may hold: nothing to show
  // The buffer keeps what earlier paints left; the handler repaints its whole rectangle.
  PaintArea(retinaBuffer->Surface(), QRect(area.x() * m, area.y() * m, area.width() * m, area.height() * m));
  g.DrawPicture(retinaBuffer, 0, 0, g.Width(), g.Height(), 0, 0, retinaBuffer->Width(), retinaBuffer->Height());
}

void cDisplayCanvas::ReDraw() {
  if (isVisible()) repaint();
}

void cDisplayCanvas::PaintArea(Graphics& g, const QRect& area) {
  Q_EMIT Paint(g, area.x(), area.y(), area.width(), area.height());
}
