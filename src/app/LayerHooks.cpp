#include "app/LayerHooks.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserPathSetting.h"
#include "browser/SourceManager.h"
#include "controls/TrackInfoDisplay.h"
#include "platform/PopupMenu.h"
#include "core/CleanTimer.h"
#include "core/RadioStationListHooks.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_System.h"
#include "core/PreferencesTable.h"
#include "kiosk/KioskBlackList.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/NowPlayingNeighbours.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarHooks.h"
#include "mainwindow/browserpane/BrowserPane.h"
#include "mainwindow/lyricspane/LyricsPane.h"
#include "mainwindow/winMain.h"
#include "radio/RadioManager.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkManager_Menus.h"
#include "update/SoftwareUpdateManager.h"
#include "update/winUpdate.h"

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
  // The display's no-artwork picture takes the theme's look from the browser's picture maker.
  TrackInfoDisplay::RenderNoArtImage = SourceManager::RenderNoArtImage;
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
  // The settings file keeps the selection remembered per browser path.
  Preferences::BrowserPathSettings().Load = BrowserPathSetting::Load;
  Preferences::BrowserPathSettings().Save = BrowserPathSetting::Save;
  // The radio keeps its favourite and recent stations in the settings.
  RadioStationListHooks::LoadFavorites = RadioManager::LoadFavorites;
  RadioStationListHooks::SaveFavorites = RadioManager::SaveFavorites;
  RadioStationListHooks::LoadRecent = RadioManager::LoadRecent;
  RadioStationListHooks::SaveRecent = RadioManager::SaveRecent;
  // The update window names the running version, and its Update button opens the product page
  // through the application's desktop seam.
  winUpdate::ShortVersion = App::ShortVersion;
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
  // Every guarded action of the lower layers asks the kiosk password gate; the settings hand the
  // kiosk black list's stored text to its module and take it back at every save.
  GlobalModule::ActionAuthorizedGate = [] { return !App::Exists() || App::Instance().ActionAuthorized(); };
  // Quitting together with the player goes through the application's quit; without one, the event
  // loop ends.
  GlobalModule::QuitRequest = [] {
    if (App::Exists()) App::Instance().Quit();
    else QCoreApplication::exit(0);
  };
  Preferences::KioskBlackListLoad = KioskBlackList::LoadList;
  Preferences::KioskBlackListSave = KioskBlackList::SaveList;
  // The cache cleaning trims the browser's icons and keeps the artwork lists in step with the files
  // it deletes.
  CacheCleaningServices& cleaning = CleanTimer::DefaultServices();
  cleaning.TrimCache = SourceManager::TrimCache;
  cleaning.RemoveAmazonItem = AlbumArt::RemoveAmazonItem;
  cleaning.WebShopEntries = AlbumArt::WebShopEntries;
  cleaning.removeItemByFileName = ITunesArtModule::removeItemByFileName;
  // The tunemark and recent-song lists live in the settings under "Tunemarks"; the display feeds
  // the recent songs directly; the links open through the application's desktop seam.
  Preferences::TunemarksLoad = TunemarkManager::LoadList;
  Preferences::TunemarksSave = [] { return TunemarkManager::StoreList(true); };
  LinkManager::OpenURL = [](const QUrl& url) {
    if (App::Exists()) App::Instance().Seams().desktop->OpenUrl(url);
  };
  TunemarkManager::MenuBarTunemarksMenu = [] { return MenuBar1::Exists() ? TunemarksMenu() : nullptr; };
}

}  // namespace LayerHooks
