#pragma once
#include "platform/Hook.h"

// What the now-playing part asks of the application shell above the main window. Its neighbours in
// the features (the browser, the lyrics pane, the artwork search, the tunemarks, the player bar)
// it calls directly.
namespace NowPlayingNeighbours {

inline HookGroup& Hooks() {
  static HookGroup group("NowPlayingNeighbours");
  return group;
}

// The application's icon follows the track view's picture.
inline Hook<void()> UpdateDockIcon{Hooks(), "UpdateDockIcon"};

}  // namespace NowPlayingNeighbours
