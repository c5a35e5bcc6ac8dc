#pragma once
#include <QString>

class winMain;

// The main window the browser lives in. The browser's row actions and keys reach the window's parts
// through it: its browser pane (search delay, row loader, delayed reload, the panel), its player bar
// (bezels, the player's keys) and its now-playing side (busy state, status poll, what plays).
namespace Browser {

// The main window, or null when there is none (before it is built, after it is gone, or the browser
// tested on its own): the browser then acts as with its panel closed and nothing known to play.
// Asking winMain::Instance() instead would build a window.
winMain* MainWindow();

// What the main window knows of the track that plays; empty without a window.
QString CurrentPlaylistID();
QString CurrentTrackID();
QString CurrentTrackIndex();

}  // namespace Browser
