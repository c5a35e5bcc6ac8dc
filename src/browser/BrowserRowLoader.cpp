/*
 * Loads a list's visible rows in passes: each pass gathers a queue, shuffles it and awaits one row
 * after another, while a batch paces the redraws. A restart request leaves the queue and gathers a
 * new one; cancelling ends the run without further redraws. The list is reached only through the
 * hooks.
 */
#include "browser/BrowserRowLoader.h"

#include <QDebug>
#include <QRandomGenerator>
#include <algorithm>
#include <exception>

#include "platform/CooperativeThread.h"

namespace BrowserRowLoader {

std::vector<int> RowsToLoad(int lastIndex, const std::function<bool(int)>& onScreen,
                            const std::function<bool(int)>& loaded) {
  std::vector<int> rows;
  for (int row = 0; row <= lastIndex; ++row) {
    if (onScreen(row) && !loaded(row)) rows.push_back(row);
  }
  return rows;
}

std::vector<int> RedrawBatch::Add(int row) {
  rows_.push_back(row);
  if (rows_.size() < 3) return {};
  // Adding 4, 7, then 2 returns 2, 7, 4.
  std::vector<int> now(rows_.rbegin(), rows_.rend());
  rows_.clear();
  return now;
}

namespace {

void ShuffleRandomly(std::vector<int>& rows) { std::shuffle(rows.begin(), rows.end(), *QRandomGenerator::global()); }

// Loads one row; false when it failed (logged), which ends the pass. A killed thread unwinds on.
QCoro::Task<bool> LoadOne(const Hooks& hooks, int row) {
  try {
    co_await hooks.LoadRow(row);
    co_return true;
  } catch (const ThreadKilled&) {
    // Rethrown ahead of the general handlers, which would otherwise swallow the kill and report it
    // as a failed row.
    throw;
  } catch (const std::exception& e) {
    qWarning() << "The browser could not load row" << row << ":" << e.what();
  } catch (...) {
    qWarning() << "The browser could not load row" << row;
  }
  co_return false;
}

}  // namespace

QCoro::Task<> Run(CooperativeThread& thread, Hooks hooks) {
  RedrawBatch batch;  // kept across restarts: the rows left join the next three
  for (;;) {
    // Cleared before the rows are gathered, so a request made during the pass survives until it is
    // checked.
    hooks.SetNeedsRestart(false);
    std::vector<int> queue = RowsToLoad(hooks.ListUbound(), hooks.RowOnScreen, hooks.RowLoaded);
    if (hooks.Shuffle) {
      hooks.Shuffle(queue);
    } else if (ShuffleSource) {
      ShuffleSource(queue);
    } else {
      ShuffleRandomly(queue);
    }
    const auto cancelled = [&hooks] { return hooks.Cancelled && hooks.Cancelled(); };
    for (int row : queue) {
      // The bound is asked again for each row because the list can shrink while the run waits.
      if (hooks.NeedsRestart() || row > hooks.ListUbound()) break;
      while (hooks.IsDoingAnimation()) co_await thread.Sleep(1);
      const bool done = co_await LoadOne(hooks, row);
      if (cancelled()) co_return;
      // Without a restart request this also ends the run, so a row that keeps failing is not
      // retried forever.
      if (!done) break;
      for (int ready : batch.Add(row)) hooks.RequestDrawItem(ready);
      co_await thread.Sleep(1);
      if (cancelled()) co_return;
    }
    if (!hooks.NeedsRestart()) break;
  }
  if (batch.HasRemainder()) hooks.RequestRedraw();
}

}  // namespace BrowserRowLoader
