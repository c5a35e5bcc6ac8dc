#pragma once
#include <QString>
#include <functional>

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

// The web page of the current stream song (the now-playing engine's), empty when there is none.
inline std::function<QString()> StreamURL;

}  // namespace PlayerBarHooks
