#pragma once
#include "mainwindow/shared/winMainMenuItems.h"

class AppShell;
class QAction;
class QWidget;
class VarnoliteWindow;
class winMainBase;

// What one of the main window's own parts (the frame, the now-playing part, the transitions, the
// player bar) uses of the window itself, beside its own controls: the window as a plain window,
// its content area, its menu bar and items, the idle time and the application shell. The window
// hands it to each part as it builds it, in place of the window: the controls' typed accessors and
// their lookup by name stay with the window, so a part cannot reach another part's control.
class WindowServices {
 public:
  explicit WindowServices(winMainBase& window) : window_(window) {}

  // The window as a plain window: its geometry, state, focus and liveness (a QPointer to it).
  VarnoliteWindow& Window() const;
  // The content area below the menu bar, where the controls lie and the layout's coordinates
  // start (winMainBase::Content).
  QWidget* Content() const;
  void SetMenuBarShown(bool shown);
  bool MenuBarShown() const;
  // The user is there: the pointer and the browser's idle return start over.
  void ResetIdleTimer();

  // The application shell, and whether the application is quitting (winMainBase's).
  static AppShell& shell();
  static bool ApplicationQuitting();

  // ---- Menu items, one accessor per item name (winMainBase's), nullptr once removed.
#define WINDOWSERVICES_MENU_ACCESSOR(name) QAction* name() const;
#define WINDOWSERVICES_MENU_ACCESSOR_INDEXED(name) QAction* name(int index) const;
  WINMAIN_MENU_ITEMS(WINDOWSERVICES_MENU_ACCESSOR, WINDOWSERVICES_MENU_ACCESSOR_INDEXED)
#undef WINDOWSERVICES_MENU_ACCESSOR
#undef WINDOWSERVICES_MENU_ACCESSOR_INDEXED

 private:
  winMainBase& window_;
};
