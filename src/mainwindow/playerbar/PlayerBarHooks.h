#pragma once
#include <QString>
#include <functional>

class QMenu;

// What the player bar's keys and actions need of the application shell above the main window.
// The application installs these at start-up.
namespace PlayerBarHooks {

// The kiosk password gate: true outside kiosk mode, else whether the right password was given.
// Unset, kiosk mode refuses every guarded action.
inline std::function<bool()> ActionAuthorized;
// Opens the preferences window. Unset, nothing opens.
inline std::function<void()> OpenPreferences;

}  // namespace PlayerBarHooks

namespace PlayerBarHooks {

// The window's contextual menu's commands that belong to the application shell. Unset, full
// screen and kiosk mode do nothing, and quitting closes the main window (which quits).
inline std::function<void()> ToggleFullScreen;
inline std::function<void()> ToggleKiosk;
// Quits by the application's normal path: settings and caches are saved first.
inline std::function<void()> Quit;
// Appends the current song's link commands to a menu (its arguments as the links menu takes them).
// Unset, the art menu has no link commands.
inline std::function<void(QMenu* menu, bool a, bool b, bool clear)> AddLinkMenus;

}  // namespace PlayerBarHooks
