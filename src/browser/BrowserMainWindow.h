#pragma once
#include <QString>

// What the main window the browser lives in knows of the track that plays. Without a window (before
// it is built, after it is gone, or the browser tested on its own) nothing is known to play.
namespace Browser {

// Empty without a window.
QString CurrentPlaylistID();
QString CurrentTrackID();
QString CurrentTrackIndex();

}  // namespace Browser
