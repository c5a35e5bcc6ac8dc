/*
 * Each query asks its override first, then Qt.
 */
#include "mainwindow/shared/FramePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace FramePointer {

bool ButtonDown() {
  if (ButtonDownOverride) return ButtonDownOverride();
  // Any held button counts, not just the left one.
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

QPoint Position() {
  if (PositionOverride) return PositionOverride();
  return QCursor::pos();
}

}  // namespace FramePointer
