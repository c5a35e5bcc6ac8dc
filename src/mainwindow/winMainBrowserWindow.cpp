/*
 * Answers the browser pane's questions and requests by passing them to the part that knows: the
 * frame for layout and dragging, the transitions for running animations, the now-playing part for
 * the track and the player bar for bezels and keys. Nothing is cached, so the pane gets the
 * current state with each call. The parts are looked up at the time of the call and must exist by
 * then.
 */
#include "mainwindow/winMainBrowserWindow.h"

#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/iTunesControls.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMainBase.h"
#include "mainwindow/winMainParts.h"
#include "platform/ControlDesign.h"

namespace {
// The bezel kind that shows a picture handed by the browser's list.
constexpr qint64 kListPictureBezel = 12;
}  // namespace

QWidget& winMainBrowserWindow::Widget() { return w; }

void winMainBrowserWindow::PlaceInWindow(QWidget* control, const QRect& windowRect) {
  ControlDesign::PlaceInWindowCoordinates(control, w.Content(), windowRect);
}

void winMainBrowserWindow::ToggleBrowser(bool animated) { parts.frame->ToggleBrowser(animated); }

void winMainBrowserWindow::AlignBrowserControls() { parts.frame->AlignBrowserControls(); }

// The frame runs the drag and calls the given function for its resize step. The lambda captures
// the frame pointer and not this object, so the frame must live as long as the drag.
void winMainBrowserWindow::BeginMouseDrag(Canvas* control) {
  Frame* frame = parts.frame;
  frame->BeginMouseDrag(control, [frame] { frame->MouseDrag_BrowserResize(); });
}

bool winMainBrowserWindow::IsDoingAnimation() { return parts.transitions->isDoingAnimation(); }

bool winMainBrowserWindow::IsFlipAnimationInProgress() { return parts.transitions->state().IsFlipAnimationInProgress; }

bool winMainBrowserWindow::IsPlaying() { return parts.nowPlaying->state().isPlaying; }

bool winMainBrowserWindow::PlayerStarting() { return parts.nowPlaying->LaunchedPlayerStarting(); }

// Artwork is waiting as long as the timer that pulls it is armed in whichever mode;
// winMainArtworkWindow::PullArtworkSoon() is one place that arms it.
bool winMainBrowserWindow::ArtworkWaiting() { return w.tmrPullArtworkFromQue()->Mode() != Timer::ModeOff; }

BrowserWindow::ShownTrack winMainBrowserWindow::Track() {
  const NowPlayingState& track = parts.nowPlaying->state();
  // The ids and the index come from the current track, but the album comes from the pending one in
  // que.
  return {track.sCurrentPlaylistID, track.sCurrentTrackID, track.sCurrentTrackIndex, track.que.album};
}

bool winMainBrowserWindow::DisplayingNoTrack() { return parts.nowPlaying->DisplayingNoTrack(); }

void winMainBrowserWindow::SetProgress(double progress) { parts.nowPlaying->SetProgress(progress); }

void winMainBrowserWindow::SetCurrentRadioIcon(const PicturePtr& icon) { parts.nowPlaying->SetCurrentRadioIcon(icon); }

void winMainBrowserWindow::PollStatusSoon() { parts.nowPlaying->PollStatusSoon(); }

void winMainBrowserWindow::ShowBezel(qint64 kind) { parts.playerBar->ShowBezel(kind, -1); }

void winMainBrowserWindow::HideListPictureBezel() {
  // Kind 0 takes the bezel away. The check keeps a bezel of another kind on screen: with kind 12
  // showing it goes, with kind 5 nothing happens.
  if (parts.playerBar->state().iBezelKind == kListPictureBezel) parts.playerBar->ShowBezel(0, -1);
}

// Command with a player key in the list reaches the same keys as the window's.
bool winMainBrowserWindow::PlayerKey(const QString& key) { return iTunesControls::HandleKey(key, *parts.playerBar); }

bool winMainBrowserWindow::ApplicationQuitting() { return winMainBase::ApplicationQuitting(); }
