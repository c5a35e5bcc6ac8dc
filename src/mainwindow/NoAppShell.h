#pragma once
#include "core/ShellState.h"
#include "mainwindow/shared/AppShell.h"

// The shell of a main window built without the application (the features' tests, a window on its
// own): a default implementation, not a null object, since two answers are not "nothing". There is
// no menu bar and nobody to tell of changes; the process counts as shown and not active; kiosk
// mode refuses every guarded action (only the application holds the password); quitting closes
// the main window, which is the quit of a window on its own.
class NoAppShell final : public AppShell {
 public:
  static NoAppShell& Instance();

  QAction* MenuItem(const QString&, int) override { return nullptr; }
  void AttachMenuBar(QWidget*) override {}
  void UpdateViewMenu() override {}
  void SetKioskMode(bool, bool) override {}
  void ToggleKiosk() override {}
  bool ActionAuthorized() override { return !ShellState::KioskMode; }
  void UpdateKioskBacks(bool) override {}
  void UpdateUIMode() override {}
  bool ApplicationVisible() override { return true; }
  bool ApplicationActive() override { return false; }
  void OpenPreferences() override {}
  void ToggleFullScreen() override {}
  void Quit() override;
  void UpdateDockIcon() override {}
};
