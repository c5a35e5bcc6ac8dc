#pragma once
#include <QStringList>

#include "remote/RemoteWindow.h"

// A window around the web remote's part that is no main window: a recording of what the part asks
// of the window's browser, on-screen keyboard and player bar, whose answers the test sets. The
// part's tests stand on it without building the main window.
class FakeRemoteWindow : public RemoteWindow {
 public:
  // What the window's other parts answer.
  bool browserShown = false;
  bool focusOnKeyboard = false;
  bool playerKeysTaken = true;
  // What the part asked, in order: "move(up)", "click", "toggle(1)", "player(play)".
  QStringList calls;

  bool BrowserPanelVisible() override { return browserShown; }
  bool FocusOnKeyboard() override { return focusOnKeyboard; }
  void KeyboardMove(const QString& direction) override { calls << QStringLiteral("move(%1)").arg(direction); }
  void KeyboardClick() override { calls << QStringLiteral("click"); }
  void ToggleBrowser(bool animate) override {
    calls << QStringLiteral("toggle(%1)").arg(int(animate));
    browserShown = !browserShown;
  }
  bool PlayerKey(const QString& key) override {
    calls << QStringLiteral("player(%1)").arg(key);
    return playerKeysTaken;
  }
};
