#pragma once
#include <QAction>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/MenuBar1.h"
#include "core/ShellState.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/winMain.h"

// An application shell for the main window's tests: it records each call as "Name" or
// "Name(arguments)" and answers as its members say. It is the window's shell from its making to its
// end, when the shell handed before (the test's application, or none) comes back.
class FakeAppShell : public AppShell {
 public:
  FakeAppShell() : previous_(winMain::SetShell(this)) {}
  ~FakeAppShell() override { winMain::SetShell(previous_); }
  FakeAppShell(const FakeAppShell&) = delete;
  FakeAppShell& operator=(const FakeAppShell&) = delete;

  int Count(const QString& call) const { return calls.count(call); }

  QStringList calls;
  // The kiosk password gate's answer.
  bool authorized = true;
  // Whether leaving kiosk mode is granted (the password given): then SetKioskMode(false, …) ends it.
  bool kioskPasswordGiven = false;
  bool visible = true;
  bool active = false;
  // The menu bar put on the window and its items by name and index; none unless a test gives them.
  std::function<void(QWidget* window)> attachMenuBar;
  std::function<QAction*(const QString& name, int index)> menuItems;

  // The application's shared menu bar, as the program's window has it.
  void UseTheApplicationsMenuBar() {
    attachMenuBar = [](QWidget* window) { MenuBar1::Instance().AttachTo(window); };
    menuItems = [](const QString& name, int index) { return MenuBar1::Instance().Item(name, index); };
  }

  QAction* MenuItem(const QString& name, int index) override { return menuItems ? menuItems(name, index) : nullptr; }
  void AttachMenuBar(QWidget* window) override {
    calls << QStringLiteral("AttachMenuBar");
    if (attachMenuBar) attachMenuBar(window);
  }
  void UpdateViewMenu() override { calls << QStringLiteral("UpdateViewMenu"); }
  void SetKioskMode(bool on, bool withoutPassword) override {
    calls << QStringLiteral("SetKioskMode(%1,%2)").arg(int(on)).arg(int(withoutPassword));
    if (!on && kioskPasswordGiven) ShellState::KioskMode = false;
  }
  void ToggleKiosk() override { calls << QStringLiteral("ToggleKiosk"); }
  bool ActionAuthorized() override {
    calls << QStringLiteral("ActionAuthorized");
    return authorized;
  }
  void UpdateKioskBacks(bool closeAll) override {
    calls << (closeAll ? QStringLiteral("UpdateKioskBacks(all)") : QStringLiteral("UpdateKioskBacks"));
  }
  void UpdateUIMode() override { calls << QStringLiteral("UpdateUIMode"); }
  bool ApplicationVisible() override { return visible; }
  bool ApplicationActive() override { return active; }
  void OpenPreferences() override { calls << QStringLiteral("OpenPreferences"); }
  void ToggleFullScreen() override { calls << QStringLiteral("ToggleFullScreen"); }
  void Quit() override { calls << QStringLiteral("Quit"); }
  void UpdateDockIcon() override { calls << QStringLiteral("UpdateDockIcon"); }

 private:
  AppShell* previous_;
};
