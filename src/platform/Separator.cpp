#include "platform/Separator.h"

Separator::Separator(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::HLine);
  setFrameShadow(QFrame::Sunken);
  setFocusPolicy(Qt::NoFocus);
}

void Separator::resizeEvent(QResizeEvent* e) {
  setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
  QFrame::resizeEvent(e);
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Separator.cpp"
