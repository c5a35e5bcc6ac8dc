#include "mainwindow/winMainLyricsWindow.h"

#include "controls/PlayerPosition.h"
#include "controls/cImageButton.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/LongFieldFetch.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

LyricsControls winMainLyricsWindow::ControlsOf(winMain& w) { return {w.cLyrics()}; }

QWidget& winMainLyricsWindow::Widget() { return w; }

void winMainLyricsWindow::InfoButtonChanged() { w.cInfoButton()->ReDraw(); }

LyricsWindow::PlayedSoFar winMainLyricsWindow::Position() { return {w.cPlayer()->Position, w.cPlayer()->Duration}; }

LyricsWindow::ShownTrack winMainLyricsWindow::Track() {
  const NowPlayingState& track = w.nowPlaying().state();
  return {track.iTrackKind, track.sCurrentTrackID, track.que.title,
          track.que.lyrics, track.que.description, track.que.other};
}

bool winMainLyricsWindow::DisplayingNoTrack() { return w.nowPlaying().DisplayingNoTrack(); }

void winMainLyricsWindow::FetchLongField(const QString& trackId, const QString& type) {
  LongFieldFetch::Fetch(w, trackId, type);  // runs on by itself
}

void winMainLyricsWindow::SetLongField(const QString& type, const QVariant& value) {
  w.nowPlaying().SetLongField(type, value);
}

void winMainLyricsWindow::UpdatePlayerPositionTimer() { w.nowPlaying().UpdatePlayerPositionTimer(); }

void winMainLyricsWindow::BeginMouseDrag(Canvas* control) { w.frame().BeginMouseDrag(control); }

bool winMainLyricsWindow::AnimateInfoToggle(bool shown) { return w.frame().DoToggleAnim(std::nullopt, shown); }

void winMainLyricsWindow::AlignControls() { w.frame().AlignControls(); }
