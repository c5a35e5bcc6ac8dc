#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Pointer and key input sent straight to a control, as the window system would deliver it.
namespace MouseEvents {

inline void Send(QWidget& w, QEvent::Type type, int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button, held, mods);
  QApplication::sendEvent(&w, &e);
}
inline void Press(QWidget& w, int x, int y) { Send(w, QEvent::MouseButtonPress, x, y); }
inline void Press(QWidget& w, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Send(w, QEvent::MouseButtonPress, x, y, mods, button);
}
// A move with no button held.
inline void Hover(QWidget& w, int x, int y) {
  QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}
// The pointer leaves the control.
inline void Leave(QWidget& w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(&w, &e);
}
inline void Click(QWidget& w, int x, int y) {
  Press(w, x, y);
  Send(w, QEvent::MouseButtonRelease, x, y);
}
// A click whose press and release the window system stamped with its time `ms`.
inline void StampedClick(QWidget& w, int x, int y, quint64 ms) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton, held, Qt::NoModifier);
    e.setTimestamp(ms);
    QApplication::sendEvent(&w, &e);
  }
}
// A wheel turned by `angleY` (120 a notch, positive away from the user) or a touchpad moved by
// `pixelY`; whether the control took it.
inline bool Wheel(QWidget& w, int x, int y, int angleY, int pixelY = 0) {
  QWheelEvent e(QPointF(x, y), w.mapToGlobal(QPointF(x, y)), QPoint(0, pixelY), QPoint(0, angleY), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  e.ignore();
  QApplication::sendEvent(&w, &e);
  return e.isAccepted();
}
inline void Drag(QWidget& w, int x, int y) { Send(w, QEvent::MouseMove, x, y); }
inline void Release(QWidget& w, int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Send(w, QEvent::MouseButtonRelease, x, y, mods);
}
// Whether the control took the key.
inline bool Key(QWidget& w, int key, const QString& text = QString()) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
  e.ignore();
  QApplication::sendEvent(&w, &e);
  return e.isAccepted();
}

}  // namespace MouseEvents
