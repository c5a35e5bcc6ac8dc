#pragma once

// The browser pane's state in the main window.
struct BrowserPaneState {
  bool bThreadLoadRowsNeedsRestart = false;  // the one field that signals the row loader
  bool bDidFirstAnimation = false;
};
