/*
 * Paints the backdrop before the canvas's own drawing, which thus lies on top.
 */
#include "prefs/cGroupHeader.h"

#include <QPainter>

namespace prefs {

cGroupHeader::cGroupHeader(int index, QWidget* parent) : Canvas(parent), index_(index) {}

void cGroupHeader::paintEvent(QPaintEvent* e) {
  if (Backdrop) {
    // This painter must end with the block, before Canvas::paintEvent may open another on the
    // widget.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), Backdrop->Composite());
  }
  Canvas::paintEvent(e);
}

}  // namespace prefs
