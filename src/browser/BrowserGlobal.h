#pragma once
#include <QString>
#include <functional>

class Graphics;
class QComboBox;
class QMenu;

// The library browser's shared helpers: the playlist pickers of the preferences window and of the
// list's "Add to Playlist" submenu, the target playlist of the add command, and the sizes and
// screen-update pauses that the main window's layout uses.
namespace BrowserGlobal {

// ---- Playlist pickers (BrowserGlobal_Menus.cpp). Each call loads the playlist list and builds its
// rows afresh; the rows themselves are PlaylistMenuRows.

// Appends the playlist rows to an empty pop-up, each row's data its playlist id and its picture the
// kind's icon; selects the row of `selectedID`. `targetOnly` lists the playlists a song can be
// added to, after a "Current Playlist" row; otherwise every playlist, indented by folder.
void PopulatePlaylistPopupMenu(QComboBox* popup, bool targetOnly, const QString& selectedID);
// Appends the playlists to a menu, `checkedID`'s checked. Each action's data is a list of the
// menu mark (60 for the add targets, 40 otherwise) and the playlist id. Without "Current
// Playlist", an empty `checkedID` checks the target playlist.
void PopulatePlaylistMenu(QMenu* menu, bool targetOnly, const QString& checkedID, bool withCurrent);
// The playlist the browser's add command fills (Browser::FilledPlaylistID: in kiosk mode the kiosk's
// target, "[default]" the DJ list, with none the playing playlist); empty when that names no
// listed playlist, as a stale stored id does: the add then offers a new playlist instead.
QString GetTargetPlaylistID();

// ---- Layout (BrowserGlobal.cpp).

// The navigation bar's height in pixels for a window of that size: text of size
// (width + height) x 0.015 x the interface scale / 100 is measured, and the bar is that text's
// height plus a margin of a fifth of it (at least 6), and never lower than 30.
int GetNavBarHeight(int width, int height);
// The height of a button in a bar of that height: three quarters of it.
int GetNavBarButtonHeight(int barHeight);

// Suspends the drawing of the application's windows until the matching resume, so that a layout
// shows only when it is finished. Pauses nest; drawing resumes with the last resume.
void PauseScreenUpdates();
void ResumeScreenUpdates();
bool ScreenUpdatesPaused();

// Pauses screen drawing for its lifetime: drawing resumes however the scope is left.
class ScreenUpdatesPause {
 public:
  ScreenUpdatesPause() { PauseScreenUpdates(); }
  ~ScreenUpdatesPause() { ResumeScreenUpdates(); }
  ScreenUpdatesPause(const ScreenUpdatesPause&) = delete;
  ScreenUpdatesPause& operator=(const ScreenUpdatesPause&) = delete;
};

}  // namespace BrowserGlobal
