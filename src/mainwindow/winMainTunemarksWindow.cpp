#include "mainwindow/winMainTunemarksWindow.h"

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

namespace {

// The record of the song on display, taken in one pass.
TrackInfo SongOnDisplay(const NowPlaying& nowPlaying) {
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
  song.FromStream(state.iTrackKind == 1);
  return song;
}

}  // namespace

TunemarksPane::Window TunemarksWindowFor(winMain& w) {
  return {w,
          [&w] { return w.cTunemarkMenu()->isVisibleTo(&w); },
          [&w] { return w.cRecentMenu()->isVisibleTo(&w); },
          [&w] { return SongOnDisplay(w.nowPlaying()); },
          [&w] { return w.nowPlaying().state().isPlaying && !w.nowPlaying().CurrentTrackIsAd(); },
          [&w] { return w.nowPlaying().DisplayingNoTrack(); },
          [&w] { return w.Active(); }};
}
