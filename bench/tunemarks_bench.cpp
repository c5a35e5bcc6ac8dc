// The menu refresh that runs before every menu opens and before every key combination is matched:
// the links, Tunemarks and Last 10 menus of the menu bar rebuilt for a displayed song, 50 tunemarks
// and 10 recent songs (icons already cached, long titles clipped), against adding as many bare
// items to a menu, measured in the same run. The goal is under 10 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>

#include "app/App.h"
#include "app/AppSeams.h"
#include "app/LayerHooks.h"
#include "app/MenuAccessors.h"
#include "core/GlobalModule_Menus.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "platform/MemoryRelease.h"
#include "support/BenchTiming.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkManager_Menus.h"
#include "tunemarks/TunemarksPane.h"

namespace {

TrackInfo Song(int i) {
  TrackInfo song;
  // Every third title is long enough to be clipped, with its detail lines in the submenu.
  song.Title = i % 3 == 0
                   ? QStringLiteral("A Rather Long Song Title Number %1 (Extended Live Version & Remastered)").arg(i)
                   : QStringLiteral("Song %1").arg(i);
  song.Artist = QStringLiteral("Artist %1").arg(i % 7);
  song.Album = QStringLiteral("Album %1").arg(i % 11);
  song.TrackID = QString::number(1000 + i);
  return song;
}

// Every item a user can reach: submenus filled when they open are opened for the count, so the
// reference stays the size of the whole menus however they are built.
int CountItems(QMenu* menu) {
  int count = 0;
  for (const QAction* action : menu->actions()) {
    ++count;
    if (QMenu* submenu = action->menu()) {
      emit submenu->aboutToShow();
      count += CountItems(submenu);
    }
  }
  return count;
}

void BM_UpdateLinkMenusRatio(benchmark::State& state) {
  LayerHooks::Install();
  Preferences::ShowAlbumArtInMenus = true;
  TunemarkManager::ResetForTest();
  for (int i = 0; i < 50; ++i) {
    TunemarkManager::favorite_track.push_back(Song(i));
    TunemarkManager::favorite_id.push_back(i + 1);
  }
  for (int i = 0; i < 10; ++i) {
    TunemarkManager::recent_track.push_back(Song(100 + i));
    TunemarkManager::recent_id.push_back(i + 1);
  }
  NowPlaying::State& shown = PartTestAccess::State(winMain::Make()->nowPlaying());
  shown.que.title = QStringLiteral("Playing Song");
  shown.que.artist = QStringLiteral("Playing Artist");
  shown.que.album = QStringLiteral("Playing Album");
  shown.sCurrentTrackID = QStringLiteral("4242");
  App app;
  app.SetSeams(AppSeams::Live());
  app.UpdateLinkMenus();  // the icons go into their cache once
  const int items = CountItems(LinksMenu()) + CountItems(TunemarksMenu()) + CountItems(RecentMenu());

  std::vector<double> refresh, reference;
  for (auto _ : state) {
    refresh.push_back(SecondsOf([&] { app.UpdateLinkMenus(); }));
    reference.push_back(SecondsOf([&] {
      QMenu menu;
      for (int i = 0; i < items; ++i) menu.addAction(new QAction(QStringLiteral("Item"), &menu));
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["items"] = items;
  state.counters["refresh_ms"] = 1000 * Median(refresh);
  state.counters["bare_items_ms"] = 1000 * Median(reference);
  state.counters["refresh_vs_bare_items"] = Median(refresh) / Median(reference);
}
BENCHMARK(BM_UpdateLinkMenusRatio)->Unit(benchmark::kMillisecond)->Iterations(30);

// Loading 100,000 stored entries: all one song with one id (the shape that once grew with the cube
// of the list), and as many different songs, against reading the same records with the key list
// alone, measured in the same run. The goal is the whole load under a second, and the ratio
// staying the same from 10,000 to 100,000 entries (a load that grows with the list, no faster).
QByteArray StoredEntries(int count, bool allEqual) {
  KeyList list = KeyList::BinaryWriter();
  for (int i = 0; i < count; ++i) {
    TrackInfo song = Song(allEqual ? 1 : i);
    song.RefID = 1;
    list.AddItem("item", song.AsString());
  }
  return list.GetData();
}

void BM_LoadTunemarksRatio(benchmark::State& state) {
  const QByteArray stored = StoredEntries(int(state.range(0)), state.range(1) != 0);
  std::vector<double> load, reference;
  for (auto _ : state) {
    TunemarkManager::ResetForTest();
    load.push_back(SecondsOf([&] { TunemarkManager::LoadList(stored); }));
    reference.push_back(SecondsOf([&] {
      KeyList list = KeyList::BinaryWriter();
      list.AddData(stored);
      QByteArray item;
      while (list.NextItem("item", item)) {
        TrackInfo song;
        song.FromString(item);
        benchmark::DoNotOptimize(song);
      }
    }));
  }
  TunemarkManager::ResetForTest();
  state.counters["load_ms"] = 1000 * Median(load);
  state.counters["parse_only_ms"] = 1000 * Median(reference);
  state.counters["load_vs_parse_only"] = Median(load) / Median(reference);
}
BENCHMARK(BM_LoadTunemarksRatio)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// After an import of 10,000 tunemarks: the menu bar's refresh (run before every menu opening and
// key combination) with the list unchanged, and the tunemarks button's popup built afresh, each
// against adding 10,000 bare items to a menu, measured in the same run. The goal: a refresh that
// costs next to nothing, and a popup no slower than a few times the bare items.
void BM_TenThousandTunemarks(benchmark::State& state) {
  LayerHooks::Install();
  Preferences::ShowAlbumArtInMenus = true;
  TunemarkManager::ResetForTest();
  for (int i = 0; i < 10'000; ++i) {
    TunemarkManager::favorite_track.push_back(Song(i));
    TunemarkManager::favorite_id.push_back(i + 1);
  }
  App app;
  app.SetSeams(AppSeams::Live());
  app.UpdateLinkMenus();  // the first build after the import
  std::vector<double> refresh, popup, reference;
  for (auto _ : state) {
    refresh.push_back(SecondsOf([&] { app.UpdateLinkMenus(); }));
    popup.push_back(SecondsOf([&] {
      QMenu menu;
      TunemarkManager::RenderTunemarksMenu(&menu, false, false);
    }));
    reference.push_back(SecondsOf([&] {
      QMenu menu;
      for (int i = 0; i < 10'000; ++i) menu.addAction(new QAction(QStringLiteral("Item"), &menu));
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TunemarkManager::ResetForTest();
  state.counters["refresh_ms"] = 1000 * Median(refresh);
  state.counters["popup_ms"] = 1000 * Median(popup);
  state.counters["bare_items_ms"] = 1000 * Median(reference);
  state.counters["refresh_vs_bare_items"] = Median(refresh) / Median(reference);
  state.counters["popup_vs_bare_items"] = Median(popup) / Median(reference);
}
BENCHMARK(BM_TenThousandTunemarks)->Unit(benchmark::kMillisecond)->Iterations(5);

// After an import of 10,000 tunemarks: opening the tunemarks button's menu (brought up to date,
// shown and closed) the first time and at later openings with the list unchanged, and opening the
// links button's menu that carries it as a submenu. References in the same run: adding 10,000 bare
// items to a menu (what the first opening's build is measured against), and showing and closing a
// menu of 10,000 bare items built beforehand (what a later opening cannot go below: the toolkit lays
// out a menu of many columns again at every showing). The menu is built ahead after the import, a
// slice per turn of the event loop (reported: the whole readying, its turns and the longest turn).
// The goals: the longest turn within a frame or two (under 20 ms), and the first opening, like the
// later ones, within a small multiple of the bare menu's showing (under 200 ms).
// The process's resident memory in MB, from the kernel's own account.
double ResidentMB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

// A menu popped up, laid out and shown, and closed again.
void ShowAndClose(QMenu* menu) {
  menu->popup(QPoint(0, 0));
  QCoreApplication::processEvents();
  menu->close();
}

void BM_TunemarksButtonOpening(benchmark::State& state) {
  LayerHooks::Install();
  Preferences::ShowAlbumArtInMenus = true;
  const bool viewTunemarks = Preferences::ViewTunemarks;
  Preferences::ViewTunemarks = false;  // the links menu carries the Tunemarks submenu
  TunemarkManager::ResetForTest();
  App app;
  app.SetSeams(AppSeams::Live());
  TunemarksPane& pane = winMain::Make()->tunemarksPane();
  // The window's own start-up work is done before the import, so that the turns counted below are
  // the menu's.
  for (QElapsedTimer settling; !settling.isValid() || !settling.hasExpired(300);) {
    if (!settling.isValid()) settling.start();
    QCoreApplication::processEvents();
  }
  MemoryRelease::ReturnFreedMemory();
  const double residentBefore = ResidentMB();
  for (int i = 0; i < 10'000; ++i) {
    TunemarkManager::favorite_track.push_back(Song(i));
    TunemarkManager::favorite_id.push_back(i + 1);
  }
  // The menu is built ahead, a slice per turn of the event loop, once the list has changed: the
  // longest of those turns is what the window stops for.
  TunemarkManager::TunemarksChanged();
  std::vector<double> readyingTurns;
  const double readying = SecondsOf([&] {
    while (TunemarkManager::TunemarksMenuBeingReadied(pane.KeptTunemarksMenu()))
      readyingTurns.push_back(SecondsOf([] { QCoreApplication::processEvents(); }));
  });
  const double first = SecondsOf([&] { ShowAndClose(pane.TunemarksMenu(false)); });
  // What keeping the built menu holds, once what the build freed has gone back.
  MemoryRelease::ReturnFreedMemory();
  const double keptMB = ResidentMB() - residentBefore;
  QMenu bareMenu;
  for (int i = 0; i < 10'000; ++i) bareMenu.addAction(new QAction(QStringLiteral("Item"), &bareMenu));
  std::vector<double> later, links, bareItems, bareShown;
  for (auto _ : state) {
    later.push_back(SecondsOf([&] { ShowAndClose(pane.TunemarksMenu(false)); }));
    links.push_back(SecondsOf([&] {
      QMenu* menu = pane.BuildLinkMenu(false);
      ShowAndClose(menu);
      GlobalModule::DemolishMenu(menu, true);
    }));
    bareItems.push_back(SecondsOf([&] {
      QMenu menu;
      for (int i = 0; i < 10'000; ++i) menu.addAction(new QAction(QStringLiteral("Item"), &menu));
    }));
    bareShown.push_back(SecondsOf([&] { ShowAndClose(&bareMenu); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TunemarkManager::ResetForTest();
  Preferences::ViewTunemarks = viewTunemarks;
  state.counters["readying_ms"] = 1000 * readying;
  state.counters["readying_turns"] = double(readyingTurns.size());
  state.counters["readying_longest_turn_ms"] =
      readyingTurns.empty() ? 0.0 : 1000 * *std::max_element(readyingTurns.begin(), readyingTurns.end());
  state.counters["kept_menu_MB"] = keptMB;
  state.counters["first_opening_ms"] = 1000 * first;
  state.counters["later_opening_ms"] = 1000 * Median(later);
  state.counters["links_opening_ms"] = 1000 * Median(links);
  state.counters["bare_items_ms"] = 1000 * Median(bareItems);
  state.counters["bare_menu_shown_ms"] = 1000 * Median(bareShown);
  state.counters["first_vs_bare_items"] = first / Median(bareItems);
  state.counters["later_vs_bare_menu_shown"] = Median(later) / Median(bareShown);
  state.counters["links_vs_bare_menu_shown"] = Median(links) / Median(bareShown);
}
BENCHMARK(BM_TunemarksButtonOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// Opens the last submenu of each menu down to the oldest tunemark's own, as a user reaching it does;
// `items` is the longest menu met, `levels` the submenus opened.
void OpenEachSubmenuTowardsTheEnd(QMenu* menu, int& items, int& levels) {
  // The last item with a submenu leads to the oldest tunemarks; every other row is counted.
  QMenu* next = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->menu()) next = action->menu();
  }
  items = std::max(items, int(menu->actions().size()));
  if (!next || levels > 8) return;
  emit next->aboutToShow();
  if (!next->actions().isEmpty() && !next->actions().constLast()->menu()) {
    ++levels;
    items = std::max(items, int(next->actions().size()));
    return;  // a song's submenu: its links
  }
  ++levels;
  OpenEachSubmenuTowardsTheEnd(next, items, levels);
}

// Right after a start with 10,000 tunemarks (the list loaded, the window's first turns still to
// come): the first opening of the tunemarks button's menu and of the menu bar's Tunemarks menu,
// each brought up to date, shown and closed; then reaching the oldest tunemark by opening the
// submenus that lead to it. Reference in the same run: showing a menu of 40 bare items, about a
// screenful. The goal: each first opening under 100 ms, and no menu longer than a screen.
void BM_TunemarksMenuFirstOpening(benchmark::State& state) {
  LayerHooks::Install();
  Preferences::ShowAlbumArtInMenus = true;
  TunemarkManager::ResetForTest();
  App app;
  app.SetSeams(AppSeams::Live());
  TunemarksPane& pane = winMain::Make()->tunemarksPane();
  QMenu bareMenu;
  for (int i = 0; i < 40; ++i) bareMenu.addAction(new QAction(QStringLiteral("Item"), &bareMenu));
  std::vector<double> button, bar, reach, bare;
  int topItems = 0, longestMenu = 0, levels = 0;
  for (auto _ : state) {
    TunemarkManager::ResetForTest();
    QCoreApplication::processEvents();
    // Other songs at each pass, so no menu holds them already.
    const int first = int(button.size()) * 10'000;
    for (int i = 0; i < 10'000; ++i) {
      TunemarkManager::favorite_track.push_back(Song(first + i));
      TunemarkManager::favorite_id.push_back(i + 1);
    }
    TunemarkManager::TunemarksChanged();  // as the settings' load of the list does
    button.push_back(SecondsOf([&] { ShowAndClose(pane.TunemarksMenu(false)); }));
    bar.push_back(SecondsOf([&] {
      app.UpdateLinkMenus();
      ShowAndClose(TunemarksMenu());
    }));
    topItems = int(TunemarksMenu()->actions().size());
    longestMenu = 0;
    levels = 0;
    reach.push_back(SecondsOf([&] { OpenEachSubmenuTowardsTheEnd(TunemarksMenu(), longestMenu, levels); }));
    bare.push_back(SecondsOf([&] { ShowAndClose(&bareMenu); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TunemarkManager::ResetForTest();
  state.counters["button_first_opening_ms"] = 1000 * Median(button);
  state.counters["menu_bar_first_opening_ms"] = 1000 * Median(bar);
  state.counters["reach_oldest_ms"] = 1000 * Median(reach);
  state.counters["top_level_items"] = topItems;
  state.counters["longest_menu_items"] = longestMenu;
  state.counters["submenu_levels_to_oldest"] = levels;
  state.counters["bare_40_items_shown_ms"] = 1000 * Median(bare);
  state.counters["button_vs_bare_40"] = Median(button) / Median(bare);
}
BENCHMARK(BM_TunemarksMenuFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
