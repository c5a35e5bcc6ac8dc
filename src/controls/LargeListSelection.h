#pragma once
#include <QtGlobal>

#include <limits>

// The list control's selected row and scroll position, with the tick of their last change: the
// list counts as scrolling for a short while after either moved, and hover effects wait for it.
class LargeListSelection {
 public:
  // How long after a change the list still counts as scrolling, in ticks.
  static constexpr qint64 kScrollingTicks = 30;

  int Index() const { return index_; }
  double ScrollPosition() const { return scrollPosition_; }
  qint64 LastChange() const { return lastChange_; }

  // Selects `value` limited to -1..ubound (-1 on an empty list), stamping the change when the row
  // differs; returns the row selected before.
  int Select(int value, int ubound, qint64 now);
  // Selects no row without counting it as a change (the list was emptied).
  void Deselect() { index_ = -1; }
  // Stores the position (not limited: animations may overshoot) and stamps the change when it
  // differs; returns whether it did.
  bool SetScrollPosition(double value, qint64 now);
  bool IsScrolling(qint64 now) const { return now - lastChange_ < kScrollingTicks; }

  static int Clamp(int value, int ubound) { return value < -1 ? -1 : value > ubound ? ubound : value; }

 private:
  int index_ = -1;
  double scrollPosition_ = 0;
  // Never changed: a list just made does not count as scrolling, even in the first ticks after start.
  qint64 lastChange_ = std::numeric_limits<qint64>::min() / 2;
};
