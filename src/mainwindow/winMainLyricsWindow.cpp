/*
 * Answers the lyrics pane from the now-playing part, the frame and two of the window's controls,
 * the position display and the info button. Track texts are read from the now-playing state, and
 * fields the pane fetches or sets go back to the same part.
 */
#include "mainwindow/winMainLyricsWindow.h"

#include "controls/PlayerPosition.h"
#include "controls/cImageButton.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMainBase.h"
#include "mainwindow/winMainParts.h"

QWidget& winMainLyricsWindow::Widget() { return w; }

void winMainLyricsWindow::InfoButtonChanged() { w.cInfoButton()->ReDraw(); }

// Position and duration are read together from the player control, so they describe what the bar
// holds at this moment.
LyricsWindow::PlayedSoFar winMainLyricsWindow::Position() { return {w.cPlayer()->Position, w.cPlayer()->Duration}; }

LyricsWindow::ShownTrack winMainLyricsWindow::Track() {
  // Kind and id belong to the current track, while title, lyrics, description and other text come
  // from the pending track in que.
  const NowPlayingState& track = parts.nowPlaying->state();
  return {track.iTrackKind, track.sCurrentTrackID, track.que.title,
          track.que.lyrics, track.que.description, track.que.other};
}

bool winMainLyricsWindow::DisplayingNoTrack() { return parts.nowPlaying->DisplayingNoTrack(); }

void winMainLyricsWindow::FetchLongField(const QString& trackId, const QString& type) {
  parts.nowPlaying->FetchLongField(trackId, type);  // runs on by itself
}

void winMainLyricsWindow::SetLongField(const QString& type, const QVariant& value) {
  parts.nowPlaying->SetLongField(type, value);
}

void winMainLyricsWindow::UpdatePlayerPositionTimer() { parts.nowPlaying->UpdatePlayerPositionTimer(); }

void winMainLyricsWindow::BeginMouseDrag(Canvas* control) {
  Frame* frame = parts.frame;
  // The frame calls this for the lyrics resize step. It captures the frame rather than this
  // object, so only the frame has to outlast the drag.
  frame->BeginMouseDrag(control, [frame] { frame->MouseDrag_ResizeLyrics(); });
}

bool winMainLyricsWindow::AnimateInfoToggle(bool shown) { return parts.frame->DoToggleAnim(std::nullopt, shown); }

void winMainLyricsWindow::AlignControls() { parts.frame->AlignControls(); }
