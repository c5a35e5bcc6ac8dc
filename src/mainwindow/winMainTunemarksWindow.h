#pragma once
#include "tunemarks/TunemarksControls.h"
#include "tunemarks/TunemarksWindow.h"

class winMain;

// The main window's answer to its tunemarks pane, and through it to the tunemarks and links: the
// window itself and the song its now-playing part shows.
class winMainTunemarksWindow : public TunemarksWindow {
 public:
  explicit winMainTunemarksWindow(winMain& window) : w(window) {}

  // The pane's own buttons, of the window's construction.
  static TunemarksControls ControlsOf(winMain& window);

  QWidget& Widget() override;
  TrackInfo SongOnDisplay() override;
  bool PlayingASong() override;
  bool DisplayingNoTrack() override;
  bool Active() override;

 private:
  winMain& w;
};
