/*
 * Fills one menu from a fixed set of tunemark lists in slices: the head first, then entry rows
 * five at a time, then the tail. Step and Finish both drive AppendSlice, and next_ and done_ keep
 * the place between calls, so a build begun under a time budget can be completed in one go.
 */
#include "tunemarks/TunemarksMenuBuild.h"

#include <QElapsedTimer>
#include <QMenu>
#include <utility>

#include "core/GlobalModule_Menus.h"

namespace {

// Entry rows added between two looks at the clock: a few milliseconds' worth on a slow machine.
constexpr qsizetype kEntriesPerSlice = 5;

}  // namespace

TunemarksMenuBuild::TunemarksMenuBuild(QMenu* menu, std::shared_ptr<const TunemarkLists> lists,
                                       const TunemarkManager::MenuOptions& options)
    : menu_(menu), lists_(std::move(lists)), options_(options) {}

bool TunemarksMenuBuild::Step(qint64 budgetMs) {
  QElapsedTimer clock;
  clock.start();
  do {
    AppendSlice();
  } while (!done_ && !clock.hasExpired(budgetMs));
  return done_;
}

void TunemarksMenuBuild::Finish() {
  while (!done_) AppendSlice();
}

void TunemarksMenuBuild::AppendRows(MenuRows&& rows) {
  if (rows.empty()) return;
  endsWithSeparator_ = rows.back().kind == MenuRow::Kind::Separator;
  AppendMenuRows(menu_, std::move(rows), icons_);
}

void TunemarksMenuBuild::AppendSlice() {
  if (done_) return;
  // The menu may be deleted between slices. Counting the build as done then is also what ends the
  // loop in Finish.
  if (!menu_) {
    done_ = true;
    return;
  }
  if (next_ < 0) {
    GlobalModule::DemolishMenu(menu_, false);
    AppendRows(TunemarkManager::TunemarksMenuHead(options_));
    next_ = 0;
    return;
  }
  const qsizetype count = TunemarkManager::TunemarkEntryCount(lists_->songs, lists_->ids);
  const qsizetype entryRows = TunemarkManager::TopEntryRowCount(count);
  if (next_ < entryRows) {
    MenuRows rows;
    TunemarkManager::AppendTopEntryRows(rows, lists_, next_, next_ + kEntriesPerSlice, options_);
    // With 12 entry rows next_ goes 0, 5, 10, 12: stopping exactly at entryRows sends the next
    // slice to the tail.
    next_ = std::min(entryRows, next_ + kEntriesPerSlice);
    AppendRows(std::move(rows));
    return;
  }
  // One divider between the entries and what follows them, as the whole menu's rows have.
  MenuRows tail;
  if (count > 0 && !menu_->actions().isEmpty() && !endsWithSeparator_) tail.push_back(MenuRow::Separator());
  for (MenuRow& row : TunemarkManager::TunemarksMenuTail(count, options_)) tail.push_back(std::move(row));
  AppendRows(std::move(tail));
  done_ = true;
}
