#include "app/LayerHooks.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserPathSetting.h"
#include "platform/PopupMenu.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_System.h"
#include "kiosk/KioskBlackList.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/NowPlayingNeighbours.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarHooks.h"
#include "browser/BrowserPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/winMain.h"
#include "radio/RadioManager.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkManager_Menus.h"
#include "update/SoftwareUpdateManager.h"

namespace LayerHooks {

void Install() {
  // The browser list's launch button shows that the player is starting.
  // The status poll looks for the launched player at a quick pace, so that the window follows it
  // as soon as it answers.
  iTunesAccessManager::LaunchStarted = [] {
    if (!winMain::HasInstance()) return;
    winMain::Instance()->nowPlaying().WatchLaunchedPlayer();
    if (GlobalModule::BrowserOpen) winMain::Instance()->list()->update();
  };
  // The main window shares the application's one menu bar.
  MainWindowHooks::MenuItem = [](const QString& name, int index) { return MenuBar1::Instance().Item(name, index); };
  MainWindowHooks::AttachMenuBar = [](QWidget* window) { MenuBar1::Instance().AttachTo(window); };
  // The Display menu's check marks follow the window's scale and panes.
  MainWindowHooks::ViewChanged = [] {
    if (App::Exists()) App::Instance().UpdateViewMenu();
  };
  MainWindowHooks::SetKioskMode = [](bool on, bool atStart) {
    if (App::Exists()) App::Instance().SetKioskMode(on, atStart);
  };
  MainWindowHooks::ApplicationActive = [] { return App::Exists() && App::Instance().Active; };
  MainWindowHooks::ApplicationVisible = [] { return !App::Exists() || App::Instance().Visible(); };
  MainWindowHooks::UpdateKioskBacks = [](bool closeAll) {
    if (App::Exists()) App::Instance().UpdateKioskBacks(closeAll);
  };
  MainWindowHooks::UpdateUIMode = [] {
    if (App::Exists()) App::Instance().UpdateUIMode();
  };
  // The lists kept in the settings file by the features that own them: the selection remembered
  // per browser path, the radio's favourite and recent stations, the tunemarks and recent songs,
  // the kiosk black list.
  BrowserPathSetting::RegisterSettingsList();
  RadioManager::RegisterSettingsLists();
  TunemarkManager::RegisterSettingsList();
  KioskBlackList::RegisterSettingsList();
  // The update window's Update button opens the product page through the application's desktop
  // seam.
  SoftwareUpdateManager::OpenUrl = [](const QUrl& url) {
    if (App::Exists()) App::Instance().Seams().desktop->OpenUrl(url);
  };
  // The now-playing engine's artwork shows as the application's icon.
  NowPlayingNeighbours::UpdateDockIcon = [] {
    if (App::Exists()) App::Instance().UpdateDockIcon();
  };
  // The player bar's keys reach the kiosk password gate and the preferences.
  PlayerBarHooks::ActionAuthorized = [] { return !App::Exists() || App::Instance().Seams().kiosk->ActionAuthorized(App::Instance()); };
  PlayerBarHooks::OpenPreferences = [] {
    if (App::Exists()) App::Instance().OpenPreferences();
  };
  // The window's contextual menu reaches full screen, kiosk mode and the quit.
  PlayerBarHooks::ToggleFullScreen = [] {
    if (App::Exists()) App::Instance().Seams().mainWindow->ToggleFullScreen();
  };
  PlayerBarHooks::ToggleKiosk = [] {
    if (App::Exists()) App::Instance().ToggleKiosk();
  };
  PlayerBarHooks::Quit = [] {
    if (App::Exists()) {
      App::Instance().Quit();
    } else if (winMain::HasInstance()) {
      // Without the application object the window's close is the quit.
      winMain::Instance()->close();
    }
  };
  // Every guarded action of the lower layers asks the kiosk password gate.
  GlobalModule::ActionAuthorizedGate = [] { return !App::Exists() || App::Instance().ActionAuthorized(); };
  // Quitting together with the player goes through the application's quit; without one, the event
  // loop ends.
  GlobalModule::QuitRequest = [] {
    if (App::Exists()) App::Instance().Quit();
    else QCoreApplication::exit(0);
  };
  // The links open through the application's desktop seam.
  LinkManager::OpenURL = [](const QUrl& url) {
    if (App::Exists()) App::Instance().Seams().desktop->OpenUrl(url);
  };
  TunemarkManager::MenuBarTunemarksMenu = [] { return MenuBar1::Exists() ? TunemarksMenu() : nullptr; };
}

}  // namespace LayerHooks
