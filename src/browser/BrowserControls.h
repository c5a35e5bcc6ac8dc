#pragma once

class Canvas;
class CooperativeThread;
class LargeList;
class PathNavigator;
class TextField;
class Timer;
class VirtualKeyboard;

// The browser pane's own controls, timers and row-loading thread: the rows of the window's list
// whose owner is the pane, one member each, which the window's hand-over holds to that list as it
// compiles. The window builds them from its design tables, with the rest of its controls, and
// hands them to the pane once, before any of their events can run; they live as long as the
// window, which outlives the pane.
struct BrowserControls {
  Canvas* cBrowser = nullptr;
  LargeList* list = nullptr;
  PathNavigator* nav = nullptr;
  TextField* editSearch = nullptr;
  VirtualKeyboard* vKeyboard = nullptr;
  CooperativeThread* thdLoadRows = nullptr;
  Timer* tmrDelayLoadThread = nullptr;
  Timer* tmrSearchDelay = nullptr;
  Timer* tmrSearchlostFocus = nullptr;
  Timer* tmrBrowserTimeout = nullptr;
  Timer* tmrDelayBrowserReload = nullptr;
  Timer* tmrBrowserOpenDelay = nullptr;
  Canvas* cBrowserResize = nullptr;
  Timer* tmrRevealTrackOnStart = nullptr;
};
