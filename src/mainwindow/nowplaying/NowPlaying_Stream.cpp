// The current stream song's web page.
#include "mainwindow/nowplaying/NowPlaying.h"

// The stream's song pages are not known yet, so there is nothing to open or copy.
void NowPlaying::SearchStream(bool toClipboard) {}
