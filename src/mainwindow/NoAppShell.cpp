#include "mainwindow/NoAppShell.h"

#include "mainwindow/winMain.h"

NoAppShell& NoAppShell::Instance() {
  static NoAppShell shell;
  return shell;
}

void NoAppShell::Quit() {
  if (winMain* window = winMain::Instance()) window->close();
}
