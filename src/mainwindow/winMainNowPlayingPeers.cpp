/*
 * Passes the now-playing part's questions and requests on to the player bar, frame, browser pane
 * and lyrics pane. Each call goes straight through the shared `parts` record and keeps no state
 * here. The pointers are read at the moment of the call and not checked for null, so the record
 * must be filled before the first call.
 */
#include "mainwindow/winMainNowPlayingPeers.h"

#include "browser/BrowserPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/winMainParts.h"

void winMainNowPlayingPeers::UpdatePlayPauseIcon(bool redraw) { parts.playerBar->UpdatePlayPauseIcon(redraw); }

bool winMainNowPlayingPeers::MessageOverlayShown() const { return parts.frame->MessageOverlayShown(); }

PositionBarView winMainNowPlayingPeers::PositionBar() const { return parts.playerBar->PositionBar(); }

double winMainNowPlayingPeers::ProgressShown() const { return parts.playerBar->ProgressShown(); }

void winMainNowPlayingPeers::ShowProgressSoon() { parts.playerBar->ShowProgressSoon(); }

// The now-playing part ends its own track view's fast drawing itself.
void winMainNowPlayingPeers::EndFastResize() {
  // Each of the three is switched off by its own call, so one left out here would stay in
  // fast-resize mode.
  parts.browserPane->SetFastResize(false);
  parts.lyricsPane->SetFastResize(false);
  parts.playerBar->SetFastResize(false);
}

void winMainNowPlayingPeers::RetryRowsThePlayerLeft() { parts.browserPane->RetryRowsThePlayerLeft(); }

bool winMainNowPlayingPeers::BrowserIsDrawing() const { return parts.browserPane->ListIsDrawing(); }

void winMainNowPlayingPeers::ClearLyrics() { parts.lyricsPane->ClearLyrics(); }

void winMainNowPlayingPeers::LoadExtendedInfoFromQue() { parts.lyricsPane->LoadExtendedInfoFromQue(); }

void winMainNowPlayingPeers::UpdateLyricsScrollIfNeeded() { parts.lyricsPane->UpdateLyricsScrollIfNeeded(); }
