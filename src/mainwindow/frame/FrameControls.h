#pragma once
#include "mainwindow/shared/winMainControlTypes.h"
#include "mainwindow/shared/winMainControls.h"

// The frame's own timers: the drag that follows the mouse, the screen and sleep timers, the pointer's
// idle time, the settling of a resize, the grow handle's repaint and the end of the start.
// One member per row of winMainControls.h whose owner is frame, of the row's name and class. The
// window builds them from its design tables, with the rest of its controls, and hands them to the
// part once, before any of their events can run; they live as long as the window, which outlives
// the part.
struct FrameControls {
#define FRAME_CONTROL(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, frame, PartControl<Type>* name = nullptr;)
  WINMAIN_CONTROLS(FRAME_CONTROL)
#undef FRAME_CONTROL
};
