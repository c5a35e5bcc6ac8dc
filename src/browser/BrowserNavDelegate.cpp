/*
 * Forwards the navigation bar's requests to the pane it was given or to the Browser functions.
 */
#include "browser/BrowserNavDelegate.h"

#include "browser/Browser.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserPathSetting.h"
#include "kiosk/KioskBlackList.h"

void BrowserNavDelegate::ResetBrowserIdleTimer() {
  if (pane_) pane_->ResetBrowserIdleTimer();
}

void BrowserNavDelegate::LocateCurrentSong() {
  if (pane_) pane_->LocateCurrentSong(false);
}

void BrowserNavDelegate::SetGridView(bool grid) { Browser::SetGridView(grid); }

QString BrowserNavDelegate::CurrentView() { return BrowserPathSetting::GetView(Browser::HistoryGetKey(-1)); }

bool BrowserNavDelegate::CurrentPlaylistBanned() {
  // The id comes from the pane set through Browser::SetPane, not from pane_; a null pane_ gives
  // false before the list is asked.
  return pane_ && KioskBlackList::IsPlaylistBanned(Browser::CurrentPlaylistID());
}
