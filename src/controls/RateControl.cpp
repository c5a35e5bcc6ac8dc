#include "controls/RateControl.h"

RateControl::RateControl(QWidget* parent) : cDisplayCanvas(parent) {}

void RateControl::enterEvent(QEnterEvent* e) {
  cDisplayCanvas::enterEvent(e);
  Q_EMIT MouseEnter();
  Q_EMIT AllowChange();
}

void RateControl::PaintArea(Graphics& g, const QRect& area) {
  Q_EMIT PaintBackground(g);
  cDisplayCanvas::PaintArea(g, area);
}
