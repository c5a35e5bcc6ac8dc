/*
 * Both setters stamp lastChange_ only when the stored value differs, so repeating a call does not
 * prolong IsScrolling.
 */
#include "controls/LargeListSelection.h"

int LargeListSelection::Select(int value, int ubound, qint64 now) {
  const int old = index_;
  index_ = Clamp(value, ubound);
  if (index_ != old) lastChange_ = now;
  return old;
}

bool LargeListSelection::SetScrollPosition(double value, qint64 now) {
  if (value == scrollPosition_) return false;
  scrollPosition_ = value;
  lastChange_ = now;
  return true;
}
