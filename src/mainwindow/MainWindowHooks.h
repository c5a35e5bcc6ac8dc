#pragma once
#include <QString>
#include <functional>

class QAction;
class QWidget;

// What the main window needs of the application shell above it. The application installs these
// at start-up; without them (a window built alone, as in tests) the window has no menu bar and
// tells nobody of changes.
namespace MainWindowHooks {

// The shared menu bar's item of that name (and index in an indexed group), or null.
inline std::function<QAction*(const QString& name, int index)> MenuItem;
// Puts the shared menu bar on top of the window.
inline std::function<void(QWidget* window)> AttachMenuBar;
// The window's view changed (scale, panes): the Display menu's check marks follow.
inline std::function<void()> ViewChanged;
// Kiosk mode on or off; leaving it asks for the kiosk password and changes nothing without it.
inline std::function<void(bool on, bool atStart)> SetKioskMode;
// The application's process is shown (not hidden); unset, it is.
inline std::function<bool()> ApplicationVisible;
// The application is the active one.
inline std::function<bool()> ApplicationActive;
// Shows the backdrop windows over the other screens, or closes them all.
inline std::function<void(bool closeAll)> UpdateKioskBacks;
// Sets the system UI mode that kiosk mode and full screen ask for.
inline std::function<void()> UpdateUIMode;

}  // namespace MainWindowHooks
