#include "mainwindow/winMainFramePeers.h"

#include "browser/BrowserPane.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMainParts.h"

qint64 winMainFramePeers::TrackKind() const { return parts.nowPlaying->state().iTrackKind; }

void winMainFramePeers::CheckArtQuality() { parts.nowPlaying->CheckArtQuality(); }

void winMainFramePeers::CheckArtQualityNow() { parts.nowPlaying->CheckArtQualityNow(); }

void winMainFramePeers::SearchStream(bool toClipboard) { parts.nowPlaying->SearchStream(toClipboard); }

bool winMainFramePeers::HandleKeyDown(const QString& key) { return parts.playerBar->HandleKeyDown(key); }

void winMainFramePeers::UpdatePlayer(bool redraw) { parts.playerBar->UpdatePlayer(redraw); }

void winMainFramePeers::UpdatePlayer_CheckImages(bool redraw) { parts.playerBar->UpdatePlayer_CheckImages(redraw); }

bool winMainFramePeers::RatingVisible() { return parts.playerBar->RatingVisible(); }

void winMainFramePeers::HideVolumeMenu() { parts.playerBar->HideVolumeMenu(); }

void winMainFramePeers::ClearBackdrop() { parts.playerBar->ClearBackdrop(); }

void winMainFramePeers::MouseDrag_PlayerPosition() { parts.playerBar->MouseDrag_PlayerPosition(); }

void winMainFramePeers::MouseDrag_Rating() { parts.playerBar->MouseDrag_Rating(); }

void winMainFramePeers::HandControlsToBrowser() { parts.browserPane->HandControlsToBrowser(); }

void winMainFramePeers::ResetBrowserIdleTimer() { parts.browserPane->ResetBrowserIdleTimer(); }

void winMainFramePeers::ClearSearch() { parts.browserPane->ClearSearch(); }

bool winMainFramePeers::BrowserDidOpen() const { return parts.browserPane->BrowserDidOpen(); }

bool winMainFramePeers::KeepsVirtualKeyboard() const { return parts.browserPane->KeepsVirtualKeyboard(); }
