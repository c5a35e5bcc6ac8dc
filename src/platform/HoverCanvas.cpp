#include "platform/HoverCanvas.h"

HoverCanvas::HoverCanvas(QWidget* parent) : Canvas(parent) {}

void HoverCanvas::enterEvent(QEnterEvent* e) {
  Canvas::enterEvent(e);
  Q_EMIT MouseEnter();
}

void HoverCanvas::leaveEvent(QEvent* e) {
  Canvas::leaveEvent(e);
  Q_EMIT MouseExit();
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_HoverCanvas.cpp"
