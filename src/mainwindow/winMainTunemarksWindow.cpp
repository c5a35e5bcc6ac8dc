/*
 * Supplies the tunemarks pane with its window, its two menu buttons and a record of the song on
 * display, built afresh from the now-playing state at each request.
 */
#include "mainwindow/winMainTunemarksWindow.h"

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMainBase.h"
#include "mainwindow/winMainParts.h"

namespace {

// The record of the song on display, taken in one pass.
TrackInfo SongShownBy(const NowPlaying& nowPlaying) {
  const NowPlaying::State& state = nowPlaying.state();
  TrackInfo song;
  song.Title = state.que.title;
  song.Artist = state.que.artist;
  song.Album = state.que.album;
  song.AmazonURL = nowPlaying.GetAmazonURL();
  song.iTunesURL = state.que.iTunesURL;
  song.StreamURL = nowPlaying.GetStreamURL();
  song.TrackID = state.sCurrentTrackID;
  song.PlaylistID = state.sCurrentPlaylistID;
  song.TrackIndex = state.sCurrentTrackIndex;
  // Only track kind 1, a stream, passes true; kinds 0, 2 and 3 pass false.
  song.FromStream(state.iTrackKind == 1);
  return song;
}

}  // namespace

TunemarksControls winMainTunemarksWindow::ControlsOf(winMainBase& w) { return {w.cTunemarkMenu(), w.cRecentMenu()}; }

QWidget& winMainTunemarksWindow::Widget() { return w; }

TrackInfo winMainTunemarksWindow::SongOnDisplay() { return SongShownBy(*parts.nowPlaying); }

bool winMainTunemarksWindow::PlayingASong() {
  // The advertisement check runs only while something is playing; a paused song and a playing
  // advertisement both give false.
  return parts.nowPlaying->state().isPlaying && !parts.nowPlaying->CurrentTrackIsAd();
}

bool winMainTunemarksWindow::DisplayingNoTrack() { return parts.nowPlaying->DisplayingNoTrack(); }

bool winMainTunemarksWindow::Active() { return w.Active(); }
