#include "mainwindow/winMainTransitionsPeers.h"

#include "browser/BrowserPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMainParts.h"

const FrameState& winMainTransitionsPeers::Layout() const { return parts.frame->state(); }

int winMainTransitionsPeers::ViewWidth() const { return parts.frame->ViewWidth(); }

int winMainTransitionsPeers::ViewHeight() const { return parts.frame->ViewHeight(); }

void winMainTransitionsPeers::AlignControls() { parts.frame->AlignControls(); }

void winMainTransitionsPeers::InitFastResize(const QString& name) { parts.frame->InitFastResize(name); }

void winMainTransitionsPeers::HandOverPendingTrack() { parts.nowPlaying->HandOverPendingTrack(); }

void winMainTransitionsPeers::CheckArtQuality() { parts.nowPlaying->CheckArtQuality(); }

void winMainTransitionsPeers::NoteFirstAnimation() { parts.browserPane->NoteFirstAnimation(); }
