// The main window's menu-item accessors. The window shares the application's one menu bar, so
// these reach the very same items as the application's own accessors (through the hook the
// application installs); a window built without the application has none.
#include <QAction>

#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/winMain.h"

namespace {

QAction* MenuItem(const char* name, int index) {
  return MainWindowHooks::MenuItem ? MainWindowHooks::MenuItem(QLatin1String(name), index) : nullptr;
}

}  // namespace

#define WINMAIN_MENU_ACCESSOR(name) \
  QAction* winMain::name() const { return MenuItem(#name, -1); }
#define WINMAIN_MENU_ACCESSOR_INDEXED(name) \
  QAction* winMain::name(int index) const { return MenuItem(#name, index); }
WINMAIN_MENU_ITEMS(WINMAIN_MENU_ACCESSOR, WINMAIN_MENU_ACCESSOR_INDEXED)
#undef WINMAIN_MENU_ACCESSOR
#undef WINMAIN_MENU_ACCESSOR_INDEXED
