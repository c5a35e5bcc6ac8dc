#pragma once
#include "tunemarks/TunemarksControls.h"
#include "tunemarks/TunemarksWindow.h"

class winMainBase;
struct winMainParts;

// The main window's answer to its tunemarks pane, and through it to the tunemarks and links: the
// window itself and the song its now-playing part shows.
class winMainTunemarksWindow : public TunemarksWindow {
 public:
  winMainTunemarksWindow(winMainBase& window, const winMainParts& parts) : w(window), parts(parts) {}

  // The pane's own buttons, of the window's construction.
  static TunemarksControls ControlsOf(winMainBase& window);

  QWidget& Widget() override;
  TrackInfo SongOnDisplay() override;
  bool PlayingASong() override;
  bool DisplayingNoTrack() override;
  bool Active() override;

 private:
  winMainBase& w;
  const winMainParts& parts;
};
