// Rebuilding the browser's whole path from fresh lists while the user keeps their place: the same
// levels, scroll positions and selected row, shown with one fade.
#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "browser/Browser.h"
#include "browser/BrowserGlobal.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/TextHelpers.h"
#include "platform/IdleGate.h"
#include "platform/TextField.h"

namespace Browser {

namespace {

// The list's and the bar's redraws are held while the path is rebuilt, and let go however the
// rebuild ends: a loader that throws must not leave the window frozen for good. The rebuild waits
// on the player between levels; the list shows its start frame meanwhile.
class RedrawSuspension {
 public:
  RedrawSuspension() : list_(list), nav_(nav) {}
  ~RedrawSuspension() { Release(); }
  RedrawSuspension(const RedrawSuspension&) = delete;
  RedrawSuspension& operator=(const RedrawSuspension&) = delete;

  // Set again after the loaders a step runs, which may end a suspension of their own. The list's
  // start frame is taken before the first (a suspended list takes none).
  void Suspend() {
    if (list_) list_->IgnoreRedrawRequest = true;
    if (nav_) nav_->IgnoreRedrawRequest = true;
  }
  void Release() {
    if (list_) list_->IgnoreRedrawRequest = false;
    if (nav_) nav_->IgnoreRedrawRequest = false;
  }

 private:
  QPointer<LargeList> list_;
  QPointer<PathNavigator> nav_;
};

// Selects the first row of the given title that opens a list and opens it; false when there is
// none, or when it opened nothing.
bool ReopenLevel(const QString& title) {
  for (int row = 0; list && row < list->ListCount(); ++row) {
    if (!Text::Equals(list->rows.Title.View(size_t(row)), title)) continue;
    list->SetListIndex(row, false, false);
    const QString kind = list->rows.Kind.At(size_t(row)).toString();
    if (!IsKindDirectory(kind)) continue;
    const int before = iHistoryPosition;
    FireListAction();
    return iHistoryPosition > before;
  }
  return false;
}

// The selected row, known by more than its tag: the home list's categories and its "Songs" row
// all have an empty tag, and the first of them is not the one the user had selected.
struct KeptRow {
  QString tag;
  QString kind;
  QString title;
};

KeptRow KeepRow(int row) {
  return {list->rows.Tag[size_t(row)], list->rows.Kind.At(size_t(row)).toString(),
          list->rows.Title.View(size_t(row)).toString()};
}

// Selects the kept row: the one alike in tag, kind and title, else the first of the same tag.
void SelectKept(const KeptRow& kept) {
  int sameTag = -1;
  for (int row = 0; list && row < list->ListCount(); ++row) {
    if (!Text::Equals(list->rows.Tag.At(size_t(row)), kept.tag)) continue;
    if (sameTag < 0) sameTag = row;
    if (list->rows.Kind.At(size_t(row)).toString() == kept.kind &&
        Text::Equals(list->rows.Title.View(size_t(row)), kept.title)) {
      list->SetListIndex(row, false, false);
      return;
    }
  }
  if (sameTag >= 0) list->SetListIndex(sameTag, false, false);
}

// The path as the user left it, to be rebuilt.
struct KeptPath {
  QStringList titles;
  QStringList kinds;
  // A typed search is no row of home: it is searched again for the text the field shows (the
  // home list clears the field).
  QString searched;
  std::vector<double> scrolls;
  int top = -1;
  int position = -1;
  std::optional<KeptRow> selectedRow;
};

KeptPath KeepPath() {
  KeptPath kept;
  UpdateHistory(QString());
  kept.titles = sHistoryTitle;
  kept.kinds = sHistoryKind;
  kept.searched = SearchHasUserText() ? editSearch->Text() : QString();
  for (const LargeListState& state : sHistory) kept.scrolls.push_back(state.ScrollPosition());
  kept.top = int(kept.titles.size()) - 1;
  kept.position = iHistoryPosition;
  if (list) {
    const int selected = qMin(list->ListIndex(), list->ListUbound());
    if (selected >= 0) kept.selectedRow = KeepRow(selected);
  }
  return kept;
}

// Opens the kept level from the one before it. Reached: it is the level the path had there. Ends:
// the level is gone from the lists (the path ends before it). Left: its rows never came, as the
// user went elsewhere meanwhile or the list went away.
enum class LevelReopen { Reached, Ends, Left };

QCoro::Task<LevelReopen> Reopen(const KeptPath& kept, int level) {
  bool opened = false;
  std::function<void()> open = [&] {
    const BrowserGlobal::ScreenUpdatesPause pause;
    if (BrowserKinds::Is(kept.kinds[level], BrowserKinds::kSearchAll)) {
      LoadSearch(kept.searched, QString(), QString(), false);
      opened = iHistoryPosition == level;
    } else {
      opened = ReopenLevel(kept.titles[level]);
    }
  };
  QCoro::Task<bool> opening = BrowserListFill::OpenWhole(std::move(open));  // named: GCC 12
  const bool came = co_await std::move(opening);
  if (!came || !list) co_return LevelReopen::Left;
  if (!opened) co_return LevelReopen::Ends;
  // Settled resumes from the event loop: the user may have gone elsewhere just before.
  co_return iHistoryPosition == level ? LevelReopen::Reached : LevelReopen::Left;
}

// The user is put back on their level, its selection and scroll.
void RestorePlace(KeptPath& kept, RedrawSuspension& suspension) {
  const BrowserGlobal::ScreenUpdatesPause pause;
  if (iHistoryPosition != kept.position && kept.position >= 0) {
    if (kept.position <= HistoryLastIndex()) HistoryJumpTo(kept.position);
    kept.position = qMin(kept.position, HistoryLastIndex());
  }
  suspension.Suspend();
  if (kept.selectedRow && list) SelectKept(*kept.selectedRow);
  if (kept.position >= 0 && kept.position < sHistoryTitle.size() && kept.position <= kept.top &&
      Text::Equals(sHistoryTitle[kept.position], kept.titles[kept.position]) && list) {
    list->SetScrollPosition(kept.scrolls[size_t(kept.position)]);
  }
  UpdateHighlights(false, 0);
}

// Rebuilds the path level by level, each from the rows of the one before it. Each level's rows are
// waited for with the window going on: a library of 100,000 tracks takes the player a while. When
// the user goes elsewhere meanwhile, the rebuild stops and leaves them there.
QCoro::Task<> Rebuild() {
  const bool visible = IsVisible();
  RedrawSuspension suspension;
  std::optional<quint64> startFrame;
  KeptPath kept;
  {
    const BrowserGlobal::ScreenUpdatesPause pause;
    if (visible && list) {
      list->AnimationSetStartFrame();
      if (list->AnimationPrepared()) startFrame = list->AnimationGeneration();
    }
    suspension.Suspend();
    kept = KeepPath();
  }
  // The playlists the home list is built from: a first reading is waited for here, where the
  // window goes on meanwhile, rather than inside the home list's build.
  co_await PlaylistManager::LoadListAsync();
  std::function<void()> openHome = [] {
    const BrowserGlobal::ScreenUpdatesPause pause;
    LoadBaseList();
  };
  QCoro::Task<bool> openingHome = BrowserListFill::OpenWhole(std::move(openHome));  // named: GCC 12
  bool left = !co_await std::move(openingHome) || !list || iHistoryPosition != 0;
  suspension.Suspend();
  if (!left && !kept.scrolls.empty()) list->SetScrollPosition(kept.scrolls[0]);
  for (int level = 1; !left && level <= kept.top; ++level) {
    QCoro::Task<LevelReopen> reopening = Reopen(kept, level);
    const LevelReopen step = co_await std::move(reopening);
    suspension.Suspend();
    left = step == LevelReopen::Left;
    if (step != LevelReopen::Reached) break;
    list->SetScrollPosition(kept.scrolls[size_t(level)]);
  }
  if (left) {
    // The list shows what the user chose; the start frame of the rebuild, if still there, goes.
    suspension.Release();
    if (list && startFrame && list->AnimationPrepared() && list->AnimationGeneration() == *startFrame) {
      list->AnimationCleanup();
    }
    if (list) list->Redraw();
    if (nav) nav->Redraw();
    co_return;
  }
  RestorePlace(kept, suspension);
  suspension.Release();
  if (!list) co_return;
  if (visible) {
    list->AnimIsFade = true;
    list->AnimationDoAnimation(true);
    if (nav) nav->update();
  } else {
    list->Redraw();
  }
}

bool reloading = false;
bool reloadAgain = false;      // the lists changed again while a rebuild ran
bool reloadAfterWalk = false;  // asked for while the pane walked to a song

// The coroutines waiting for the rebuild under way to end.
IdleGate rebuildEnd{reloading};

// Rebuilds, and once more when asked again meanwhile: the rebuild under way may have read the
// lists from before the change.
QCoro::Task<> RebuildUntilCurrent() {
  reloading = true;
  const auto done = qScopeGuard([] {
    reloading = false;
    rebuildEnd.WakeWaiters();
  });
  do {
    reloadAgain = false;
    QCoro::Task<> rebuilding = Rebuild();
    co_await std::move(rebuilding);
  } while (reloadAgain && DidOpen());
}

// A failure before the first wait is the caller's, as with any call; a later one has no caller
// left and is logged.
QCoro::Task<> Detach(QCoro::Task<> task, std::shared_ptr<std::exception_ptr> failure, std::shared_ptr<bool> returned) {
  try {
    co_await std::move(task);
  } catch (...) {
    if (!*returned) {
      *failure = std::current_exception();
    } else {
      qWarning() << "The browser could not rebuild its list";
    }
  }
}

}  // namespace

void ReloadList() {
  if (!DidOpen()) return;
  if (const BrowserPane* pane = Pane(); pane && pane->LocatingSong()) {
    reloadAfterWalk = true;
    return;
  }
  if (reloading) {
    reloadAgain = true;
    return;
  }
  const auto failure = std::make_shared<std::exception_ptr>();
  const auto returned = std::make_shared<bool>(false);
  Detach(RebuildUntilCurrent(), failure, returned);  // runs on by itself; its task is not kept
  *returned = true;
  if (*failure) std::rethrow_exception(*failure);
}

bool Reloading() { return reloading; }

QCoro::Task<> RebuildEnded() {
  while (reloading) co_await rebuildEnd.Idle();
}

void ReloadAfterWalk() {
  if (!std::exchange(reloadAfterWalk, false)) return;
  try {
    ReloadList();
  } catch (...) {
    qWarning() << "The browser could not rebuild its list";
  }
}

}  // namespace Browser
