#pragma once
#include "mainwindow/shared/winMainControls.h"

class QWidget;

// The other parts' controls as the frame lays them out: plain widgets, so that the frame places,
// sizes, shows, hides and stacks them (its job) and asks their owners, through its peers, for
// anything they show or hold. One member per row of winMainControls.h placed Laid. The window
// hands them to the frame with its own controls; they live as long as the window, which outlives
// the frame.
struct LaidOutControls {
#define LAIDOUT_CONTROL(kind, Type, name, designClass, parent, owner, placement) \
  WINMAIN_WHEN(placement, Laid, QWidget* name = nullptr;)
  WINMAIN_CONTROLS(LAIDOUT_CONTROL)
#undef LAIDOUT_CONTROL
};
