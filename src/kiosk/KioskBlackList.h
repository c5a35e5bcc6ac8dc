#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The playlists hidden from visitors in kiosk mode ("banned"), stored with the settings under
// "KioskBlackList". The Kiosk pane of the preferences changes the list; the browser leaves its
// playlists out and lifts the playlists inside banned folders (PlaylistManager::CountInFolderChain:
// the folders are the browser's, which reads this list, not the other way).
namespace KioskBlackList {

// The banned playlist ids, in the order they were added or stored.
inline QStringList PlaylistID;
// Set by AddPlaylist and RemovePlaylist when they change the list; its user clears it before a
// series of changes and reads it afterwards.
inline bool Changed = false;

// Replaces the list by the ids of a stored text. An empty text, or one of no form of ours, gives
// the empty list; a damaged one keeps the ids it can read (before the damage, and the whole entries
// around a damaged one), since each id lost would show visitors a playlist the owner hid. Leaves
// Changed alone.
void LoadList(const QByteArray& data);
// The stored form: a compact binary key list with one "i" item per id, each holding a key list
// with the single item "id".
QByteArray SaveList();
// Hands the list's load and save to the settings ("KioskBlackList"); done once at start, before the
// settings are loaded.
void RegisterSettingsList();

bool IsPlaylistBanned(const QString& id);
// Empties the list; leaves Changed alone.
void ClearList();
// Appends the id unless it is listed already.
void AddPlaylist(const QString& id);
// Removes the first occurrence of the id, if any.
void RemovePlaylist(const QString& id);

}  // namespace KioskBlackList
