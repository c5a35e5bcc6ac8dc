#pragma once
#include <vector>

// Rows waiting for a single-row repaint. The row loader queues rows as it completes them and one
// short timer later repaints them all on the main thread, newest first. A row queued twice is drawn
// twice; rows are checked against the list only when drawn, since the list may change meanwhile.
class LargeListRedrawQueue {
 public:
  void Append(int row) { rows_.push_back(row); }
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
