#pragma once
#include "browser/BrowserListDelegate.h"
#include "controls/LargeList.h"

// A list of the test's own, answered by the browser as the window's list is.
class BrowserOwnedList : public LargeList {
 public:
  BrowserOwnedList() { SetDelegate(&browser); }
  BrowserListDelegate browser;
};
