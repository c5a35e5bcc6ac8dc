/*
 * Sends both kiosk requests to the shared shell, which is NoAppShell while no application has
 * registered.
 */
#include "mainwindow/winMainKioskWindow.h"

#include "mainwindow/shared/AppShell.h"
#include "mainwindow/winMainBase.h"

void winMainKioskWindow::EnterKioskMode() { winMainBase::shell().SetKioskMode(true, false); }

void winMainKioskWindow::OpenPreferences() { winMainBase::shell().OpenPreferences(); }
