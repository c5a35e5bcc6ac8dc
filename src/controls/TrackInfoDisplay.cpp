#include "controls/TrackInfoDisplay.h"

TrackInfoDisplay::TrackInfoDisplay(QWidget* parent) : cDisplayCanvas(parent) {}

void TrackInfoDisplay::PaintArea(Graphics& g, const QRect& area) {
  cDisplayCanvas::PaintArea(g, area);
  Q_EMIT PaintPostBuffer(g);
}
