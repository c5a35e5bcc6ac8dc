#include "mainwindow/winMainBrowserWindow.h"

#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/iTunesControls.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/ControlDesign.h"

namespace {
// The bezel kind that shows a picture handed by the browser's list.
constexpr qint64 kListPictureBezel = 12;
}  // namespace

BrowserControls winMainBrowserWindow::ControlsOf(winMain& w) {
  return {w.cBrowser(),
          w.list(),
          w.nav(),
          w.editSearch(),
          w.vKeyboard(),
          w.thdLoadRows(),
          w.tmrDelayLoadThread(),
          w.tmrSearchDelay(),
          w.tmrSearchlostFocus(),
          w.tmrBrowserTimeout(),
          w.tmrDelayBrowserReload()};
}

QWidget& winMainBrowserWindow::Widget() { return w; }

void winMainBrowserWindow::PlaceInWindow(QWidget* control, const QRect& windowRect) {
  ControlDesign::PlaceInWindowCoordinates(control, w.Content(), windowRect);
}

void winMainBrowserWindow::ToggleBrowser(bool animated) { w.frame().ToggleBrowser(animated); }

void winMainBrowserWindow::AlignBrowserControls() { w.frame().AlignBrowserControls(); }

void winMainBrowserWindow::BeginMouseDrag(Canvas* control) { w.frame().BeginMouseDrag(control); }

bool winMainBrowserWindow::IsDoingAnimation() { return w.transitions().isDoingAnimation(); }

bool winMainBrowserWindow::IsFlipAnimationInProgress() { return w.transitions().state().IsFlipAnimationInProgress; }

bool winMainBrowserWindow::IsPlaying() { return w.nowPlaying().state().isPlaying; }

bool winMainBrowserWindow::PlayerStarting() { return w.nowPlaying().LaunchedPlayerStarting(); }

bool winMainBrowserWindow::ArtworkWaiting() { return w.tmrPullArtworkFromQue()->Mode() != Timer::ModeOff; }

BrowserWindow::ShownTrack winMainBrowserWindow::Track() {
  const NowPlayingState& track = w.nowPlaying().state();
  return {track.sCurrentPlaylistID, track.sCurrentTrackID, track.sCurrentTrackIndex, track.que.album};
}

bool winMainBrowserWindow::DisplayingNoTrack() { return w.nowPlaying().DisplayingNoTrack(); }

void winMainBrowserWindow::SetProgress(double progress) { w.nowPlaying().SetProgress(progress); }

void winMainBrowserWindow::SetCurrentRadioIcon(const PicturePtr& icon) { w.nowPlaying().SetCurrentRadioIcon(icon); }

void winMainBrowserWindow::PollStatusSoon() { w.nowPlaying().PollStatusSoon(); }

void winMainBrowserWindow::ShowBezel(qint64 kind) { w.playerBar().ShowBezel(kind, -1); }

void winMainBrowserWindow::HideListPictureBezel() {
  if (w.playerBar().state().iBezelKind == kListPictureBezel) w.playerBar().ShowBezel(0, -1);
}

// Command with a player key in the list reaches the same keys as the window's.
bool winMainBrowserWindow::PlayerKey(const QString& key) { return iTunesControls::HandleKey(key, w.playerBar()); }

bool winMainBrowserWindow::ApplicationQuitting() { return winMain::ApplicationQuitting(); }
