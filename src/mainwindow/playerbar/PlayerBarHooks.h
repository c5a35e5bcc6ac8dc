#pragma once
#include "platform/Hook.h"

// What the player bar's keys and actions need of the application shell above the main window.
// The application installs these at start-up.
namespace PlayerBarHooks {

inline HookGroup& Hooks() {
  static HookGroup group("PlayerBarHooks");
  return group;
}

// The kiosk password gate: true outside kiosk mode, else whether the right password was given.
// Unset, kiosk mode refuses every guarded action.
inline Hook<bool()> ActionAuthorized{Hooks(), "ActionAuthorized"};
// Opens the preferences window. Unset, nothing opens.
inline Hook<void()> OpenPreferences{Hooks(), "OpenPreferences"};

// The window's contextual menu's commands that belong to the application shell. Unset, full
// screen and kiosk mode do nothing, and quitting closes the main window (which quits).
inline Hook<void()> ToggleFullScreen{Hooks(), "ToggleFullScreen"};
inline Hook<void()> ToggleKiosk{Hooks(), "ToggleKiosk"};
// Quits by the application's normal path: settings and caches are saved first.
inline Hook<void()> Quit{Hooks(), "Quit"};

}  // namespace PlayerBarHooks
