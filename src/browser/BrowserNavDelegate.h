#pragma once
#include "controls/PathNavigatorDelegate.h"

class BrowserPane;

// What the browser answers for its navigation bar: the idle timer and the locate command of the
// pane it lives in (nothing without a pane), the view of the current level, and whether the
// playing playlist is on the kiosk black list. The browser pane hands its own to the window's bar.
class BrowserNavDelegate : public PathNavigatorDelegate {
 public:
  explicit BrowserNavDelegate(BrowserPane* pane = nullptr) : pane_(pane) {}

  void ResetBrowserIdleTimer() override;
  void LocateCurrentSong() override;
  void SetGridView(bool grid) override;
  QString CurrentView() override;
  bool CurrentPlaylistBanned() override;

 private:
  BrowserPane* pane_;
};
