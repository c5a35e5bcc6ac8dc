#include "tunemarks/TunemarkManager_Menus.h"

#include <QMenu>

#include "core/GlobalModule_Menus.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "tunemarks/MenuRowBuilder.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkMenuLayout.h"

namespace TunemarkManager {

namespace {

MenuOptions CurrentOptions() {
  MenuOptions options;
  options.cleanTags = Preferences::CleanTags;
  options.showArt = Preferences::ShowAlbumArtInMenus;
  options.kiosk = GlobalModule::KioskModeQuery && GlobalModule::KioskModeQuery();
  options.displayingNoTrack = !winMain::HasInstance() || winMain::Instance()->nowPlaying().DisplayingNoTrack();
  return options;
}

}  // namespace

void RenderTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove) {
  if (!menu) return;
  MenuOptions options = CurrentOptions();
  options.addAtEnd = addAtEnd;
  options.withRemove = withRemove;
  options.isMenuBarMenu = MenuBarTunemarksMenu && MenuBarTunemarksMenu() == menu;
  // The rows are laid out before the menu is touched: the lists are read once.
  const MenuRows rows = TunemarksMenuRows(favorite_track, favorite_id, options);
  GlobalModule::DemolishMenu(menu, false);
  AppendMenuRows(menu, rows);
}

void RenderRecentMenu(QMenu* menu, bool withRemove) {
  if (!menu) return;
  MenuOptions options = CurrentOptions();
  options.withRemove = withRemove;
  const MenuRows rows = RecentMenuRows(recent_track, recent_id, options);
  GlobalModule::DemolishMenu(menu, false);
  AppendMenuRows(menu, rows);
}

}  // namespace TunemarkManager
