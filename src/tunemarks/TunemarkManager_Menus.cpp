#include "tunemarks/TunemarkManager_Menus.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/GlobalModule_Menus.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "tunemarks/MenuRowBuilder.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkMenuLayout.h"
#include "tunemarks/TunemarksMenuBuild.h"
#include "tunemarks/TunemarksPane.h"

namespace TunemarkManager {

namespace {

// What a kept Tunemarks menu was last built from: the menu bar's (refreshed before every menu
// opening and key combination) and the control bar's popups, which stay built between openings.
// The same lists and options build the same menu, so a menu still holding that build is left as it
// is (every entry reads its artwork and measures its caption again otherwise, before every menu
// opening); a build still under way goes on.
struct MenuBuild {
  QPointer<QMenu> menu;
  std::shared_ptr<const TunemarkLists> lists;
  MenuOptions options;
  qsizetype items = -1;                          // the items it was left with (one may be swapped for the bar's own)
  std::shared_ptr<TunemarksMenuBuild> underway;  // null once the menu is whole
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
  return builds.emplace_back(MenuBuild{menu, nullptr, {}, -1, nullptr});
}

// A menu's build (and the groups it fills as they open) keeps the lists it was made from.
bool ListsAreCurrent(const std::shared_ptr<const TunemarkLists>& lists) {
  return lists && lists->Holds(favorite_track, favorite_id);
}

// Whether a song shows only enables "Add Tunemark" or not, and the menu's placement only puts that
// item first or last: both are set in place, as playback starting and stopping, or a menu opening
// upwards, would otherwise rebuild the whole menu.
bool SameEntries(MenuOptions a, MenuOptions b) {
  a.displayingNoTrack = b.displayingNoTrack = false;
  // The menu bar's menu ends with "Remove all Tunemarks...", after which no item is moved.
  if (!a.isMenuBarMenu && !b.isMenuBarMenu) a.addAtEnd = b.addAtEnd = false;
  return a == b;
}

bool StillBuilt(const MenuBuild& build, QMenu* menu, const MenuOptions& options) {
  return build.menu == menu && !build.underway && build.items == menu->actions().size() &&
         SameEntries(build.options, options) && ListsAreCurrent(build.lists);
}

bool BuildingSame(const MenuBuild& build, const MenuOptions& options) {
  return build.underway && SameEntries(build.options, options) && ListsAreCurrent(build.lists);
}

void StartBuild(MenuBuild& build, QMenu* menu, const MenuOptions& options) {
  auto lists = std::make_shared<const TunemarkLists>(TunemarkLists{favorite_track, favorite_id});
  build = MenuBuild{menu, lists, options, -1, std::make_shared<TunemarksMenuBuild>(menu, lists, options)};
}

void Settle(MenuBuild& build) {
  build.underway.reset();
  build.items = build.menu ? build.menu->actions().size() : -1;
}

bool HasEntries(const MenuBuild& build) {
  return build.lists && TunemarkEntryCount(build.lists->songs, build.lists->ids) > 0;
}

// Moves "Add Tunemark" to the end the placement asks for: first and followed by a divider, or last
// after the divider that ends the entries. With no entries both are the same: the item, a divider
// and "What are Tunemarks?".
void PlaceAddItem(QMenu* menu, MenuBuild& build, bool addAtEnd) {
  if (build.options.addAtEnd == addAtEnd) return;
  build.options.addAtEnd = addAtEnd;
  if (!HasEntries(build)) return;
  const QList<QAction*> items = menu->actions();
  if (items.size() < 3) return;
  if (addAtEnd) {
    QAction* divider = items[1];
    menu->removeAction(divider);
    if (divider->parent() == menu) divider->deleteLater();
    menu->removeAction(items[0]);
    menu->addAction(items[0]);
  } else {
    QAction* add = items.constLast();
    menu->removeAction(add);
    menu->insertAction(items[0], add);
    menu->insertSeparator(items[0]);
  }
  build.items = menu->actions().size();
}

void ShowAddState(QMenu* menu, const MenuBuild& build, const MenuOptions& options) {
  if (menu->actions().isEmpty()) return;
  const bool last = options.addAtEnd && HasEntries(build);
  QAction* add = last ? menu->actions().constLast() : menu->actions().constFirst();
  add->setEnabled(options.addAtEnd || !options.displayingNoTrack);
}

MenuOptions CurrentOptions() {
  MenuOptions options;
  options.cleanTags = Preferences::CleanTags;
  options.showArt = Preferences::ShowAlbumArtInMenus;
  options.kiosk = ShellState::KioskMode;
  options.displayingNoTrack = TunemarksPane::DisplayingNoTrack();
  return options;
}

MenuOptions OptionsFor(QMenu* menu, bool addAtEnd, bool withRemove) {
  MenuOptions options = CurrentOptions();
  options.addAtEnd = addAtEnd;
  options.withRemove = withRemove;
  options.isMenuBarMenu = MenuBarTunemarksMenu && MenuBarTunemarksMenu() == menu;
  return options;
}

// A slice of a build under way per turn of the event loop, each a few milliseconds: the display's
// frames go on between them.
constexpr qint64 kSliceBudgetMs = 4;

void StepLater(QMenu* menu, const std::weak_ptr<TunemarksMenuBuild>& build) {
  QTimer::singleShot(0, menu, [menu, build] {
    const std::shared_ptr<TunemarksMenuBuild> underway = build.lock();
    if (!underway) return;  // finished by an opening, or given up for a newer one
    MenuBuild& last = LastBuildOf(menu);
    if (last.underway != underway) return;
    if (underway->Step(kSliceBudgetMs))
      Settle(last);
    else
      StepLater(menu, build);
  });
}

struct KeptMenu {
  QPointer<QMenu> menu;
  bool addAtEnd = false;
  bool withRemove = false;
};

std::vector<KeptMenu>& KeptMenus() {
  static std::vector<KeptMenu> menus;
  return menus;
}

bool readyingPosted = false;

void ReadyKeptMenus() {
  readyingPosted = false;
  std::erase_if(KeptMenus(), [](const KeptMenu& kept) { return kept.menu.isNull(); });
  for (const KeptMenu& kept : KeptMenus()) ReadyTunemarksMenu(kept.menu, kept.addAtEnd, kept.withRemove);
}

}  // namespace

void RenderTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove) {
  if (!menu) return;
  const MenuOptions options = OptionsFor(menu, addAtEnd, withRemove);
  MenuBuild& last = LastBuildOf(menu);
  if (!BuildingSame(last, options) && !StillBuilt(last, menu, options)) StartBuild(last, menu, options);
  if (last.underway) {
    last.underway->Finish();
    Settle(last);
  }
  if (!options.isMenuBarMenu) PlaceAddItem(menu, last, options.addAtEnd);
  ShowAddState(menu, last, options);
}

void ReadyTunemarksMenu(QMenu* menu, bool addAtEnd, bool withRemove) {
  // An open menu is not rebuilt under the pointer: the next opening brings it up to date.
  if (!menu || menu->isVisible()) return;
  const MenuOptions options = OptionsFor(menu, addAtEnd, withRemove);
  MenuBuild& last = LastBuildOf(menu);
  if (BuildingSame(last, options) || StillBuilt(last, menu, options)) return;
  StartBuild(last, menu, options);
  StepLater(menu, last.underway);
}

void KeepTunemarksMenuReady(QMenu* menu, bool addAtEnd, bool withRemove) {
  if (!menu) return;
  KeptMenus().push_back({menu, addAtEnd, withRemove});
  TunemarksChanged();
}

bool TunemarksMenuBeingReadied(QMenu* menu) {
  if (!menu) return false;
  if (readyingPosted) {
    for (const KeptMenu& kept : KeptMenus()) {
      if (kept.menu == menu) return true;
    }
  }
  return LastBuildOf(menu).underway != nullptr;
}

void TunemarksChanged() {
  if (readyingPosted || KeptMenus().empty() || !QCoreApplication::instance()) return;
  readyingPosted = true;
  QTimer::singleShot(0, QCoreApplication::instance(), ReadyKeptMenus);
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
