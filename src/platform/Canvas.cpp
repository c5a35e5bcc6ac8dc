#include "platform/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/Graphics.h"
#include "platform/KeyText.h"

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::OpenControl() { Q_EMIT Open(); }

bool Canvas::event(QEvent* e) {
  // Qt moves the focus on Tab before the control sees the key; a control that takes Tab keys
  // must get them first.
  if (acceptTabs_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(e);
}

void Canvas::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  Graphics g(&painter, width(), height());
  const QList<QRect> areas(e->region().begin(), e->region().end());
  Q_EMIT Paint(g, areas);
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // The press stays with the control whatever the answer, unless the control lets an untaken one
  // through: Qt then hands it to the parent at the same place.
  mouseCaptured_ = HandleMouseDown(p.x(), p.y());
  if (!mouseCaptured_ && passUntakenPress_) e->ignore();
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  if (!mouseCaptured_) return QWidget::mouseMoveEvent(e);
  const QPoint p = e->position().toPoint();
  HandleMouseDrag(p.x(), p.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  if (!mouseCaptured_) return QWidget::mouseReleaseEvent(e);
  mouseCaptured_ = false;
  const QPoint p = e->position().toPoint();
  HandleMouseUp(p.x(), p.y());
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  const QString key = KeyText(*e);
  if (key.isEmpty() || !KeyDown || !KeyDown(key)) e->ignore();
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Canvas.cpp"
