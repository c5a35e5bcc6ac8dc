#pragma once
#include <QString>

#include "platform/Hook.h"

// What the navigation bar needs of the browser and the main window above it; the application
// installs these at start-up. Unset (a bar built on its own, as in tests), the idle timer and the
// locate command do nothing, the view is unknown and no playlist is banned.
namespace PathNavigatorHooks {

inline HookGroup& Hooks() {
  static HookGroup group("PathNavigatorHooks");
  return group;
}

// A press, release or menu choice is the user being there: the browser's idle timer restarts.
inline Hook<void()> ResetBrowserIdleTimer{Hooks(), "ResetBrowserIdleTimer"};
// Reveals the playing track in the browser.
inline Hook<void()> LocateCurrentSong{Hooks(), "LocateCurrentSong"};
// Switches the browser between list (false) and grid (true) view.
inline Hook<void(bool grid)> SetGridView{Hooks(), "SetGridView"};
// The view remembered for the current browser path: "list" or "hybrid".
inline Hook<QString()> CurrentView{Hooks(), "CurrentView"};
// Whether the player's current playlist is on the kiosk black list.
inline Hook<bool()> CurrentPlaylistBanned{Hooks(), "CurrentPlaylistBanned"};

}  // namespace PathNavigatorHooks
