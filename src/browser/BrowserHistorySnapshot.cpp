/*
 * Copies the browser's path state out of its shared variables and writes it back on request. Take
 * reads everything after the shown level has been stored; Restore replaces the levels first, then
 * loads the list from the entry at the restored position, and redraws the path from both.
 * Restoring leaves the snapshot unchanged.
 */
#include "browser/BrowserHistorySnapshot.h"

#include "browser/Browser.h"
#include "browser/BrowserListFill.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "platform/TextField.h"

#include <utility>

BrowserHistorySnapshot BrowserHistorySnapshot::Take() {
  // The empty title keeps the level's own title and refreshes just its stored rows.
  Browser::UpdateHistory(QString());
  BrowserHistorySnapshot s;
  s.titles_ = Browser::sHistoryTitle;
  s.kinds_ = Browser::sHistoryKind;
  s.targets_ = Browser::sHistoryTarget;
  s.states_ = Browser::sHistory;
  s.reload_ = Browser::bHistoryReload;
  s.position_ = Browser::iHistoryPosition;
  s.pullTitle_ = Browser::sHistoryPullTitle;
  s.pullKind_ = Browser::sHistoryPullKind;
  s.pullTarget_ = Browser::sHistoryPullTarget;
  if (Browser::editSearch) {
    s.searchText_ = Browser::editSearch->Text();
    s.searchColor_ = Browser::editSearch->TextColor();
  }
  if (Browser::nav) s.searchField_ = Browser::nav->SearchField;
  return s;
}

void BrowserHistorySnapshot::Restore() const {
  // With no valid level to show, nothing is touched, neither the path nor the search field.
  if (position_ < 0 || position_ >= states_.size()) return;
  BrowserListFill::Cancel();
  Browser::sHistoryTitle = titles_;
  Browser::sHistoryKind = kinds_;
  Browser::sHistoryTarget = targets_;
  Browser::sHistory = states_;
  Browser::bHistoryReload = reload_;
  Browser::sHistoryPullTitle = pullTitle_;
  Browser::sHistoryPullKind = pullKind_;
  Browser::sHistoryPullTarget = pullTarget_;
  Browser::iHistoryPosition = position_;
  // The level shown keeps its rows in the list, not in its entry; this snapshot keeps its own copy.
  if (Browser::list) Browser::list->LoadState(std::exchange(Browser::sHistory[position_], LargeListState()));
  // The saved marks may belong to an earlier track, so they are worked out again; mode 0 leaves
  // the restored scroll position alone.
  Browser::UpdateHighlights(false, 0);
  if (Browser::editSearch) {
    Browser::editSearch->SetText(searchText_);
    Browser::editSearch->SetTextColor(searchColor_);
  }
  if (Browser::nav) Browser::nav->SearchField = searchField_;
  // Comes after the titles and position are back, since it hands both to the navigator.
  Browser::UpdatePath();
}
