#pragma once
#include <QString>

#include "platform/Hook.h"

class QAction;
class QWidget;

// What the main window needs of the application shell above it. The application installs these
// at start-up; without them (a window built alone, as in tests) the window has no menu bar and
// tells nobody of changes.
namespace MainWindowHooks {

inline HookGroup& Hooks() {
  static HookGroup group("MainWindowHooks");
  return group;
}

// The shared menu bar's item of that name (and index in an indexed group), or null.
inline Hook<QAction*(const QString& name, int index)> MenuItem{Hooks(), "MenuItem"};
// Puts the shared menu bar on top of the window.
inline Hook<void(QWidget* window)> AttachMenuBar{Hooks(), "AttachMenuBar"};
// The window's view changed (scale, panes): the Display menu's check marks follow.
inline Hook<void()> ViewChanged{Hooks(), "ViewChanged"};
// Kiosk mode on or off; leaving it asks for the kiosk password and changes nothing without it.
inline Hook<void(bool on, bool atStart)> SetKioskMode{Hooks(), "SetKioskMode"};
// The application's process is shown (not hidden); unset, it is.
inline Hook<bool()> ApplicationVisible{Hooks(), "ApplicationVisible"};
// The application is the active one.
inline Hook<bool()> ApplicationActive{Hooks(), "ApplicationActive"};
// Shows the backdrop windows over the other screens, or closes them all.
inline Hook<void(bool closeAll)> UpdateKioskBacks{Hooks(), "UpdateKioskBacks"};
// Sets the system UI mode that kiosk mode and full screen ask for.
inline Hook<void()> UpdateUIMode{Hooks(), "UpdateUIMode"};

}  // namespace MainWindowHooks
