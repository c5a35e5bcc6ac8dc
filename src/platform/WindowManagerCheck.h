#pragma once

// Whether a window manager manages the display the program shows on. Without one nobody else gives
// a full-screen window the screen's whole area; with one, sizing the window ourselves would cross
// the manager's own change.
namespace WindowManagerCheck {

// True when a window manager announces itself on the X display: the root window's check property
// names a window whose own check property names itself. False on other platforms.
bool Running();

}  // namespace WindowManagerCheck
