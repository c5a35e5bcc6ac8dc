#pragma once

class Canvas;
class StartupOverlay;
class Timer;

// The transitions' own controls: the canvas the frames are drawn on, the timer that turns the display
// over by itself, and the start-up text that the first transition replaces.
// The window builds them from its design tables, with the rest of its controls, and hands them to
// the part once, before any of their events can run; they live as long as the window, which
// outlives the part.
struct TransitionsControls {
  Canvas* view = nullptr;
  Timer* tmrAutoFlip = nullptr;
  StartupOverlay* stStartupInfo = nullptr;
};
