// The record of the song on display, taken from the main window in one pass.
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

TrackInfo GetTrackInfoForCurrentTrack() {
  // Without a window no song is on display: an empty record.
  const winMain* window = winMain::Instance();
  if (!window) return {};
  const NowPlaying& nowPlaying = window->nowPlaying();
  const NowPlaying::State& state = nowPlaying.state();
  TrackInfo song;
  song.Title = state.queTitle;
  song.Artist = state.queArtist;
  song.Album = state.queAlbum;
  song.AmazonURL = nowPlaying.GetAmazonURL();
  song.iTunesURL = state.queiTunesURL;
  song.StreamURL = nowPlaying.GetStreamURL();
  song.TrackID = state.sCurrentTrackID;
  song.PlaylistID = state.sCurrentPlaylistID;
  song.TrackIndex = state.sCurrentTrackIndex;
  song.FromStream(state.iTrackKind == 1);
  return song;
}

}  // namespace LinkManager
