#pragma once
#include <QString>
#include <memory>

#include "remote/RemoteKeyTarget.h"
#include "remote/RemoteWindow.h"

// The main window's part of the web remote: the keys of the remote page act on this window's
// browser, on-screen keyboard and player keys, which the window hands over as it builds the part.
// It is the keys' target while the window exists.
class RemotePane : public RemoteKeyTarget {
 public:
  explicit RemotePane(std::unique_ptr<RemoteWindow> window);
  ~RemotePane() override;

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
  std::unique_ptr<RemoteWindow> w;
};
