/*
 * Hands out one shared shell, whose quit closes the open main window, if any.
 */
#include "mainwindow/NoAppShell.h"

#include <QWidget>

#include "mainwindow/OpenMainWindow.h"

NoAppShell& NoAppShell::Instance() {
  static NoAppShell shell;
  return shell;
}

void NoAppShell::Quit() {
  if (QWidget* window = OpenMainWindow::Get()) window->close();
}
