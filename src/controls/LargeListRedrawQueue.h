#pragma once
#include <vector>

// Rows waiting for a single-row repaint. The row loader queues rows as it completes them and one
// short timer later repaints them all on the main thread, newest first. A row queued twice is drawn
// twice. When the list's rows change, the rows queued for those that went are dropped (a level
// opened just after its loader queued a few): a row number still out of range when drawn is then
// a real fault, and is logged as one.
class LargeListRedrawQueue {
 public:
  void Append(int row) { rows_.push_back(row); }
  // The list's rows from `first` on are gone, or with 0 all of them: their numbers now name
  // nothing, or other rows.
  void DropFrom(int first) {
    std::erase_if(rows_, [first](int row) { return row >= first; });
  }
  bool Empty() const { return rows_.empty(); }
  const std::vector<int>& Rows() const { return rows_; }
  // Takes every queued row, newest first, leaving the queue empty.
  std::vector<int> TakeNewestFirst() {
    std::vector<int> taken(rows_.rbegin(), rows_.rend());
    rows_.clear();
    return taken;
  }

 private:
  std::vector<int> rows_;
};
