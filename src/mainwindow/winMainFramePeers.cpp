/*
 * Carries the frame's requests to the now-playing part, the player bar, the browser pane and the
 * lyrics pane. Many calls go to a single part, while a new colour scheme, a fast resize, the
 * auto-hide and the pane scale are spread over several, and the choice of who takes part is made
 * here. The class keeps no state of its own, and each part used must be set in parts before the
 * call.
 */
#include "mainwindow/winMainFramePeers.h"

#include "browser/BrowserPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMainParts.h"

// Pictures cached under the old scheme would otherwise still be drawn in its colours, so the
// now-playing part and both panes drop theirs, while the player bar handles the change itself.
void winMainFramePeers::ColorSchemeChanged() {
  parts.nowPlaying->ClearDisplayCache();
  parts.playerBar->ColorSchemeChanged();
  parts.browserPane->ClearPictureCaches();
  parts.lyricsPane->ClearPictureCache();
}

// The name selects who joins the fast resize, and the player bar always does. "list" adds the
// browser pane, "trackView" adds the now-playing part, and an empty name adds both and the lyrics
// pane as well. A name that matches neither reaches the player bar alone. The mode is only
// switched on here.
void winMainFramePeers::BeginFastResize(const QString& name) {
  parts.playerBar->SetFastResize(true);
  if (name.isEmpty() || name == QLatin1String("list")) parts.browserPane->SetFastResize(true);
  if (name.isEmpty() || name == QLatin1String("trackView")) parts.nowPlaying->SetFastResize(true);
  if (name.isEmpty()) parts.lyricsPane->SetFastResize(true);
}

// Unlike BeginFastResize() with an empty name, this leaves the player bar and the now-playing part
// in their present mode.
void winMainFramePeers::BeginPanesFastResize() {
  parts.browserPane->SetFastResize(true);
  parts.lyricsPane->SetFastResize(true);
}

void winMainFramePeers::AutoHideItemsShown(bool shown) {
  parts.nowPlaying->AutoHideItemsShown(shown);
  // The bar is not told the new value; it works out the rating's visibility itself, so it is asked
  // after the now-playing part has taken the change.
  parts.playerBar->UpdateRatingShown();
  // The lyrics header is only hidden from here. Showing the items again does not bring it back
  // through this call.
  if (!shown) parts.lyricsPane->HideHeader();
}

// Both panes get the same multiplier, so their scales stay in step.
void winMainFramePeers::SetPanesScale(double multiplier) {
  parts.browserPane->SetScaleMultiplier(multiplier);
  parts.lyricsPane->SetScaleMultiplier(multiplier);
}

qint64 winMainFramePeers::TrackKind() const { return parts.nowPlaying->state().iTrackKind; }

void winMainFramePeers::CheckArtQuality() { parts.nowPlaying->CheckArtQuality(); }

void winMainFramePeers::CheckArtQualityNow() { parts.nowPlaying->CheckArtQualityNow(); }

void winMainFramePeers::SetDisplayFont(const QString& font) { parts.nowPlaying->SetDisplayFont(font); }

void winMainFramePeers::PollStatusNow() { parts.nowPlaying->PollStatusNow(); }

// The result is the player bar's own answer and goes back to the frame unchanged.
bool winMainFramePeers::HandleKeyDown(const QString& key) { return parts.playerBar->HandleKeyDown(key); }

void winMainFramePeers::UpdatePlayer(bool redraw) { parts.playerBar->UpdatePlayer(redraw); }

void winMainFramePeers::UpdatePlayer_CheckImages(bool redraw) { parts.playerBar->UpdatePlayer_CheckImages(redraw); }

bool winMainFramePeers::BarEnabled() const { return parts.playerBar->BarEnabled(); }

void winMainFramePeers::UpdateRatingShown() { parts.playerBar->UpdateRatingShown(); }

bool winMainFramePeers::VolumeMenuOpen() const { return parts.playerBar->VolumeMenuOpen(); }

void winMainFramePeers::HideVolumeMenu() { parts.playerBar->HideVolumeMenu(); }

void winMainFramePeers::RedrawBrowserButton() { parts.playerBar->RedrawBrowserButton(); }

void winMainFramePeers::HandControlsToBrowser() { parts.browserPane->HandControlsToBrowser(); }

void winMainFramePeers::ResetBrowserIdleTimer() { parts.browserPane->ResetBrowserIdleTimer(); }

void winMainFramePeers::ClearSearch() { parts.browserPane->ClearSearch(); }

bool winMainFramePeers::BrowserDidOpen() const { return parts.browserPane->BrowserDidOpen(); }

bool winMainFramePeers::KeepsVirtualKeyboard() const { return parts.browserPane->KeepsVirtualKeyboard(); }

void winMainFramePeers::ShowLyricsLoading() { parts.lyricsPane->ShowLoading(); }

int winMainFramePeers::DisplayTextAlign() const { return parts.nowPlaying->DisplayTextAlign(); }

void winMainFramePeers::FitMessageHeight() { parts.playerBar->FitMessageHeight(); }

void winMainFramePeers::ShowVirtualKeyboard() { parts.browserPane->ShowVirtualKeyboard(); }

void winMainFramePeers::SetBrowserBorderLeft(bool border) { parts.browserPane->SetBorderLeft(border); }

void winMainFramePeers::ArmBrowserFirstOpening() { parts.browserPane->ArmFirstOpening(); }

void winMainFramePeers::StopBrowserFirstOpening() { parts.browserPane->StopFirstOpening(); }

void winMainFramePeers::LeaveSearchOnClose() { parts.browserPane->LeaveSearchOnClose(); }

void winMainFramePeers::SetLyricsInsets(int navHeight, bool borderLeft, bool borderBottom, int footerSpace) {
  parts.lyricsPane->SetInsets(navHeight, borderLeft, borderBottom, footerSpace);
}
