#pragma once
#include <QString>
#include <functional>

// The playlists hidden in kiosk mode. The list itself comes with the kiosk settings' work; until
// then no playlist is banned.
namespace KioskBlackList {

// The playlist id is in the kiosk black list.
bool IsPlaylistBanned(const QString& id);
// The number of banned playlists among the playlist itself and the folders that contain it: each
// banned folder above a listed playlist moves it one indent step to the left.
int LevelAdjust(const QString& id);

// Tests ban their own playlists; empty: the list above decides.
inline std::function<bool(const QString& id)> BannedOverride;

}  // namespace KioskBlackList
