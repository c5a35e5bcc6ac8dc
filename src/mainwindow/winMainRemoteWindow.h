#pragma once
#include "remote/RemoteWindow.h"

class winMainBase;
struct winMainParts;

// The main window's answer to its web remote part: its browser panel, on-screen keyboard, frame
// and player bar.
class winMainRemoteWindow : public RemoteWindow {
 public:
  winMainRemoteWindow(winMainBase& window, const winMainParts& parts) : w(window), parts(parts) {}

  bool BrowserPanelVisible() override;
  bool FocusOnKeyboard() override;
  void KeyboardMove(const QString& direction) override;
  void KeyboardClick() override;
  void ToggleBrowser(bool animate) override;
  bool PlayerKey(const QString& key) override;

 private:
  winMainBase& w;
  const winMainParts& parts;
};
