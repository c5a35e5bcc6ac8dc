// Bringing the browser to a track: the playing one by the highlight marks that lead to it, or a
// track record by its playlist's place in the playlist tree. The walk is hidden and shown at the
// end with one slide of the list.
#include <QPointer>
#include <QScopeGuard>
#include <functional>
#include <optional>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserHistorySnapshot.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserLocate.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/TextHelpers.h"
#include "core/TrackInfo.h"
#include "platform/Dialogs.h"

namespace {

// The list and the bar ignore redraws while a walk runs, and take them again however it ends.
class WalkSuspension {
 public:
  WalkSuspension(LargeList* list, PathNavigator* nav) : list_(list), nav_(nav) {
    list_->IgnoreRedrawRequest = true;
    nav_->IgnoreRedrawRequest = true;
  }
  ~WalkSuspension() { Release(); }
  WalkSuspension(const WalkSuspension&) = delete;
  WalkSuspension& operator=(const WalkSuspension&) = delete;
  void Release() {
    if (list_) list_->IgnoreRedrawRequest = false;
    if (nav_) nav_->IgnoreRedrawRequest = false;
  }

 private:
  QPointer<LargeList> list_;
  QPointer<PathNavigator> nav_;
};

bool IsSongRow(const LargeList& list, int row) {
  return Text::Equals(list.rows.Kind.At(size_t(row)).toString(), QStringLiteral("sng"));
}

// How opening a level on the way to a track went: a new level came, the walk ends here (the level
// was seen before: the home list comes back), or its rows never came because the user opened
// another level or the list was emptied meanwhile.
enum class LevelStep { Reached, Stop, Lost };

// Opens a level with `open` and waits for its rows without holding the window; false when they
// never came. The walk reads each level whole and plays one slide.
QCoro::Task<bool> OpenLevel(std::function<void()> open) {
  QCoro::Task<bool> opening = BrowserListFill::OpenWhole(std::move(open));
  co_return co_await std::move(opening);
}

// Opens the selected row the same way: Stop when the level it reached is not new.
QCoro::Task<LevelStep> OpenSelectedLevel(BrowserLocate::WalkGuard& guard, QPointer<QWidget> window) {
  // Named before it is awaited: GCC 12 destroys temporaries of an awaited expression twice.
  std::function<void()> open = &Browser::FireListAction;
  QCoro::Task<bool> opening = OpenLevel(std::move(open));
  if (!co_await std::move(opening) || !window) co_return LevelStep::Lost;
  if (guard.Reached(Browser::HistoryGetKey(-1))) co_return LevelStep::Reached;
  // A row that leads back to a level already seen, or a path too deep: say so and start over.
  Dialogs::Beep();
  Browser::LoadBaseList();
  co_return LevelStep::Stop;
}

}  // namespace

void BrowserPane::WalkEnded() {
  locatingSong_ = false;
  if (!w.ApplicationQuitting()) Browser::ReloadAfterWalk();
}

void BrowserPane::LocateCurrentSong(bool) {
  if (locatingSong_) return;
  LocateCurrentSongWalk();  // runs on by itself; its task is not kept
}

// The walk waits on the player at each level it opens. It goes on only while the window is there
// and not closing: this part goes with the window, and the walk's last step plays an animation.
QCoro::Task<> BrowserPane::LocateCurrentSongWalk() {
  const QPointer<QWidget> window(&w.Widget());
  const auto gone = [this, &window] { return !window || w.ApplicationQuitting(); };
  locatingSong_ = true;
  const auto ended = qScopeGuard([this, window] {
    if (window) WalkEnded();
  });
  if (Browser::Reloading()) {
    QCoro::Task<> rebuilt = Browser::RebuildEnded();  // named: see OpenSelectedLevel
    co_await std::move(rebuilt);
    if (gone()) co_return;
  }
  LargeList* list = this->list();
  bool walk = true;
  if (GlobalModule::BrowserOpen) {
    Browser::UpdateHighlights(true, 0);
    const int row = BrowserLocate::LastHighlighted(list->rows);
    if (row >= 0) {
      list->SetListIndex(row, true, false);
      walk = !IsSongRow(*list, row);
    }
  } else {
    w.ToggleBrowser(true);
  }
  int index = -1;
  bool leftAlone = false;
  {
    std::optional<WalkSuspension> suspension;
    if (walk) {
      list->AnimationSetStartFrame();
      // Nothing on the home list leading to the track: the user's level comes back as it was.
      std::optional<BrowserHistorySnapshot> before;
      if (Browser::DidOpen()) before = BrowserHistorySnapshot::Take();
      suspension.emplace(list, nav());
      std::function<void()> openHome = GlobalModule::BrowserOpen ? &Browser::LoadBaseList : &Browser::Open;
      QCoro::Task<bool> opening = OpenLevel(std::move(openHome));  // named: see OpenSelectedLevel
      const bool home = co_await std::move(opening);
      if (gone()) co_return;
      BrowserLocate::WalkGuard guard;
      guard.Reached(Browser::HistoryGetKey(-1));
      bool led = false;
      LevelStep step = home ? LevelStep::Reached : LevelStep::Lost;
      while (step == LevelStep::Reached) {
        Browser::UpdateHighlights(true, 0);
        const int row = BrowserLocate::LastHighlighted(list->rows);
        if (row < 0) break;
        led = true;
        list->SetListIndex(row, true, false);
        if (IsSongRow(*list, row)) break;
        QCoro::Task<LevelStep> stepping = OpenSelectedLevel(guard, window);
        step = co_await std::move(stepping);
        if (gone()) co_return;
      }
      if (step == LevelStep::Lost) {
        // The user went elsewhere while a level was on its way: the list shows what they chose.
        suspension.reset();
        list->AnimationCleanup();
        nav()->Redraw();
        co_return;
      }
      leftAlone = !led && before;
      if (leftAlone) before->Restore();
    }
    index = list->ListIndex();
    if (!leftAlone) {
      list->SetListIndex(-1, true, false);
      list->CentreLocatedRow(index);
    }
  }
  if (leftAlone) {
    list->AnimationCleanup();
    nav()->Redraw();
    co_return;
  }
  if (walk) {
    list->AnimationDoAnimation(true);
    if (gone()) co_return;  // the slide's frames run the event loop
    nav()->Redraw();
  }
  list->SetListIndex(index, true, false);
}

bool BrowserPane::LocateSongInBrowser_SelectTrack(const TrackInfo& track) {
  LargeList* list = this->list();
  const int row = BrowserLocate::TrackRow(list->rows, track.TrackID, track.TrackIndex);
  if (row < 0) return false;
  list->SetListIndex(row, true, false);
  return true;
}

void BrowserPane::LocateSongInBrowser(const TrackInfo* track, bool beep) {
  if (!track) {
    Dialogs::MsgBox(QStringLiteral("null container?"));
    return;
  }
  if (locatingSong_) return;
  LocateSongInBrowserWalk(*track, beep);  // runs on by itself; its task is not kept
}

QCoro::Task<> BrowserPane::LocateSongInBrowserWalk(TrackInfo track, bool beep) {
  const QPointer<QWidget> window(&w.Widget());
  const auto gone = [this, &window] { return !window || w.ApplicationQuitting(); };
  locatingSong_ = true;
  const auto ended = qScopeGuard([this, window] {
    if (window) WalkEnded();
  });
  if (Browser::Reloading()) {
    QCoro::Task<> rebuilt = Browser::RebuildEnded();  // named: see OpenSelectedLevel
    co_await std::move(rebuilt);
    if (gone()) co_return;
  }
  LargeList* list = this->list();
  if (!GlobalModule::BrowserOpen) w.ToggleBrowser(true);
  bool found = false;
  {
    list->AnimationSetStartFrame();
    // A track that cannot be found leaves the user on the level they were on.
    std::optional<BrowserHistorySnapshot> before;
    if (Browser::DidOpen()) before = BrowserHistorySnapshot::Take();
    WalkSuspension suspension(list, nav());
    std::function<void()> openHome = Browser::DidOpen() ? &Browser::LoadBaseList : &Browser::Open;
    QCoro::Task<bool> opening = OpenLevel(std::move(openHome));  // named: see OpenSelectedLevel
    bool arrived = co_await std::move(opening);
    if (gone()) co_return;
    if (arrived && !track.PlaylistID.isEmpty()) {
      QCoro::Task<bool> walking = WalkToPlaylist(track, window);
      arrived = co_await std::move(walking);
      if (gone()) co_return;
    }
    if (!arrived) {
      // The user went elsewhere while a level was on its way: the list shows what they chose.
      suspension.Release();
      list->AnimationCleanup();
      nav()->Redraw();
      co_return;
    }
    found = LocateSongInBrowser_SelectTrack(track);
    if (found) {
      list->ScrollToRow(list->ListIndex(), true);
    } else if (before) {
      before->Restore();
    }
  }
  if (!found) {
    if (beep) Dialogs::Beep();
    list->AnimationCleanup();
    nav()->Redraw();
    co_return;
  }
  list->AnimationDoAnimation(true);
  if (gone()) co_return;  // the slide's frames run the event loop
  nav()->Redraw();
  list->SetListIndex(list->ListIndex(), true, false);
}

// Opens, level after level, the folder or playlist row on the track's playlist path (and, in a
// podcast, the album row of its episode). False when a level's rows never came.
QCoro::Task<bool> BrowserPane::WalkToPlaylist(TrackInfo track, QPointer<QWidget> window) {
  LargeList* list = this->list();
  QStringList path = PlaylistManager::PlaylistHeirarchy(track.PlaylistID);
  if (const QString standIn = Browser::LibraryStandIn(track.PlaylistID); !standIn.isEmpty()) path << standIn;
  bool podcast = false;
  BrowserLocate::WalkGuard guard;
  guard.Reached(Browser::HistoryGetKey(-1));
  for (;;) {
    int fitting = -1;
    for (int row = list->ListUbound(); row >= 0 && fitting < 0; --row) {
      const QString kind = list->rows.Kind.At(size_t(row)).toString();
      if (kind == QLatin1String("pls") && path.contains(list->rows.Tag[size_t(row)], Qt::CaseInsensitive)) {
        podcast = PlaylistManager::PlaylistKindIsPodcast(PlaylistManager::LookupPlaylistByID(track.PlaylistID));
        fitting = row;
      } else if (kind == QLatin1String("alm") && podcast &&
                 Text::Equals(list->rows.Title.View(size_t(row)), track.Album)) {
        fitting = row;
      }
    }
    if (fitting < 0) co_return true;
    list->SetListIndex(fitting, true, false);
    QCoro::Task<LevelStep> stepping = OpenSelectedLevel(guard, window);
    const LevelStep step = co_await std::move(stepping);
    if (step != LevelStep::Reached) co_return step == LevelStep::Stop;
  }
}
