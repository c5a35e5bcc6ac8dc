// The library search: what the player finds for a text within a kind and a playlist, listed as
// albums, artists and songs, or played at once as a new playlist.

#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserListReply.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserReplyField.h"
#include "browser/BrowserReplyRows.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/BrowserPreferences.h"
#include "platform/Dialogs.h"
#include "platform/TextField.h"

namespace Browser {

namespace {

// A search repeated within a minute (typing on and back, opening an album twice) asks once.
constexpr double kSearchMaxAgeSeconds = 60;

struct Scope {
  QString id;
  bool podcast = false;
  bool addButton = true;  // songs found there may be added elsewhere
};

// A scope the playlist list does not hold is no playlist to search in: a level opened from a
// category value (an artist, a year) carries that row's tag, a track's id, as its target. Its
// albums and artists are searched in the source playlist, as its songs play from the shown rows.
Scope ResolveScope(const QString& given) {
  const int index = given.isEmpty() ? -1 : PlaylistManager::LookupPlaylistByID(given);
  if (index < 0) return Scope{GetSourceID()};
  Scope scope{given};
  scope.podcast = PlaylistManager::PlaylistKindIsPodcast(index);
  switch (PlaylistManager::PlaylistKind(index)) {
    case PlaylistManager::kMovies:
    case PlaylistManager::kTVShows:
    case PlaylistManager::kPodcasts:
    case PlaylistManager::kBooks:
    case PlaylistManager::kiTunesU:
      scope.addButton = false;
      break;
    default:
      break;
  }
  return scope;
}

// The cached reply within a minute, or while the player may not be asked; else the player's. No
// answer gives no value.
QCoro::Task<BrowserListReply> SearchReply(QString text, QString kind, QString scopeID) {
  if (text.isEmpty()) co_return PiecedBytes();
  const QVariantList request = ScriptArguments::BrowserSearch(kind, scopeID, text);
  const QString key = request.value(0).toString();
  const double age = BrowserCache::GetCacheAge(key);
  if ((age == 0 || age > kSearchMaxAgeSeconds) && BrowserSupport::CanAccess()) {
    // A word most titles hold finds most of the library: the reply stays in the pieces it came in.
    QCoro::Task<BrowserListReply> asking = BrowserListFill::AskPieces(_x_BrowserDoSearch, request);
    BrowserListReply reply = co_await std::move(asking);
    if (reply && !BrowserKinds::IsErrorReply(*reply)) BrowserCache::AddCache(key, *reply);
    co_return reply;
  }
  co_return co_await BrowserListFill::Cached(key);
}

void PlayFound(const PiecedBytes& reply) {
  BrowserReplyField found(reply, QLatin1StringView("id"));
  QStringList ids;
  ids.reserve(found.Count());
  for (qsizetype left = found.Count(); left > 0; --left) ids.append(found.NextText());
  if (ids.isEmpty()) Dialogs::Beep();
  if (BrowserSupport::CanAccess())
    PlayerActionQueue::Call(_x_BrowserCreatePlaylist, ScriptArguments::BrowserPlayFound(ids));
}

// A typed search shows its text in the field (all of it selected when the cue was showing) and
// the navigation bar draws the search box.
void ShowSearchText(const QString& text) {
  if (editSearch) {
    if (editSearch->TextColor() != Color::Rgb(0, 0, 0)) {
      editSearch->SetText(text);
      editSearch->SetTextColor(Color::Rgb(0, 0, 0));
      editSearch->SetSelection(0, int(text.size()));
    } else if (editSearch->Text() != text) {
      editSearch->SetText(text);
    }
  }
  if (nav) nav->SearchField = 2;
  if (BrowserPane* pane = Pane()) pane->Window().AlignBrowserControls();
  DelayedNavRedraw();
}

void PrepareList(const QString& text, bool newLevel) {
  const bool onSearchLevel = BrowserKinds::Is(BrowserSupport::CurrentKind(), BrowserKinds::kSearchAll);
  if (newLevel) ListAnimationStart();
  if (!onSearchLevel || newLevel) LeaveHistoryLevel();
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Loading..."));
  list->AlternatingRows = true;
  list->AutofitRows = false;
  if (newLevel) {
    ListAnimationFinish(true);
    ListAnimationStart();
    ClearSearch();
    DelayedNavRedraw();
  } else {
    ShowSearchText(text);
  }
}

void FinishSearchLevel(const QString& text, bool newLevel) {
  if (!list) return;
  if (list->ListCount() == 0) {
    list->SetEmptyMessage(text.isEmpty() ? QStringLiteral("Enter Text to Search iTunes")
                                         : QStringLiteral("0 Results Found"));
  }
  // A typed search's results are new rows each time, whatever was typed before: they open at the
  // top, with no row of earlier results selected again.
  if (newLevel) {
    LoadListViewSetting();
  } else {
    ApplyViewMode();
  }
  UpdateHighlights(false, 2);
  if (newLevel) {
    ListAnimationFinish(true);
  } else {
    list->Redraw();
  }
}

}  // namespace

void LoadSearch(const QString& textGiven, const QString& kind, const QString& scopeGiven, bool play) {
  if (!list) return;
  // The text may be a row's title (searching the selection): the list is emptied below, and a
  // reference would outlive the row.
  const QString text = textGiven;
  const Scope scope = ResolveScope(scopeGiven);
  QString searchKind = kind;
  QString levelTitle;
  bool newLevel = false;
  if (!searchKind.isEmpty()) {
    const int selected = BrowserSupport::SelectedRow();
    if (selected >= 0) {
      levelTitle = list->rows.Title[size_t(selected)];
      newLevel = true;
    }
  } else {
    searchKind = QString(BrowserKinds::kSearchTyped);
  }
  if (play) {
    // Playing shows nothing: the reply is waited for here, as the player is about to be told anyway.
    BrowserListFill::SynchronousScope now;
    return PlayFound(BrowserListFill::ReplyNow(SearchReply(text, searchKind, scope.id)));
  }
  PrepareList(text, newLevel);
  // The level stands in the path from now on, so that leaving it while it fills keeps the level
  // left behind as it was.
  if (newLevel) {
    AddHistory(levelTitle, QString(), QString());
  } else {
    // A typed search always stands right after home, replacing whatever was there. It searched
    // the source playlist, not the playlist of a row opened earlier: its level has no target, and
    // the rows it shows were opened from no row (its songs then play as the shown songs do).
    iHistoryPosition = 0;
    sHistoryPullTitle.clear();
    sHistoryPullKind.clear();
    sHistoryPullTarget.clear();
    AddHistory(QStringLiteral("Search"), QString(BrowserKinds::kSearchAll), QString());
  }
  const BrowserReplyRows::SearchRules rules{BrowserKinds::Is(searchKind, BrowserKinds::kSearchTyped), scope.podcast,
                                            scope.addButton, CanChangePlaylist(),
                                            BrowserPreferences::ListItemInfoUnderTitle};
  BrowserListFill::Start({
      [text, searchKind, id = scope.id] { return SearchReply(text, searchKind, id); },
      [rules](const PiecedBytes& reply) { return BrowserReplyRows::Search(reply, rules); },
      [text, newLevel] { FinishSearchLevel(text, newLevel); },
  });
}

}  // namespace Browser
