#pragma once
#include "mainwindow/shared/winMainControlTypes.h"
#include "mainwindow/shared/winMainControls.h"

// The now-playing part's own controls: the track view that shows the track, the status poll, the
// position ticks, the artwork timers and lookup thread, and the announcement timer.
// One member per row of winMainControls.h whose owner is nowPlaying, of the row's name and class. The
// window builds them from its design tables, with the rest of its controls, and hands them to the
// part once, before any of their events can run; they live as long as the window, which outlives
// the part.
struct NowPlayingControls {
#define NOWPLAYING_CONTROL(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, nowPlaying, PartControl<Type>* name = nullptr;)
  WINMAIN_CONTROLS(NOWPLAYING_CONTROL)
#undef NOWPLAYING_CONTROL
};
