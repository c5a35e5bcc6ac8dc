// A playlist level: the playlists a folder holds, then the playlist's tracks; and the radio
// directory's levels, which the radio listings fill themselves.
#include <optional>
#include <utility>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserListReply.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPlaceholder.h"
#include "browser/BrowserReplyField.h"
#include "browser/BrowserReplyRows.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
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

QString CacheKey(const QString& playlistID) { return QStringLiteral("pls") + playlistID; }

// A fresh reply whenever the player may be asked; the cached one only when it may not. A long
// list is kept, and cached, in the pieces it came in; no answer is neither.
QCoro::Task<BrowserListReply> PlaylistReply(QString playlistID) {
  if (!BrowserSupport::CanAccess()) co_return co_await BrowserListFill::Cached(CacheKey(playlistID));
  QCoro::Task<BrowserListReply> asking =
      BrowserListFill::AskPieces(_x_BrowserGetListPlaylist, ScriptArguments::BrowserPlaylist(playlistID));
  BrowserListReply reply = co_await std::move(asking);
  if (reply) BrowserCache::AddCache(CacheKey(playlistID), *reply);
  co_return reply;
}

// A page holds a screenful at the largest pixel multiple and grid view many times over, and is
// still a small reply to build, send and convert.
constexpr int kFirstPageRows = 400;

// The playlist's first tracks from the player. A page with fewer tracks than asked for is the
// whole list, and is kept as the whole reply is. The cache has whole replies only: when the player
// may not be asked, the cached one is the whole list at once.
QCoro::Task<BrowserListFill::Page> PlaylistFirstPage(QString playlistID) {
  if (!BrowserSupport::CanAccess()) {
    PiecedBytes cached = co_await BrowserListFill::Cached(CacheKey(playlistID));
    co_return BrowserListFill::Page{std::move(cached), true};
  }
  BrowserListReply pageReply = co_await BrowserListFill::Ask(
      _x_BrowserGetListPlaylist, ScriptArguments::BrowserPlaylistPage(playlistID, kFirstPageRows));
  if (!pageReply) co_return BrowserListFill::Page{PiecedBytes(), false, false, pageReply.TooLong()};
  PiecedBytes page = std::move(*pageReply);
  const bool whole = BrowserReplyField(page, BrowserKinds::kSong).Count() < kFirstPageRows;
  if (whole) BrowserCache::AddCache(CacheKey(playlistID), page);
  co_return BrowserListFill::Page{std::move(page), whole};
}

// The whole list after its first page; no value when the player did not answer (it went away or
// stalled), so that the loader can tell that apart from an emptied playlist.
QCoro::Task<BrowserListReply> PlaylistWholeReply(QString playlistID) {
  QCoro::Task<BrowserListReply> asking =
      BrowserListFill::AskPieces(_x_BrowserGetListPlaylist, ScriptArguments::BrowserPlaylist(playlistID));
  BrowserListReply reply = co_await std::move(asking);
  if (reply) BrowserCache::AddCache(CacheKey(playlistID), *reply);
  co_return reply;
}

bool TrackPlayButtons(const QString& playlistID) {
  if (CanChangePlaylist() || !ShellState::KioskMode) return true;
  return Preferences::KioskAllowControl &&
         (SameText(playlistID, CurrentPlaylistID()) || SameText(playlistID, BrowserPreferences::TargetPlaylistID));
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

// The playing track marked and brought into view, then the row remembered for the path selected.
void SettlePlaylistLevel() {
  UpdateHighlights(false, 2);
  LoadListViewSetting();
}

// The level's look and its transition, which shows it.
void ShowPlaylistLevel(int children) {
  // The child playlists end with a divider when tracks follow them.
  if (children > 0 && list->ListCount() > children) list->rows.HasDivider[size_t(children - 1)] = true;
  list->SetEmptyMessage(QStringLiteral("Empty"));
  ListAnimationFinish(true);
}

// The level's last steps, once its rows are in. Its state is stored when it is left, as every way of
// leaving a level does first: storing a list of 100,000 rows here as well would cost the window a
// pause for nothing.
void FinishPlaylistLevel(int children) {
  if (!list) return;
  SettlePlaylistLevel();
  ShowPlaylistLevel(children);
}

// The tracks' first page has shown; the rest is in now. A user who has scrolled or selected a row
// meanwhile keeps that view: only the highlights follow.
void SettleAfterFirstPage(bool keepView) {
  if (!list) return;
  if (keepView) {
    UpdateHighlights(false, 0);
  } else {
    SettlePlaylistLevel();
  }
  list->Redraw();
}

// The tracks follow the child playlists; the list of a large playlist fills while the window goes on.
void FillTracks(const QString& playlistID, int index, int sortMode) {
  const BrowserReplyRows::PlaylistRules rules{sortMode == 1, TrackPlayButtons(playlistID),
                                              TrackAddButtons(playlistID, index),
                                              BrowserPreferences::ListItemInfoUnderTitle};
  const int children = list->ListCount();
  BrowserListFill::Steps steps{
      [playlistID] { return PlaylistReply(playlistID); },
      [rules](const PiecedBytes& reply) { return BrowserReplyRows::PlaylistTracks(reply, rules); },
      [children] { FinishPlaylistLevel(children); },
  };
  // Tracks sorted here need the whole list before the first row is known; the player's own order
  // comes page first, and goes into the list's columns as it is read.
  if (!rules.sortByTitle) {
    steps.Columns = [rules](const PiecedBytes& reply, int firstRows, const BrowserListFill::LeadingRows& leading) {
      return BrowserReplyRows::PlaylistTrackColumns(reply, rules, firstRows, leading);
    };
    steps.paging = BrowserListFill::Paging{
        [playlistID] { return PlaylistFirstPage(playlistID); },
        [playlistID] { return PlaylistWholeReply(playlistID); },
        [children] {
          if (list) ShowPlaylistLevel(children);
        },
        SettleAfterFirstPage,
        // The tracks shown were only part of the list, so they went; the fill says why.
        {},
    };
  }
  BrowserListFill::Start(std::move(steps));
}

}  // namespace

void LoadPlaylist(const QString& playlistID, const QString& historyTitle, int sortMode) {
  if (!list) return;
  ClearSearch();
  const QString title = historyTitle.isEmpty() ? BrowserSupport::SelectedTitle() : historyTitle;
  const bool openedLevel = list->ListCount() > 0;
  ListAnimationStart();
  if (openedLevel) {
    LeaveHistoryLevel();
    AddHistory(title, QString(), QString());
  }
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Loading..."));
  list->AutofitRows = false;
  list->AlternatingRows = true;
  LoadListViewSetting();

  const int index = PlaylistManager::LookupPlaylistByID(playlistID);
  const std::optional<QString> radio = RadioListing(playlistID, index);
  if (!radio) {
    AddChildPlaylists(playlistID);
    // The pictures the tracks' first paint needs are made in turns of their own, while the player
    // builds the tracks: that paint then only draws, as later ones do.
    BrowserPlaceholder::PrepareForTracksInTurns(list, playlistID);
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
