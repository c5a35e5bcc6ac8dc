// The main window's menu-item accessors. The window shares the application's one menu bar, so
// these reach the very same items as the application's own accessors (through the application
// shell); a window built without the application has none.
#include <QAction>

#include "mainwindow/shared/AppShell.h"
#include "mainwindow/winMainBase.h"

namespace {

QAction* MenuItem(const char* name, int index) { return winMainBase::shell().MenuItem(QLatin1String(name), index); }

}  // namespace

#define WINMAIN_MENU_ACCESSOR(name) \
  QAction* winMainBase::name() const { return MenuItem(#name, -1); }
#define WINMAIN_MENU_ACCESSOR_INDEXED(name) \
  QAction* winMainBase::name(int index) const { return MenuItem(#name, index); }
WINMAIN_MENU_ITEMS(WINMAIN_MENU_ACCESSOR, WINMAIN_MENU_ACCESSOR_INDEXED)
#undef WINMAIN_MENU_ACCESSOR
#undef WINMAIN_MENU_ACCESSOR_INDEXED
