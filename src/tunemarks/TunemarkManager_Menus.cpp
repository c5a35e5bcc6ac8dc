#include "tunemarks/TunemarkManager_Menus.h"

#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "core/GlobalModule_Menus.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "tunemarks/MenuRowBuilder.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkMenuLayout.h"

namespace TunemarkManager {

namespace {

// What a kept Tunemarks menu was last built from: the menu bar's (refreshed before every menu
// opening and key combination) and the control bar's popups, which stay built between openings.
// With thousands of tunemarks a rebuild takes seconds, and the same lists and options build the
// same menu, so a menu still holding that build is left as it is.
struct MenuBuild {
  QPointer<QMenu> menu;
  std::vector<TrackInfo> songs;
  std::vector<qint64> ids;
  MenuOptions options;
  qsizetype items = 0;  // the items it was left with (one may be swapped for the bar's own)
};

// One build per menu that has been filled; a deleted menu's build goes at the next filling.
std::vector<MenuBuild>& LastBuilds() {
  static std::vector<MenuBuild> builds;
  return builds;
}

MenuBuild& LastBuildOf(QMenu* menu) {
  std::vector<MenuBuild>& builds = LastBuilds();
  std::erase_if(builds, [](const MenuBuild& build) { return build.menu.isNull(); });
  for (MenuBuild& build : builds) {
    if (build.menu == menu) return build;
  }
  return builds.emplace_back(MenuBuild{menu, {}, {}, {}, -1});
}

// Every field a song's entry may show or act on.
bool SameSong(const TrackInfo& a, const TrackInfo& b) {
  return a.Title == b.Title && a.Artist == b.Artist && a.Album == b.Album && a.AmazonURL == b.AmazonURL &&
         a.StreamURL == b.StreamURL && a.TrackID == b.TrackID && a.PlaylistID == b.PlaylistID &&
         a.TrackIndex == b.TrackIndex && a.RefID == b.RefID && a.Favorite == b.Favorite && a.iTunesURL == b.iTunesURL &&
         a.FromStream() == b.FromStream();
}

bool StillBuilt(const MenuBuild& build, QMenu* menu, const MenuOptions& options) {
  return build.menu == menu && build.items == menu->actions().size() && build.options == options &&
         build.ids == favorite_id &&
         std::equal(build.songs.begin(), build.songs.end(), favorite_track.begin(), favorite_track.end(), SameSong);
}

MenuOptions CurrentOptions() {
  MenuOptions options;
  options.cleanTags = Preferences::CleanTags;
  options.showArt = Preferences::ShowAlbumArtInMenus;
  options.kiosk = ShellState::KioskMode;
  const winMain* window = winMain::Instance();
  options.displayingNoTrack = !window || window->nowPlaying().DisplayingNoTrack();
  return options;
}

}  // namespace

void RenderTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove) {
  if (!menu) return;
  MenuOptions options = CurrentOptions();
  options.addAtEnd = addAtEnd;
  options.withRemove = withRemove;
  options.isMenuBarMenu = MenuBarTunemarksMenu && MenuBarTunemarksMenu() == menu;
  MenuBuild& last = LastBuildOf(menu);
  if (StillBuilt(last, menu, options)) return;
  // The rows are laid out before the menu is touched: the lists are read once.
  const MenuRows rows = TunemarksMenuRows(favorite_track, favorite_id, options);
  GlobalModule::DemolishMenu(menu, false);
  AppendMenuRows(menu, rows);
  last = MenuBuild{menu, favorite_track, favorite_id, options, menu->actions().size()};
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
