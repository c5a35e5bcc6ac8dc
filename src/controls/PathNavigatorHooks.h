#pragma once
#include <QString>
#include <functional>

class Graphics;

// What the navigation bar needs of the browser and the main window above it; the application
// installs these at start-up. Unset (a bar built on its own, as in tests), the idle timer and the
// locate command do nothing, the view is unknown, no playlist is banned and the text fit is the bar's own.
namespace PathNavigatorHooks {

// A press, release or menu choice is the user being there: the browser's idle timer restarts.
inline std::function<void()> ResetBrowserIdleTimer;
// Reveals the playing track in the browser.
inline std::function<void()> LocateCurrentSong;
// Switches the browser between list (false) and grid (true) view.
inline std::function<void(bool grid)> SetGridView;
// The view remembered for the current browser path: "list" or "hybrid".
inline std::function<QString()> CurrentView;
// Whether the player's current playlist is on the kiosk black list.
inline std::function<bool()> CurrentPlaylistBanned;
// The text size whose line fits a height on a surface (sets it on the surface and returns it).
inline std::function<int(Graphics* g, int height)> FitTextSizeToHeight;

}  // namespace PathNavigatorHooks
