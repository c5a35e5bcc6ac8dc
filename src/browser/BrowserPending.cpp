// Work of the browser that its other parts bring: the search field and its filter, the highlights
// of the playing track, the reload of marked levels, the remembered view, the navigation bar's
// delayed redraw and the list's transitions. Until they come these do the least that keeps the
// browser working: the list is drawn again where a transition would run, and the bar at once.
#include "browser/Browser.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"

namespace Browser {

void ClearSearch() {}
bool SearchShouldFilter() { return false; }
void FilterList(const QString&) {}
void HistoryCheckForReload() {}
void LoadListViewSetting() {}
void ReloadList() {}
void StoreListSelection() {}

// The row's title searched within its kind ("alm" + "all"), in the current level's playlist.
void SearchSelection(bool play) {
  if (!list || !list->rows.Contains(list->ListIndex())) return;
  const size_t row = size_t(list->ListIndex());
  const QString target = iHistoryPosition >= 0 && iHistoryPosition < sHistoryTarget.size()
                             ? sHistoryTarget[iHistoryPosition]
                             : QString();
  LoadSearch(list->rows.Title[row], list->rows.Kind[row].toString() + QStringLiteral("all"), target, play);
}

void DelayedNavRedraw() {
  if (nav) nav->Redraw();
}

void ListAnimationStart() {}

void ListAnimationFinish(bool) {
  if (list) list->Redraw();
}

}  // namespace Browser
