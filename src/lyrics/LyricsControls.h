#pragma once

class Canvas;
class cLyricsView;

// The lyrics pane's own controls, the view and its splitter: the rows of the window's list whose
// owner is the pane, one member each, which the window's hand-over holds to that list as it
// compiles. The window builds them from its design tables, with the rest of its controls, and
// hands them to the pane once, before any of their events can run; they live as long as the
// window, which outlives the pane.
struct LyricsControls {
  cLyricsView* cLyrics = nullptr;
  Canvas* cLyricsResize = nullptr;
};
