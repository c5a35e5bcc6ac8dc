#include "browser/BrowserMainWindow.h"

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

namespace Browser {

QString CurrentPlaylistID() {
  const winMain* window = winMain::Instance();
  return window ? window->nowPlaying().state().sCurrentPlaylistID : QString();
}

QString CurrentTrackID() {
  const winMain* window = winMain::Instance();
  return window ? window->nowPlaying().state().sCurrentTrackID : QString();
}

QString CurrentTrackIndex() {
  const winMain* window = winMain::Instance();
  return window ? window->nowPlaying().state().sCurrentTrackIndex : QString();
}

}  // namespace Browser
