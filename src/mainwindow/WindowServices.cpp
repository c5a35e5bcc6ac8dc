/*
 * Forwards what the window's parts ask for to the window they belong to, so they need not include
 * its class. The shell and the quitting state come from winMainBase itself, not from the window
 * held here.
 */
#include "mainwindow/shared/WindowServices.h"

#include <QAction>

#include "mainwindow/winMainBase.h"

VarnoliteWindow& WindowServices::Window() const { return window_; }

QWidget* WindowServices::Content() const { return window_.Content(); }

void WindowServices::SetMenuBarShown(bool shown) { window_.SetMenuBarShown(shown); }

bool WindowServices::MenuBarShown() const { return window_.MenuBarShown(); }

void WindowServices::ResetIdleTimer() { window_.ResetIdleTimer(); }

AppShell& WindowServices::shell() { return winMainBase::shell(); }

bool WindowServices::ApplicationQuitting() { return winMainBase::ApplicationQuitting(); }

#define WINDOWSERVICES_MENU_ACCESSOR(name) \
  QAction* WindowServices::name() const { return window_.name(); }
#define WINDOWSERVICES_MENU_ACCESSOR_INDEXED(name) \
  QAction* WindowServices::name(int index) const { return window_.name(index); }
// Expands the shared item list into one forwarding accessor per entry, so an entry added there
// needs no code here.
WINMAIN_MENU_ITEMS(WINDOWSERVICES_MENU_ACCESSOR, WINDOWSERVICES_MENU_ACCESSOR_INDEXED)
#undef WINDOWSERVICES_MENU_ACCESSOR
#undef WINDOWSERVICES_MENU_ACCESSOR_INDEXED
