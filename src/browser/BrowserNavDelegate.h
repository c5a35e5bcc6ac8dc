#pragma once
#include "controls/PathNavigatorDelegate.h"

// What the browser answers for its navigation bar: the idle timer and the locate command of the
// main window it lives in (nothing without a window), the view of the current level, and whether
// the playing playlist is on the kiosk black list. The browser pane hands one to the window's bar.
class BrowserNavDelegate : public PathNavigatorDelegate {
 public:
  void ResetBrowserIdleTimer() override;
  void LocateCurrentSong() override;
  void SetGridView(bool grid) override;
  QString CurrentView() override;
  bool CurrentPlaylistBanned() override;
};
