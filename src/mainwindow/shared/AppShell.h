#pragma once
#include <QString>

class QAction;
class QWidget;

// What the main window and its parts ask of the application shell above them: the shared menu bar,
// the Display menu, kiosk mode, the system UI mode and the screen backdrops, activation,
// preferences, full screen, the quit and the window icon. The application implements it and hands
// itself to the window once, when it is made (winMain::SetShell); the window hands it on to its
// parts (winMain::shell()). A window with no application takes NoAppShell, whose answers are
// those of a window on its own. Every member is pure virtual, so a shell that misses one fails to
// compile; tests hand a fake that records the calls (tests/mainwindow/FakeAppShell.h).
class AppShell {
 public:
  virtual ~AppShell() = default;

  // ---- The menu bar.
  // The shared menu bar's item of that name (and index in an indexed group), or null.
  virtual QAction* MenuItem(const QString& name, int index) = 0;
  // Puts the shared menu bar on top of the window.
  virtual void AttachMenuBar(QWidget* window) = 0;
  // The window's view changed (scale, panes): the Display menu's check marks follow.
  virtual void UpdateViewMenu() = 0;

  // ---- Kiosk mode, the system UI mode and the screen backdrops.
  // Kiosk mode on or off; leaving it asks for the kiosk password and changes nothing without it.
  virtual void SetKioskMode(bool on, bool withoutPassword) = 0;
  virtual void ToggleKiosk() = 0;
  // The kiosk password gate: true outside kiosk mode, else whether the right password was given.
  virtual bool ActionAuthorized() = 0;
  // Shows the backdrop windows over the other screens, or closes them all.
  virtual void UpdateKioskBacks(bool closeAll) = 0;
  // Sets the system UI mode that kiosk mode and full screen ask for.
  virtual void UpdateUIMode() = 0;

  // ---- The application.
  // The application's process is shown (not hidden).
  virtual bool ApplicationVisible() = 0;
  // The application is the active one.
  virtual bool ApplicationActive() = 0;
  virtual void OpenPreferences() = 0;
  virtual void ToggleFullScreen() = 0;
  // Quits by the application's normal path: settings and caches are saved first.
  virtual void Quit() = 0;
  // The application's icon follows the track view's picture.
  virtual void UpdateDockIcon() = 0;
};
