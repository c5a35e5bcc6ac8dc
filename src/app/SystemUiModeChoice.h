#pragma once

// Which system UI mode the program's state asks for. The first rule that holds decides:
// kiosk mode hides and locks everything (3, 56); a desktop whose windows go full screen by
// themselves (every Linux desktop) needs nothing (0, 0); the full-screen windows asking for the
// whole desktop for now get it (0, 0); full screen with the other screens blanked hides the
// panels but lets the menu bar come back at the top edge (3, 1); otherwise normal (0, 0).
struct SystemUiModeChoice {
  int mode = 0;
  int options = 0;
  friend bool operator==(const SystemUiModeChoice&, const SystemUiModeChoice&) = default;
};

SystemUiModeChoice ChooseSystemUiMode(bool kioskMode, bool nativeFullScreen, bool showAll, bool fullscreen,
                                      bool blankOtherScreens);
