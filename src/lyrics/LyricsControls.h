#pragma once

class cLyricsView;

// The lyrics pane's own controls. The window builds them from its design tables, with the rest of
// its controls, and hands them to the pane once, before any of their events can run; they live as
// long as the window, which outlives the pane.
struct LyricsControls {
  cLyricsView* cLyrics = nullptr;
};
