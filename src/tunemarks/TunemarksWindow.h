#pragma once
#include "core/TrackInfo.h"

class QWidget;

// What the tunemarks pane, and the tunemarks and links through it, ask of the window that builds the
// pane: the window itself (the menus' parent, whose screen they open on, and the parent of their
// questions) and what its now-playing part answers. The window hands its answer at construction; the
// pane never reaches the window otherwise. The pane's own buttons are its own (TunemarksControls).
class TunemarksWindow {
 public:
  virtual ~TunemarksWindow() = default;

  virtual QWidget& Widget() = 0;
  // The song on display, taken in one pass.
  virtual TrackInfo SongOnDisplay() = 0;
  // A song plays (not a station's break between songs).
  virtual bool PlayingASong() = 0;
  virtual bool DisplayingNoTrack() = 0;
  // The window is the active one.
  virtual bool Active() = 0;
};
