#pragma once

class Timer;

// The frame's own timers: the drag that follows the mouse, the screen and sleep timers, the pointer's
// idle time, the settling of a resize, the grow handle's repaint and the end of the start.
// The window builds them from its design tables, with the rest of its controls, and hands them to
// the part once, before any of their events can run; they live as long as the window, which
// outlives the part.
struct FrameControls {
  Timer* tmrMouseDrag = nullptr;
  Timer* tmrScreenUpdater = nullptr;
  Timer* tmrHideCursor = nullptr;
  Timer* tmrSleep = nullptr;
  Timer* tmrResizeUpdate = nullptr;
  Timer* tmrToolbarHideRefreshGrowHandle = nullptr;
  Timer* tmrFinishInit = nullptr;
};
