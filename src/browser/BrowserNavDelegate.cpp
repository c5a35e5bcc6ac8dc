#include "browser/BrowserNavDelegate.h"

#include "browser/Browser.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserPathSetting.h"
#include "kiosk/KioskBlackList.h"
#include "mainwindow/winMain.h"

void BrowserNavDelegate::ResetBrowserIdleTimer() {
  if (winMain* window = winMain::Instance()) window->browserPane().ResetBrowserIdleTimer();
}

void BrowserNavDelegate::LocateCurrentSong() {
  if (winMain* window = winMain::Instance()) window->browserPane().LocateCurrentSong(false);
}

void BrowserNavDelegate::SetGridView(bool grid) { Browser::SetGridView(grid); }

QString BrowserNavDelegate::CurrentView() { return BrowserPathSetting::GetView(Browser::HistoryGetKey(-1)); }

bool BrowserNavDelegate::CurrentPlaylistBanned() {
  return winMain::Instance() && KioskBlackList::IsPlaylistBanned(Browser::CurrentPlaylistID());
}
