#include "mainwindow/NoAppShell.h"

#include "mainwindow/winMainBase.h"

NoAppShell& NoAppShell::Instance() {
  static NoAppShell shell;
  return shell;
}

void NoAppShell::Quit() {
  if (winMainBase* window = winMainBase::OpenWindow()) window->close();
}
