/*
 * Passes the player bar's questions and requests on to the now-playing part, frame, browser pane
 * and lyrics pane, so the bar needs to know none of them. Each call looks up its target in the
 * shared `parts` record when it is made, and answers go straight back to the bar. Nothing is
 * stored or queued here. The pointers are used without a null check, so the record must be
 * complete before the bar makes its first call.
 */
#include "mainwindow/winMainPlayerBarPeers.h"

#include <QSize>
#include <utility>

#include "browser/BrowserPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMainParts.h"

// Hands the bar a reference, not a copy made here, so a value that must outlast a track change has
// to be copied by the caller.
const NowPlayingState& winMainPlayerBarPeers::Track() const { return parts.nowPlaying->state(); }

bool winMainPlayerBarPeers::IsRadioParadise() const { return parts.nowPlaying->isRadioParadise(); }

bool winMainPlayerBarPeers::DisplayingNoTrack() const { return parts.nowPlaying->DisplayingNoTrack(); }

QString winMainPlayerBarPeers::StreamURL() const { return parts.nowPlaying->GetStreamURL(); }

void winMainPlayerBarPeers::UpdatePlayerPosition(bool force, bool fromDrag) {
  // Both arguments are bool, so swapping them would still compile; keep force first and fromDrag
  // second.
  parts.nowPlaying->UpdatePlayerPosition(force, fromDrag);
}

void winMainPlayerBarPeers::UpdatePlayerPositionTimer() { parts.nowPlaying->UpdatePlayerPositionTimer(); }

void winMainPlayerBarPeers::NoteSeek(qint64 ticks) { parts.nowPlaying->NoteSeek(ticks); }

void winMainPlayerBarPeers::SetPositionBase(qint64 ticks) { parts.nowPlaying->SetPositionBase(ticks); }

void winMainPlayerBarPeers::SetTrackCount(const QString& text) { parts.nowPlaying->SetTrackCount(text); }

void winMainPlayerBarPeers::ShowTrackAgain() { parts.nowPlaying->ShowTrackAgain(); }

void winMainPlayerBarPeers::PollStatusSoon() { parts.nowPlaying->PollStatusSoon(); }

void winMainPlayerBarPeers::ExportArtwork() { parts.nowPlaying->ExportArtwork(); }

// Joins two separate frame queries into one size, width first: a view 800 wide and 600 high gives
// QSize(800, 600).
QSize winMainPlayerBarPeers::ViewSize() const { return {parts.frame->ViewWidth(), parts.frame->ViewHeight()}; }

int winMainPlayerBarPeers::BrowserOrientation() const { return parts.frame->BrowserOrientation(); }

void winMainPlayerBarPeers::SetWindowRect(QWidget* control, const QRect& rect) {
  parts.frame->SetWindowRect(control, rect);
}

void winMainPlayerBarPeers::RenderRect(int x, int y, int width, int height) {
  parts.frame->RenderRect(x, y, width, height);
}

void winMainPlayerBarPeers::BeginMouseDrag(QWidget* control, std::function<void()> step) {
  // The step is owned by this call, so moving it hands its captures over without copying them; it
  // must not be used after this line.
  parts.frame->BeginMouseDrag(control, std::move(step));
}

void winMainPlayerBarPeers::FitViewTo(int foot) { parts.frame->FitViewTo(foot); }

void winMainPlayerBarPeers::ToggleBrowser(bool animated) { parts.frame->ToggleBrowser(animated); }

void winMainPlayerBarPeers::SetScreen(qint64 screen) { parts.frame->SetScreen(screen); }

void winMainPlayerBarPeers::DoMouseMoveUpdate() { parts.frame->DoMouseMoveUpdate(); }

void winMainPlayerBarPeers::ResetBrowserIdleTimer() { parts.browserPane->ResetBrowserIdleTimer(); }

void winMainPlayerBarPeers::LocateCurrentSong(bool openBrowser) { parts.browserPane->LocateCurrentSong(openBrowser); }

// The bar's info button and menu item, and the "i" key, open the pane on the track's own fields.
void winMainPlayerBarPeers::ToggleInfo() { parts.lyricsPane->ToggleInfo(QString(), false, true); }

void winMainPlayerBarPeers::UpdateLyricsScrollIfNeeded() { parts.lyricsPane->UpdateLyricsScrollIfNeeded(); }

bool winMainPlayerBarPeers::PointIsOnArtwork(const QPoint& windowPoint) const {
  return parts.nowPlaying->PointIsOnArtwork(windowPoint);
}

void winMainPlayerBarPeers::StopPositionTicks() { parts.nowPlaying->StopPositionTicks(); }

bool winMainPlayerBarPeers::BrowserListHasFocus() const { return parts.browserPane->ListHasFocus(); }

// The Qt focus reason makes this count as a move by the Tab key, not as a click or a plain focus
// change.
void winMainPlayerBarPeers::FocusBrowserList() { parts.browserPane->FocusList(Qt::TabFocusReason); }
