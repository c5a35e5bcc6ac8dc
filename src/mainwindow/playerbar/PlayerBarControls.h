#pragma once
#include "mainwindow/shared/winMainControlTypes.h"
#include "mainwindow/shared/winMainControls.h"

// The player bar's own controls: the bar and its buttons, the position bar, the stars, the bezel,
// the message strip, the volume panel, the AirPlay drop-down and its click-catcher, and its timers.
// One member per row of winMainControls.h whose owner is playerBar, of the row's name and class. The
// window builds them from its design tables, with the rest of its controls, and hands them to the
// part once, before any of their events can run; they live as long as the window, which outlives
// the part.
struct PlayerBarControls {
#define PLAYERBAR_CONTROL(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, playerBar, PartControl<Type>* name = nullptr;)
  WINMAIN_CONTROLS(PLAYERBAR_CONTROL)
#undef PLAYERBAR_CONTROL
};
