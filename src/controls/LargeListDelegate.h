#pragma once
#include <QByteArray>
#include <QString>

#include "platform/Picture.h"

class QMenu;

// What the list control asks of the browser and the player, which live in layers above it. The
// feature that owns a list hands it one (LargeList::SetDelegate). A list without one (built on its
// own) hands out empty keys, finds no pictures, takes every kind for a directory, sees no player
// and does nothing for the row menu's choices.
class LargeListDelegate {
 public:
  virtual ~LargeListDelegate() = default;

  // ---- The row pictures' cache.
  virtual QByteArray NewIconKey() = 0;                    // a key never handed out before in this run
  virtual PicturePtr GetIcon(const QByteArray& key) = 0;  // the cached row picture, or null
  virtual void AddIcon(const QByteArray& key, const PicturePtr& icon) = 0;
  virtual QByteArray PathKey() = 0;                       // key of the browser's current level
  virtual bool IsKindDirectory(const QString& kind) = 0;  // a row of that kind opens a list

  // ---- The player.
  virtual bool PlayerRunning() = 0;
  // Ticks since the last attempt to start the player; 0 when no attempt was ever made.
  virtual qint64 TimeSinceTriedToOpen() = 0;
  // A player launched is still coming up (not answering yet): the launch button says so however
  // long that takes, rather than offering to start it again.
  virtual bool PlayerStarting() = 0;

  // ---- Input.
  // Every press and key starts the browser's idle time-out over.
  virtual void ResetIdleTimer() = 0;
  // The player's keys, offered first while Command is held: true when the player took the key.
  virtual bool HandlePlayerKey(const QString& key) = 0;

  // ---- What the row's contextual menu does besides raising ButtonAction.
  virtual void FireListAction() = 0;  // opens or plays the selected row by its kind
  // Shows a track (in a playlist) or a playlist in the player, or with `inFileManager` the
  // track's file among the user's files.
  virtual void RevealTrack(const QString& playlistID, const QString& trackID, bool inFileManager) = 0;
  virtual void AddTrackToPlaylist(const QString& trackID, const QString& playlistID) = 0;
  virtual QString HistoryPullTarget() = 0;   // the playlist the browser shows
  virtual QString TargetPlaylistID() = 0;    // the playlist "add" adds to; empty for none
  virtual QString TargetPlaylistName() = 0;  // its name
  // Fills the "Add to Playlist" submenu: an item per playlist whose data is
  // LargeListRowMenu::PlaylistItemData(id), the target playlist checked.
  virtual void FillPlaylistMenu(QMenu* menu, const QString& targetPlaylistID) = 0;
};
