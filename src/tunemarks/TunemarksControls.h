#pragma once

class cImageButton;

// The tunemarks pane's own buttons on the control bar: its menus ask whether they show. The window
// builds them from its design tables, with the rest of its controls, and hands them to the pane
// once, before any of their events can run; they live as long as the window, which outlives the
// pane.
struct TunemarksControls {
  cImageButton* cTunemarkMenu = nullptr;
  cImageButton* cRecentMenu = nullptr;
};
