#pragma once
#include <QString>

#include "remote/RemoteKeyTarget.h"

class winMain;

// The main window's part of the web remote: the keys of the remote page act on this window's
// browser, on-screen keyboard and player keys. It is the key repeat's target while the window
// exists.
class RemotePane : public RemoteKeyTarget {
 public:
  explicit RemotePane(winMain& window);
  ~RemotePane() override;

  // One action of the remote page ("left_start", "play_end" ...).
  void handleWebRemoteAction(const QString& action);

  bool BrowserVisible() override;
  bool FocusOnKeyboard() override;
  bool BrowserKey(const QString& key, bool feedback) override;
  bool PlayerKey(const QString& key) override;
  bool PlayerKeysLocked() override;
  void KeyboardMove(const QString& direction) override;
  void KeyboardClick() override;
  void ToggleBrowser(bool animate) override;
  void UserActivity() override;

 private:
  winMain& w;
};
