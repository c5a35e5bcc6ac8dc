#pragma once

class QWidget;

// What a window asks of the desktop beyond its flags, on X11 through properties the window
// manager reads when the window is mapped:
// - whether it is listed in the taskbar (a panel's list of open windows) and in the pager (the
//   overview of the workspaces and their windows), the window's _NET_WM_STATE_SKIP_TASKBAR and
//   _NET_WM_STATE_SKIP_PAGER states;
// - whether the user can minimize it from its frame. Some window managers (openbox) ignore the
//   no-minimize hint for ordinary windows and dialogs, and minimizing a dialog there minimizes the
//   window it belongs to with it; the one kind of framed window with a close button that they never
//   minimize is a toolbar, so such a window is typed a toolbar first (the toolkit's own type, a
//   dialog, stays second for the others).
// A window manager drops a window's states whenever it is hidden; so what is asked is kept on the
// widget and written on its native window each time the program shows it, before the window
// manager sees it. Asked while the window is on the screen, it holds from the next show. Elsewhere
// than on X11 it is only kept.
namespace DesktopHints {

enum Place { Taskbar = 1, Pager = 2 };

void SetListed(QWidget* window, Place place, bool listed);
// What was asked: a window is listed everywhere until told otherwise.
bool Listed(const QWidget* window, Place place);

void SetMinimizable(QWidget* window, bool minimizable);
// What was asked: a window can be minimized until told otherwise.
bool Minimizable(const QWidget* window);

// Without a window manager nobody takes a hidden window's states off it, as a window manager does
// when a window is withdrawn; the toolkit only adds the window's present states to those it finds
// when it shows the window again, and reads them all back as the window's own: a window that was
// full screen once would come back full screen, screen-sized, after it left. Once following, each
// time the program shows one of its windows while no window manager runs, the window's states are
// cleared first, and the toolkit writes its present ones.
void Follow();

}  // namespace DesktopHints
