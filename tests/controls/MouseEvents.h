#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Pointer and key input sent straight to a control, as the window system would deliver it.
namespace MouseEvents {

inline void Send(QWidget& w, QEvent::Type type, int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton, held, mods);
  QApplication::sendEvent(&w, &e);
}
inline void Press(QWidget& w, int x, int y) { Send(w, QEvent::MouseButtonPress, x, y); }
inline void Drag(QWidget& w, int x, int y) { Send(w, QEvent::MouseMove, x, y); }
inline void Release(QWidget& w, int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Send(w, QEvent::MouseButtonRelease, x, y, mods);
}
// Whether the control took the key.
inline bool Key(QWidget& w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  e.ignore();
  QApplication::sendEvent(&w, &e);
  return e.isAccepted();
}

}  // namespace MouseEvents
