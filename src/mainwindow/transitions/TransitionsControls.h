#pragma once
#include "mainwindow/shared/winMainControlTypes.h"
#include "mainwindow/shared/winMainControls.h"

// The transitions' own controls: the canvas the frames are drawn on, the timer that turns the display
// over by itself, and the start-up text that the first transition replaces.
// One member per row of winMainControls.h whose owner is transitions, of the row's name and class. The
// window builds them from its design tables, with the rest of its controls, and hands them to the
// part once, before any of their events can run; they live as long as the window, which outlives
// the part.
struct TransitionsControls {
#define TRANSITIONS_CONTROL(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(owner, transitions, PartControl<Type>* name = nullptr;)
  WINMAIN_CONTROLS(TRANSITIONS_CONTROL)
#undef TRANSITIONS_CONTROL
};
