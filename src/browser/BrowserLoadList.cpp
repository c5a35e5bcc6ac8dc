// A category level: all artists, albums, genres, composers or years of the source playlist, one
// row per value, from the player's reply or the reply cache.

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserListReply.h"
#include "browser/BrowserReplyRows.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"

namespace Browser {

namespace {

// A category's values change rarely: the player is asked again only after ten minutes of disuse.
constexpr double kCategoryMaxAgeSeconds = 600;

// The reply for a code: fetched when the player may be asked and the cached one is missing or
// stale, otherwise the cached one whatever its age. The key is the code alone, so one reply serves
// every source playlist until it ages. No answer is not a list: it is neither cached nor shown
// as one.
QCoro::Task<BrowserListReply> CategoryReply(QString code, QString sourceID) {
  if (BrowserSupport::CanAccess()) {
    const double age = BrowserCache::GetCacheAge(code);
    if (age == 0 || age > kCategoryMaxAgeSeconds) {
      // A long list (the songs' albums of a large library) stays in the pieces it came in.
      QCoro::Task<BrowserListReply> asking =
          BrowserListFill::AskPieces(_x_BrowserGetList, ScriptArguments::BrowserCategory(code, sourceID));
      BrowserListReply reply = co_await std::move(asking);
      if (reply) BrowserCache::AddCache(code, *reply);
      co_return reply;
    }
  }
  co_return co_await BrowserListFill::Cached(code);
}

// The list moves to its "Loading..." page; the final transition then starts from that page.
void LeaveLevelForLoading() {
  ClearSearch();
  ListAnimationStart();
  LeaveHistoryLevel();
  list->DeleteAllRows();
  list->SetEmptyMessage(QStringLiteral("Loading..."));
  ListAnimationFinish(true);
  ListAnimationStart();
}

// The Songs category is the music library playlist, sorted by title. Its level is opened here:
// the playlist loader opens none for a list that shows no rows, which it is by now.
void OpenSongsCategory(const QString& title) {
  PlaylistManager::LoadList();
  const QString libraryID =
      PlaylistManager::PlaylistID(PlaylistManager::LookupPlaylistByKind(PlaylistManager::kLibrary));
  AddHistory(title, QString(), QString());
  LoadPlaylist(libraryID, title, 1);
}

void FinishCategoryLevel() {
  if (!list) return;
  list->AlternatingRows = true;
  list->AutofitRows = false;
  LoadListViewSetting();
  if (list->ListIndex() == -1 && list->ListCount() > 0) list->SetListIndex(0, false, false);
  UpdateHighlights(false, 2);
  list->SetEmptyMessage(QStringLiteral("Empty"));
  ListAnimationFinish(true);
}

}  // namespace

void LoadList(const QString& kind) {
  if (kind.isEmpty() || !list) return;
  const QString title = BrowserSupport::SelectedTitle();
  LeaveLevelForLoading();
  const QString code = kind.mid(BrowserKinds::kCategoryPrefix.size());
  if (BrowserKinds::Is(code, BrowserKinds::kSong)) return OpenSongsCategory(title);

  // The level stands in the path from now on, so that leaving it while it fills keeps the level
  // left behind as it was.
  AddHistory(title, QString(), QString());
  const BrowserReplyRows::CategoryRules rules{CanChangePlaylist(), BrowserPreferences::ListItemInfoUnderTitle};
  BrowserListFill::Start({
      [code, source = GetSourceID()] { return CategoryReply(code, source); },
      [code, rules](const PiecedBytes& reply) { return BrowserReplyRows::Category(reply, code, rules); },
      [] { FinishCategoryLevel(); },
  });
}

}  // namespace Browser
