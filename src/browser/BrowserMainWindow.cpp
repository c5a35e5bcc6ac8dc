/*
 * Keeps one pane pointer through which the bezel and track calls reach the window, doing nothing
 * or giving an empty string while it is null.
 */
#include "browser/BrowserMainWindow.h"

#include "browser/BrowserPane.h"

namespace Browser {

namespace {
// Not owned: the pane's destructor clears it only if it still points to that pane.
BrowserPane* gPane = nullptr;
}  // namespace

BrowserPane* Pane() { return gPane; }

void SetPane(BrowserPane* pane) { gPane = pane; }

void ShowBezel(int kind) {
  if (gPane) gPane->Window().ShowBezel(kind);
}

QString CurrentPlaylistID() { return gPane ? gPane->Window().Track().sCurrentPlaylistID : QString(); }

QString CurrentTrackID() { return gPane ? gPane->Window().Track().sCurrentTrackID : QString(); }

QString CurrentTrackIndex() { return gPane ? gPane->Window().Track().sCurrentTrackIndex : QString(); }

}  // namespace Browser
