/*
 * Keeps the window in a QPointer, so Get() answers null once the window is destroyed.
 */
#include "mainwindow/OpenMainWindow.h"

#include <QPointer>
#include <QWidget>

namespace OpenMainWindow {

namespace {

QPointer<QWidget>& Window() {
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

QWidget* Get() { return Window(); }

void Set(QWidget* window) { Window() = window; }

}  // namespace OpenMainWindow
