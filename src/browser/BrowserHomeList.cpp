// The home list, the browser's first level: the source playlist (or "Songs"), the five
// categories, the player's special playlists and the user's playlist tree.
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "kiosk/KioskBlackList.h"

namespace Browser {

namespace {

using BrowserSupport::SameText;

// Returns the new row's index, through which callers set its other columns, such as the play
// button or indent.
int AddRow(const QString& title, const QString& tag, QLatin1StringView kind) {
  list->AddRow(title, tag, QString(kind), false, nullptr);
  return list->LastIndex;
}

// The check covers a list in which the last index names no row.
void SetDividerOnLastRow() {
  if (list->rows.Contains(list->LastIndex)) list->rows.HasDivider[size_t(list->LastIndex)] = true;
}

// The home list's playlists: the kinds shown as special rows, and whether the tree follows.
struct HomeShows {
  // Empty means no special rows at all.
  std::vector<qint64> specialKinds;
  bool playlists = false;
};

// Outside kiosk mode everything shows. A kiosk allowed to show playlists drops the radio entry but
// keeps the tree; any other kiosk gets neither special rows nor tree.
HomeShows WhatTheHomeShows() {
  if (!ShellState::KioskMode)
    return {{PlaylistManager::kInternetRadio, PlaylistManager::kGenius, PlaylistManager::kDJ}, true};
  if (Preferences::KioskBrowserShowPlaylists) return {{PlaylistManager::kGenius, PlaylistManager::kDJ}, true};
  return {{}, false};
}

// If the source playlist can't be looked up, a plain "Songs" row with an empty tag stands in, so
// the home list still begins with a way to the songs.
void AddSourceRow() {
  const QString source = GetSourceID();
  const int index = PlaylistManager::LookupPlaylistByID(source);
  if (index < 0) {
    AddRow(QStringLiteral("Songs"), QString(), BrowserKinds::kListSongs);
    return;
  }
  const int row = AddRow(PlaylistManager::PlaylistName(index), source, BrowserKinds::kPlaylist);
  list->rows.ButtonPlay[size_t(row)] = CanChangePlaylist();
}

// These rows carry no tag: their kind alone says what they open.
void AddCategoryRows() {
  AddRow(QStringLiteral("Artists"), QString(), BrowserKinds::kListArtists);
  AddRow(QStringLiteral("Albums"), QString(), BrowserKinds::kListAlbums);
  AddRow(QStringLiteral("Genres"), QString(), BrowserKinds::kListGenres);
  AddRow(QStringLiteral("Composers"), QString(), BrowserKinds::kListComposers);
  AddRow(QStringLiteral("Years"), QString(), BrowserKinds::kListYears);
  SetDividerOnLastRow();
}

// Walks the manager's list, so the rows come in its order, not in the order of the kinds asked
// for.
void AddSpecialPlaylists(const std::vector<qint64>& kinds) {
  const bool kiosk = ShellState::KioskMode;
  for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
    const qint64 kind = PlaylistManager::PlaylistKind(i);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
    const QString id = PlaylistManager::PlaylistID(i);
    if (kiosk && KioskBlackList::IsPlaylistBanned(id)) continue;
    const int row = AddRow(PlaylistManager::PlaylistName(i), id, BrowserKinds::kPlaylist);
    // The radio entry plays only when it is itself the add target.
    list->rows.ButtonPlay[size_t(row)] =
        CanChangePlaylist() && (kind == PlaylistManager::kGenius || kind == PlaylistManager::kDJ ||
                                SameText(id, BrowserPreferences::TargetPlaylistID));
  }
}

// What the empty list says when the player's playlists could not be had.
void ExplainEmptyList() {
  // Tested first, so a closed player is explained as not running rather than as unresponsive.
  if (!GlobalModule::iTunesIsOpen()) {
    BrowserSupport::ExplainPlayerNotRunning(list);
  } else if (!GlobalModule::iTunesResponsive) {
    list->SetEmptyMessage(QStringLiteral("Content Unavailable"));
  }
}

}  // namespace

// Rebuilds the path from nothing. The rows must be in the list before AddHistory, which saves the
// list's state as the new level, and the highlights follow once that level exists.
void LoadBaseList() {
  if (!list) return;
  // With position -1, AddHistory cuts every old level, and Home becomes level 0.
  iHistoryPosition = -1;
  // AddHistory falls back on the pull values when given empty ones; cleared, they let Home keep an
  // empty kind and target.
  sHistoryPullKind.clear();
  sHistoryPullTarget.clear();
  sHistoryPullTitle.clear();
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Loading..."));
  ClearSearch();
  list->AlternatingRows = false;
  PlaylistManager::LoadList();
  ListAnimationStart();
  if (!PlaylistManager::DidLoad()) {
    ExplainEmptyList();
  } else {
    const HomeShows shows = WhatTheHomeShows();
    AddSourceRow();
    AddCategoryRows();
    AddSpecialPlaylists(shows.specialKinds);
    if (shows.playlists) {
      SetDividerOnLastRow();
      LoadPlaylists();
    }
  }
  AddHistory(QStringLiteral("Home"), QString(), QString());
  LoadListViewSetting();
  UpdateHighlights(false, 0);
  ListAnimationFinish(true);
  // A successful load adds at least the source and category rows, so an empty list here means the
  // load failed. The player is then opened directly unless the preference says to ask.
  if (list->ListCount() == 0 && !Preferences::AskToOpeniTunes) iTunesAccessManager::OpeniTunes();
}

// Appends to whatever rows the list holds and clears nothing, which lets the home list put its own
// rows first.
void LoadPlaylists() {
  if (!list) return;
  PlaylistManager::LoadList();
  const bool kiosk = ShellState::KioskMode;
  for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
    const qint64 kind = PlaylistManager::PlaylistKind(i);
    if (kind != PlaylistManager::kFolder && kind != PlaylistManager::kSmart && kind != PlaylistManager::kPlaylist &&
        kind != PlaylistManager::kPurchased) {
      continue;
    }
    const qint64 level = PlaylistManager::PlaylistLevel(i);
    // Without flat listing only top-level entries appear, and what lies inside folders is left
    // out.
    if (!BrowserPreferences::PlaylistsFlatListing && level != 0) continue;
    const QString id = PlaylistManager::PlaylistID(i);
    if (kiosk && KioskBlackList::IsPlaylistBanned(id)) continue;
    const int row = AddRow(PlaylistManager::PlaylistName(i), id, BrowserKinds::kPlaylist);
    list->rows.ButtonPlay[size_t(row)] = CanChangePlaylist() || SameText(id, BrowserPreferences::TargetPlaylistID);
    // A banned folder gets no row in a kiosk, so what it holds moves out one step for each such
    // folder above it: a playlist at level 2 with one banned folder in its chain is indented 1.
    const int lifted = kiosk ? PlaylistManager::CountInFolderChain(id, KioskBlackList::IsPlaylistBanned) : 0;
    list->rows.Indent[size_t(row)] = int(level - lifted);
  }
}

}  // namespace Browser
