#include "mainwindow/NoAppShell.h"

#include "mainwindow/winMain.h"

NoAppShell& NoAppShell::Instance() {
  static NoAppShell shell;
  return shell;
}

void NoAppShell::Quit() {
  if (winMain::HasInstance()) winMain::Instance()->close();
}
