/*
 * Gives the transitions what they need from the frame, now-playing part, player bar and browser
 * pane. Calls go through the shared record, whose pointers must be set first. Drawing the display
 * is the one request that involves two parts; the others each go to one.
 */
#include "mainwindow/winMainTransitionsPeers.h"

#include "browser/BrowserPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMainParts.h"

int winMainTransitionsPeers::ViewWidth() const { return parts.frame->ViewWidth(); }

int winMainTransitionsPeers::ViewHeight() const { return parts.frame->ViewHeight(); }

void winMainTransitionsPeers::AlignControls() { parts.frame->AlignControls(); }

void winMainTransitionsPeers::HandOverPendingTrack() { parts.nowPlaying->HandOverPendingTrack(); }

void winMainTransitionsPeers::CheckArtQuality() { parts.nowPlaying->CheckArtQuality(); }

void winMainTransitionsPeers::ShowDisplay() { parts.nowPlaying->ShowDisplay(); }

void winMainTransitionsPeers::SwapDisplaySides() { parts.nowPlaying->SwapDisplayTextAlign(); }

void winMainTransitionsPeers::SpeakTrackSoon() { parts.nowPlaying->SpeakTrackSoon(); }

void winMainTransitionsPeers::DrawDisplayOnto(Graphics& face, int viewTop, int multiple) {
  // Both parts paint onto the same face, the rating second, so it lies on top wherever the two
  // overlap. Only the rating needs viewTop and multiple.
  parts.nowPlaying->DrawDisplayOnto(face);
  parts.playerBar->DrawRatingOnto(face, viewTop, multiple);
}

void winMainTransitionsPeers::NoteFirstAnimation() { parts.browserPane->NoteFirstAnimation(); }

bool winMainTransitionsPeers::BrowserIsScrolling() const { return parts.browserPane->ListIsScrolling(); }

void winMainTransitionsPeers::HoldBrowserDrawing() { parts.browserPane->HoldListDrawing(); }

void winMainTransitionsPeers::ReleaseBrowserDrawing() { parts.browserPane->ReleaseListDrawing(); }
