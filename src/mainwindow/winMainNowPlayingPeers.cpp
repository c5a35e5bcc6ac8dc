#include "mainwindow/winMainNowPlayingPeers.h"

#include "browser/BrowserPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMainParts.h"

bool winMainNowPlayingPeers::IsDoingAnimation() const { return parts.transitions->isDoingAnimation(); }

qint64 winMainNowPlayingPeers::TransitionOverride() const { return parts.transitions->state().iTransitionOverride; }

void winMainNowPlayingPeers::SetTransitionOverride(qint64 transition) {
  parts.transitions->SetTransitionOverride(transition);
}

void winMainNowPlayingPeers::SetSpeakOnFlip(bool speak) { parts.transitions->SetSpeakOnFlip(speak); }

void winMainNowPlayingPeers::StartAnimation_WithPreload() { parts.transitions->StartAnimation_WithPreload(); }

qint64 winMainNowPlayingPeers::BezelKind() const { return parts.playerBar->state().iBezelKind; }

qint64 winMainNowPlayingPeers::BezelKindPrevious() const { return parts.playerBar->state().iBezelKindPrevious; }

void winMainNowPlayingPeers::ShowBezel(qint64 kind) { parts.playerBar->ShowBezel(kind, -1); }

void winMainNowPlayingPeers::UpdatePlayPauseIcon(bool redraw) { parts.playerBar->UpdatePlayPauseIcon(redraw); }

void winMainNowPlayingPeers::UpdatePlaylistInfo() { parts.playerBar->UpdatePlaylistInfo(); }

void winMainNowPlayingPeers::UpdatePlayer_CheckImages(bool redraw) {
  parts.playerBar->UpdatePlayer_CheckImages(redraw);
}

void winMainNowPlayingPeers::UpdateRatingMenuToControl() { parts.playerBar->UpdateRatingMenuToControl(); }

void winMainNowPlayingPeers::ToggleMessageOverlay() { parts.playerBar->ToggleMessageOverlay(); }

void winMainNowPlayingPeers::InitFastResize(const QString& name) { parts.frame->InitFastResize(name); }

void winMainNowPlayingPeers::RetryRowsThePlayerLeft() { parts.browserPane->RetryRowsThePlayerLeft(); }

void winMainNowPlayingPeers::LoadExtendedInfoFromQue() { parts.lyricsPane->LoadExtendedInfoFromQue(); }

void winMainNowPlayingPeers::UpdateLyricsScrollIfNeeded() { parts.lyricsPane->UpdateLyricsScrollIfNeeded(); }
