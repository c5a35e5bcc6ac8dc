#include "browser/BrowserMainWindow.h"

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

namespace Browser {

winMain* MainWindow() { return winMain::HasInstance() ? winMain::Instance() : nullptr; }

QString CurrentPlaylistID() {
  const winMain* window = MainWindow();
  return window ? window->nowPlaying().state().sCurrentPlaylistID : QString();
}

QString CurrentTrackID() {
  const winMain* window = MainWindow();
  return window ? window->nowPlaying().state().sCurrentTrackID : QString();
}

QString CurrentTrackIndex() {
  const winMain* window = MainWindow();
  return window ? window->nowPlaying().state().sCurrentTrackIndex : QString();
}

}  // namespace Browser
