#include "controls/RateControl.h"

RateControl::RateControl(QWidget* parent) : cDisplayCanvas(parent) {}

void RateControl::enterEvent(QEnterEvent* e) {
  cDisplayCanvas::enterEvent(e);
  Q_EMIT MouseEnter();
  if (AllowChange) AllowChange();
}

void RateControl::PaintArea(Graphics& g, const QRect& area) {
  Q_EMIT PaintBackground(g);
  cDisplayCanvas::PaintArea(g, area);
}
