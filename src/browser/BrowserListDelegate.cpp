#include "browser/BrowserListDelegate.h"

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserGlobal.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"

QByteArray BrowserListDelegate::NewIconKey() { return BrowserIconCache::GetNewKey(); }

PicturePtr BrowserListDelegate::GetIcon(const QByteArray& key) { return BrowserIconCache::GetIcon(key); }

void BrowserListDelegate::AddIcon(const QByteArray& key, const PicturePtr& icon) {
  BrowserIconCache::AddIcon(key, icon);
}

QByteArray BrowserListDelegate::PathKey() { return Browser::HistoryGetKey(-1); }

bool BrowserListDelegate::IsKindDirectory(const QString& kind) { return Browser::IsKindDirectory(kind); }

bool BrowserListDelegate::PlayerRunning() { return GlobalModule::iTunesIsOpen(); }

qint64 BrowserListDelegate::TimeSinceTriedToOpen() { return iTunesAccessManager::TimeSinceTriedToOpen(); }

bool BrowserListDelegate::PlayerStarting() { return pane_ && pane_->Window().PlayerStarting(); }

void BrowserListDelegate::ResetIdleTimer() {
  if (pane_) pane_->ResetBrowserIdleTimer();
}

// Command with a player key reaches the same keys as the window's.
// Without a pane there is no window's player bar to take it: the list handles the key.
bool BrowserListDelegate::HandlePlayerKey(const QString& key) { return pane_ && pane_->Window().PlayerKey(key); }

void BrowserListDelegate::FireListAction() { Browser::FireListAction(); }

void BrowserListDelegate::RevealTrack(const QString& playlistID, const QString& trackID, bool inFileManager) {
  Browser::RevealTrack(playlistID, trackID, inFileManager);
}

void BrowserListDelegate::AddTrackToPlaylist(const QString& trackID, const QString& playlistID) {
  Browser::AddTrackToPlaylist(trackID, playlistID, QString());
}

QString BrowserListDelegate::HistoryPullTarget() { return Browser::sHistoryPullTarget; }

// "Add to Playlist" offers the add targets, checking the one the row's add button fills.
QString BrowserListDelegate::TargetPlaylistID() { return BrowserGlobal::GetTargetPlaylistID(); }

QString BrowserListDelegate::TargetPlaylistName() {
  return PlaylistManager::PlaylistName(PlaylistManager::LookupPlaylistByID(BrowserGlobal::GetTargetPlaylistID()));
}

void BrowserListDelegate::FillPlaylistMenu(QMenu* menu, const QString& targetPlaylistID) {
  BrowserGlobal::PopulatePlaylistMenu(menu, true, targetPlaylistID, false);
}
