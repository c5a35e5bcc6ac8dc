#pragma once
#include <QString>

class BrowserPane;

// The main window's browser pane, through which the browser reaches the window it lives in, and
// what that window knows of the track that plays. Without a window (before it is built, after it
// is gone, or the browser tested on its own) there is no pane and nothing is known to play.
namespace Browser {

// The pane of the window there is, or null; the pane hands itself as it is built and takes itself
// back as it goes.
BrowserPane* Pane();
void SetPane(BrowserPane* pane);

// The window's bezel of that kind (a track added, a duplicate …); none without a window.
void ShowBezel(int kind);

// Empty without a window.
QString CurrentPlaylistID();
QString CurrentTrackID();
QString CurrentTrackIndex();

}  // namespace Browser
