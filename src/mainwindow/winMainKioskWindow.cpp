#include "mainwindow/winMainKioskWindow.h"

#include "mainwindow/AppShell.h"
#include "mainwindow/winMain.h"

void winMainKioskWindow::EnterKioskMode() { winMain::shell().SetKioskMode(true, false); }
