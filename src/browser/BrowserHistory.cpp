// The browser's path: adding levels, moving between them from their saved states, and the path
// key that names a level for what is remembered per path.
#include "browser/Browser.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/KeyList.h"
#include "platform/Dialogs.h"
#include "platform/MemoryRelease.h"
#include "platform/WorkerPools.h"

#include <QThreadPool>
#include <memory>
#include <utility>
#include <vector>

namespace Browser {

namespace {

int Top() { return int(sHistory.size()) - 1; }

// Levels cut from the path are let go on a worker: a level of a million rows held the window for
// a millisecond or more as it went, just before the level opened in its place showed its first rows.
void LetGoOfLevels(std::vector<LargeListState> levels) {
  if (levels.empty()) return;
  auto held = std::make_shared<std::vector<LargeListState>>(std::move(levels));
  WorkerPools::Background()->start([held = std::move(held)]() mutable { held.reset(); });
}

// Keeps levels 0..last; -1 keeps none.
void CutHistoryAfter(int last) {
  const qsizetype keep = qMax(0, last + 1);
  if (sHistory.size() <= keep) return;
  std::vector<LargeListState> cut;
  for (qsizetype level = keep; level < sHistory.size(); ++level) cut.push_back(std::move(sHistory[level]));
  LetGoOfLevels(std::move(cut));
  sHistoryTitle.resize(keep);
  sHistory.resize(keep);
  sHistoryKind.resize(keep);
  sHistoryTarget.resize(keep);
  bHistoryReload.resize(size_t(keep));
}

LargeListState ListState() { return list ? list->KeepState() : LargeListState(); }

}  // namespace

void AddHistory(const QString& title, const QString& kind, const QString& target) {
  CutHistoryAfter(iHistoryPosition);
  sHistoryTitle.append(title.isEmpty() ? sHistoryPullTitle : title);
  sHistory.append(ListState());
  sHistoryKind.append(kind.isEmpty() ? sHistoryPullKind : kind);
  sHistoryTarget.append(target.isEmpty() ? sHistoryPullTarget : target);
  bHistoryReload.push_back(false);
  iHistoryPosition = Top();
  UpdatePath();
  BrowserIconCache::ClearUnused();
}

void UpdateHistory(const QString& title) {
  if (iHistoryPosition < 0 || iHistoryPosition > Top()) return;
  if (!title.isEmpty()) sHistoryTitle[iHistoryPosition] = title;
  sHistory[iHistoryPosition] = ListState();
}

void LeaveHistoryLevel() {
  if (iHistoryPosition < 0 || iHistoryPosition > Top() || !list) return;
  BrowserHighlightMarks marks = HighlightIndexOfList();
  sHistory[iHistoryPosition] = list->TakeState();
  KeepHighlightIndex(sHistory[iHistoryPosition], std::move(marks));
  // The level's rows let their pictures go as they are kept (the icon cache holds what its budget
  // allows): what a level of many covers leaves in the heap goes back at the next quiet moment.
  MemoryRelease::ReturnFreedMemoryWhenQuiet();
}

// The level shown is stored as it is left, by HistoryJumpTo.
bool HistoryNext() {
  if (iHistoryPosition >= Top()) return false;
  HistoryJumpTo(iHistoryPosition + 1);
  return true;
}

void HistoryBack() {
  if (iHistoryPosition <= 0) {
    Dialogs::Beep();
    return;
  }
  // A typed search still waiting is dropped, and the level keeps the state it had before it.
  BrowserPane* pane = Pane();
  if (pane && pane->SearchDelayPending()) pane->StopSearchDelay();
  HistoryJumpTo(iHistoryPosition - 1);
}

void HistoryJumpTo(int level) {
  if (level == iHistoryPosition || level < 0 || level > Top()) return;
  // The state stored next must hold every row, not the filtered ones.
  if (SearchShouldFilter()) {
    FilterList(QString());
    ClearSearch();
  }
  if (BrowserPane* pane = Pane()) pane->CancelListLoad();
  const bool slideLeft = iHistoryPosition < level;
  ListAnimationStart();
  // The rows change places with the history's as they are: a level of 100,000 rows is left and
  // shown again without being written or read. The level shown keeps its rows in the list.
  LeaveHistoryLevel();
  iHistoryPosition = level;
  if (list) {
    // The level's rows come back with their index, so its marks are not looked for row by row.
    BrowserHighlightMarks marks = KeptHighlightIndex(sHistory[level]);
    const int rowCount = sHistory[level].RowCount();
    list->LoadState(std::exchange(sHistory[level], LargeListState()));
    ResumeHighlightIndex(std::move(marks), rowCount);
  }
  UpdateHighlights(false, 0);
  ListAnimationFinish(slideLeft);
  UpdatePath();
  if (list) list->setFocus(Qt::OtherFocusReason);
  if (level != 0) {
    HistoryCheckForReload();
  } else {
    PlaylistManager::LoadList();
  }
}

void UpdatePath() {
  if (nav) nav->SetPathList(sHistoryTitle, iHistoryPosition);
  DelayedNavRedraw();
  if (BrowserPane* pane = Pane()) pane->Window().AlignBrowserControls();
}

QByteArray HistoryGetKey(int level) {
  if (level < 0) level = iHistoryPosition;
  level = qMin(level, int(sHistoryKind.size()) - 1);
  KeyList path = KeyList::BinaryWriter();
  for (int n = level; n >= 0; --n) {
    KeyList step = KeyList::BinaryWriter();
    step.AddItem("l", QByteArray::number(n));
    step.AddItem("k", sHistoryKind[n].toUtf8());
    step.AddItem("t", sHistoryTarget[n].toUtf8());
    path.AddItem("i", step.GetData());
  }
  return path.GetData();
}

int HistoryLastIndex() { return Top(); }

}  // namespace Browser
