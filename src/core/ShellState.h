#pragma once

// What the application shell is doing that code in every layer reads: whether kiosk mode is on and
// whether the main window is full screen. The shell and the window write these as they change,
// so a reader below them asks nothing of the layers above. Both are false while there is no
// application object or no main window.
namespace ShellState {

// Kiosk mode is on. Written by the application object when it turns kiosk mode on or off, and
// cleared when the application object is made or goes.
inline bool KioskMode = false;

// The main window is full screen. Written by the main window as its state changes, and cleared
// when it goes.
inline bool MainWindowFullScreen = false;

}  // namespace ShellState
