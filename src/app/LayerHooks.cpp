#include "app/LayerHooks.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "artwork/ArtFileUser.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserForRadio.h"
#include "browser/BrowserPathSetting.h"
#include "browser/HeldKeySource.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_System.h"
#include "kiosk/KioskBlackList.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "platform/PopupMenu.h"
#include "radio/RadioBrowser.h"
#include "radio/RadioManager.h"
#include "remote/RemoteHeldKeys.h"
#include "tunemarks/TunemarkIconsForArt.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkManager_Menus.h"

namespace LayerHooks {

void Install() {
  // The browser list's launch button shows that the player is starting.
  // The status poll looks for the launched player at a quick pace, so that the window follows it
  // as soon as it answers.
  iTunesAccessManager::LaunchStarted = [] {
    winMain* window = winMain::Instance();
    if (!window) return;  // no window: no poll to hurry, no list to redraw
    window->nowPlaying().WatchLaunchedPlayer();
    if (GlobalModule::BrowserOpen) window->list()->update();
  };
  // The lists kept in the settings file by the features that own them: the selection remembered
  // per browser path, the radio's favourite and recent stations, the tunemarks and recent songs,
  // the kiosk black list.
  BrowserPathSetting::RegisterSettingsList();
  RadioManager::RegisterSettingsLists();
  TunemarkManager::RegisterSettingsList();
  KioskBlackList::RegisterSettingsList();
  // Every guarded action of the lower layers asks the kiosk password gate.
  GlobalModule::ActionAuthorizedGate = [] { return !App::Exists() || App::Instance().ActionAuthorized(); };
  // Quitting together with the player goes through the application's quit; without one, the event
  // loop ends.
  GlobalModule::QuitRequest = [] {
    if (App::Exists())
      App::Instance().Quit();
    else
      QCoreApplication::exit(0);
  };
  // Two features that need each other include each other one way; the other way asks through an
  // interface that the feature it includes declares and the including one answers: the browser
  // shows the radio's listings, the tunemarks make their menus' icons from the artwork's files, the
  // web remote repeats its held keys into the browser.
  static BrowserForRadio browserForRadio;
  RadioManager::SetBrowser(&browserForRadio);
  static TunemarkIconsForArt tunemarkIcons;
  AlbumArt::SetFileUser(&tunemarkIcons);
  static RemoteHeldKeys remoteKeys;
  Browser::SetHeldKeys(&remoteKeys);
  // The tunemarks fill the menu bar's Tunemarks menu, once there is a menu bar.
  TunemarkManager::MenuBarTunemarksMenu = [] { return MenuBar1::Exists() ? TunemarksMenu() : nullptr; };
}

}  // namespace LayerHooks
