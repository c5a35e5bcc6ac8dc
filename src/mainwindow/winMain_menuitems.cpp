// The main window's menu-item accessors. The window shares the application's one menu bar, so
// these reach the very same items as the application's own accessors.
#include <QAction>

#include "app/MenuBar1.h"
#include "mainwindow/winMain.h"

#define WINMAIN_MENU_ACCESSOR(name) \
  QAction* winMain::name() const { return MenuBar1::Instance().Item(QStringLiteral(#name)); }
#define WINMAIN_MENU_ACCESSOR_INDEXED(name) \
  QAction* winMain::name(int index) const { return MenuBar1::Instance().Item(QStringLiteral(#name), index); }
WINMAIN_MENU_ITEMS(WINMAIN_MENU_ACCESSOR, WINMAIN_MENU_ACCESSOR_INDEXED)
#undef WINMAIN_MENU_ACCESSOR
#undef WINMAIN_MENU_ACCESSOR_INDEXED
