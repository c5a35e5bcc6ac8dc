#pragma once
#include <QString>

// What the navigation bar asks of the browser that owns it. The browser hands one to its bar
// (PathNavigator::SetDelegate); a bar without one (built on its own) restarts no idle timer,
// locates nothing, switches no view, knows no view and bans no playlist.
class PathNavigatorDelegate {
 public:
  virtual ~PathNavigatorDelegate() = default;
  // A press, release or menu choice is the user being there: the browser's idle timer restarts.
  virtual void ResetBrowserIdleTimer() = 0;
  // Reveals the playing track in the browser.
  virtual void LocateCurrentSong() = 0;
  // Switches the browser between list (false) and grid (true) view.
  virtual void SetGridView(bool grid) = 0;
  // The view remembered for the current browser path: "list" or "hybrid".
  virtual QString CurrentView() = 0;
  // Whether the player's current playlist is on the kiosk black list.
  virtual bool CurrentPlaylistBanned() = 0;
};
