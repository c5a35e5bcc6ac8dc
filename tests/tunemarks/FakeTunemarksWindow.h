#pragma once
#include <QWidget>

#include "core/TrackInfo.h"
#include "tunemarks/TunemarksWindow.h"

// A window around a tunemarks pane that is no main window: a plain widget for the menus' and the
// questions' parent, and the song on display as the test sets it. The pane's tests, and those of
// the tunemarks and links that reach the window through it, stand on it without building the main
// window.
class FakeTunemarksWindow : public TunemarksWindow {
 public:
  explicit FakeTunemarksWindow(QWidget& widget) : widget_(widget) {}

  // What the window's now-playing part answers.
  TrackInfo song;
  bool playing = false;
  bool active = false;

  QWidget& Widget() override { return widget_; }
  TrackInfo SongOnDisplay() override { return song; }
  bool PlayingASong() override { return playing; }
  bool DisplayingNoTrack() override { return song.TrackID.isEmpty() || song.TrackID == QLatin1String("0"); }
  bool Active() override { return active; }

 private:
  QWidget& widget_;
};
