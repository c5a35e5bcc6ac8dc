// A playlist level: the playlists a folder holds, then the playlist's tracks; and the radio
// directory's levels, which the radio listings fill themselves.
#include <optional>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserReplyRows.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "radio/RadioManager.h"

namespace Browser {

namespace {

using BrowserSupport::SameText;

const QLatin1StringView kRadioPrefix("radio_");

// The radio listing an id opens: "radio_" + a directory id, or the radio entry of the playlist
// list; none for a playlist.
std::optional<QString> RadioListing(const QString& playlistID, int index) {
  if (index < 0 && playlistID.startsWith(kRadioPrefix, Qt::CaseInsensitive)) return playlistID.mid(kRadioPrefix.size());
  if (index >= 0 && PlaylistManager::PlaylistKind(index) == PlaylistManager::kInternetRadio) return playlistID;
  return std::nullopt;
}

void AddChildPlaylists(const QString& playlistID) {
  for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
    if (!SameText(PlaylistManager::PlaylistParentID(i), playlistID)) continue;
    const QString id = PlaylistManager::PlaylistID(i);
    list->AddRow(PlaylistManager::PlaylistName(i), id, QStringLiteral("pls"), false, nullptr);
    list->rows.ButtonPlay[size_t(list->LastIndex)] =
        CanChangePlaylist() || SameText(id, BrowserPreferences::TargetPlaylistID);
  }
}

// A fresh reply whenever the player may be asked; the cached one only when it may not.
QCoro::Task<QByteArray> PlaylistReply(QString playlistID) {
  const QString key = QStringLiteral("pls") + playlistID;
  if (!BrowserSupport::CanAccess()) co_return BrowserCache::GetCache(key);
  const QByteArray reply =
      co_await BrowserListFill::Ask(_x_BrowserGetListPlaylist, ScriptArguments::BrowserPlaylist(playlistID));
  BrowserCache::AddCache(key, reply);
  co_return reply;
}

bool TrackPlayButtons(const QString& playlistID) {
  if (CanChangePlaylist() || !BrowserSupport::KioskMode()) return true;
  return Preferences::KioskAllowControl && (SameText(playlistID, CurrentPlaylistID()) ||
                                            SameText(playlistID, BrowserPreferences::TargetPlaylistID));
}

// Tracks of the add target itself, and of playlists whose kind cannot hold added songs, offer no add.
bool TrackAddButtons(const QString& playlistID, int index) {
  if (SameText(playlistID, GetTargetID())) return false;
  if (index < 0) return true;
  switch (PlaylistManager::PlaylistKind(index)) {
    case PlaylistManager::kiTunesU:
    case PlaylistManager::kPodcasts:
    case PlaylistManager::kBooks:
    case PlaylistManager::kMovies:
    case PlaylistManager::kTVShows:
      return false;
    default:
      return true;
  }
}

// The level's last steps, once its rows are in. Its state is stored when it is left, as every way of
// leaving a level does first: storing a list of 100,000 rows here as well would cost the window a
// pause for nothing.
void FinishPlaylistLevel() {
  if (!list) return;
  UpdateHighlights(false, 2);
  LoadListViewSetting();
  list->SetEmptyMessage(QStringLiteral("Empty"));
  ListAnimationFinish(true);
}

// The tracks follow the child playlists; the list of a large playlist fills while the window goes on.
void FillTracks(const QString& playlistID, int index, int sortMode) {
  const BrowserReplyRows::PlaylistRules rules{sortMode == 1, TrackPlayButtons(playlistID),
                                              TrackAddButtons(playlistID, index),
                                              BrowserPreferences::ListItemInfoUnderTitle};
  const int children = list->ListCount();
  BrowserListFill::Start({
      [playlistID] { return PlaylistReply(playlistID); },
      [rules](const QString& reply) { return BrowserReplyRows::PlaylistTracks(reply, rules); },
      [children] {
        // The child playlists end with a divider when tracks follow them.
        if (children > 0 && list->ListCount() > children) list->rows.HasDivider[size_t(children - 1)] = true;
        FinishPlaylistLevel();
      },
  });
}

}  // namespace

void LoadPlaylist(const QString& playlistID, const QString& historyTitle, int sortMode) {
  if (!list) return;
  ClearSearch();
  const QString title = historyTitle.isEmpty() ? BrowserSupport::SelectedTitle() : historyTitle;
  const bool openedLevel = list->ListCount() > 0;
  if (openedLevel) {
    UpdateHistory(QString());
    AddHistory(title, QString(), QString());
  }
  ListAnimationStart();
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Loading..."));
  list->AutofitRows = false;
  list->AlternatingRows = true;
  LoadListViewSetting();

  const int index = PlaylistManager::LookupPlaylistByID(playlistID);
  const std::optional<QString> radio = RadioListing(playlistID, index);
  if (!radio) {
    AddChildPlaylists(playlistID);
    return FillTracks(playlistID, index, sortMode);
  }
  BrowserListFill::Cancel();
  RadioManager::GetListing(*radio, list);
  if (openedLevel) UpdateHistory(QString());
  UpdateHighlights(false, 2);
  LoadListViewSetting();
  list->Redraw();
}

}  // namespace Browser
