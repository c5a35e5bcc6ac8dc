// The browser against a player process serving a 100,000-track library, in the main window as the
// program runs it; the benchmarks that open the Library also against one of a million tracks
// (argument 1000000), whose list crosses from the player in many frames. Writing that library and
// the player's reading of it take minutes: run them alone with --benchmark_filter=.../1000000.
//
// Loaders: the Albums category, the library's own playlist and a search for a word many titles
// hold, each from the player (the reply cache emptied first). Reported: the wall time of the load
// until its rows are in the list, the time until its first rows are ("first_ms", goal 100 ms: a
// long playlist shows its first page while the rest comes) and the longest stretch in which the
// main thread's event loop did not turn ("block_ms", goal under 16 ms), which is what a user feels
// as a frozen window. In-run reference: the same load done in one piece, the event loop waiting
// for it ("blocking_..."), whose first rows come with its last. Also the largest single block the
// loads asked the heap for ("largest_mb"; at a million tracks against 100,000: "largest_vs_100k",
// goal about 1, no buffer growing with the library).
//
// Row loading: the library's song list scrolled page by page, each page drawn, waited on until
// its rows are loaded, and drawn again with their covers: rows loaded per second and the longest
// gap between two event-loop turns while loading (goal under 16 ms, one frame). In-run reference:
// the same number of bare BrowserGetTrackAlbumAndArtist round trips awaited one after another
// ("rows_vs_round_trips"). A page's time includes the loader's short wait after a draw (so that a
// quick scroll loads only the page it stops on) and each song's cover export, so rows are far
// slower than bare round trips. The list's first paint, of its first page as it arrives, is
// reported on its own ("first_paint_ms", goal under 16 ms).
//
// Library opening as the user opens it: the window shown, a track playing so that the status poll
// asks the player every second, and the home list's Library row chosen, its rows filling the list
// with the list's slide (which waits in a nested event loop, where the poll may fire); then back
// home and into Library again, the level coming back from the browser's history. Reported: the
// longest gap between two turns of the event loop in each step over several rounds, and the
// longest of all as a ratio to the same window idle with the poll running (goal: no gap over
// 100 ms). Also the live heap the history holds for the Library level while it is left (its rows,
// "history_rows_mb") against a stored record of the same rows ("stored_record_mb").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/Preferences.h"
#include "mainwindow/winMain.h"
#include "platform/Graphics.h"
#include "platform/WorkerPools.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/BenchPlayer.h"
#include "support/BenchTiming.h"
#include "support/LargestAllocation.h"

namespace {

constexpr int kTracks = 100000;
// The largest library the benchmarks that open the Library try: its track list is some 90 MB.
constexpr int kMillionTracks = 1000000;
constexpr int kListWidth = 400, kListHeight = 600;

// Bytes the allocator holds for the program right now.
double HeapBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// Watches the event loop: a zero-interval timer notes the longest time between two of its turns.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
  }
  void Start() {
    longest_ = 0;
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  // Lets the loop turn once more, so a block that ended just now is counted, and stops.
  double StopSeconds() {
    QCoreApplication::processEvents();
    Turn();
    timer_.stop();
    return longest_;
  }

 private:
  void Turn() {
    const qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, double(now - last_) / 1e9);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  double longest_ = 0;
};

// The main window with its browser open, made once for the whole run.
struct BrowserWindow {
  winMain* window = nullptr;
  LargeList* list = nullptr;

  static BrowserWindow& Instance() {
    static BrowserWindow made;
    return made;
  }

 private:
  BrowserWindow() {
    // The players are started by the benchmarks; the browser must never start one of its own.
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    winMain::SetQuitHandler([] {});
    window = winMain::Make();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    list = window->list();
    list->resize(kListWidth, kListHeight);
    window->browserPane().HandControlsToBrowser();
  }
};

// The browser against a player on a large library of `tracks` tracks. Each size has its player,
// started the first time it is asked for and kept for the run; asking for a size moves the
// browser over to its player, its playlists read afresh and its home list shown.
struct BrowserOnLargeLibrary {
  // The window is not shown here: the home list is drawn once by hand, as the window paints it when
  // the browser opens, so the list's own first paint (its button pictures, its fonts) is not
  // counted against a later load or scroll.
  void DrawList() {
    QPainter painter(&frame);
    Graphics g(&painter, kListWidth, kListHeight);
    list->Draw(g, -1, -1, -1, -1);
  }

  // The list's pixels, kept from paint to paint as the window's backing store is (a new image for
  // each page would charge the paint with the first touch of fresh memory, a few milliseconds per
  // megabyte in this virtual machine).
  QImage frame{kListWidth, kListHeight, QImage::Format_ARGB32_Premultiplied};

  QTemporaryDir folder;
  std::unique_ptr<BenchPlayer> player;
  winMain* window = nullptr;
  LargeList* list = nullptr;
  QString libraryID;
  int tracks = 0;
  bool ok = false;

  static BrowserOnLargeLibrary& Instance(int tracks = kTracks) {
    static std::map<int, std::unique_ptr<BrowserOnLargeLibrary>> sizes;
    static BrowserOnLargeLibrary* active = nullptr;
    std::unique_ptr<BrowserOnLargeLibrary>& setup = sizes[tracks];
    if (!setup) setup.reset(new BrowserOnLargeLibrary(tracks));
    if (active != setup.get() && setup->player) setup->Activate();
    active = setup.get();
    return *setup;
  }

  // Back to the home level, with nothing cached, so the next load asks the player.
  void Home() {
    Browser::HistoryJumpTo(0);
    BrowserCache::ClearCache();
    QCoreApplication::processEvents();
  }

 private:
  explicit BrowserOnLargeLibrary(int trackCount) : tracks(trackCount) {
    const QString path = folder.filePath(QStringLiteral("large-library.xml"));
    if (!player::WriteLibraryFile(player::MakeLargeLibrary(tracks), path)) return;
    // A library of a million tracks takes the player a while to read.
    player = std::make_unique<BenchPlayer>(QStringList{QStringLiteral("--library"), path}, 600000);
    if (!player->Ready()) player.reset();
  }

  void Activate() {
    player->Use();
    BrowserWindow& shared = BrowserWindow::Instance();
    window = shared.window;
    list = shared.list;
    GlobalModule::iTunesResponsive = true;
    BrowserCache::ClearCache();
    // The playlists of this size's player, read afresh (another size's may be in place), in the
    // background: waited for here.
    PlaylistManager::ResetLastUpdate();
    QCoro::waitFor(PlaylistManager::LoadListAsync());
    QElapsedTimer reading;
    reading.start();
    while (PlaylistManager::Reading() && reading.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (Browser::DidOpen()) {
      Browser::HistoryJumpTo(0);
      Browser::LoadBaseList();
    } else {
      Browser::Open();
    }
    DrawList();
    const int library = PlaylistManager::LookupPlaylistByKind(1);
    if (library < 0) return;
    libraryID = PlaylistManager::PlaylistID(library);
    ok = list->ListCount() > 0;
  }
};

// A loader shows its "Loading..." page and returns; its rows arrive while the event loop turns.
// Waits for them (the loop turning, as the program's would).
void WaitForFill() {
  QElapsedTimer limit;
  limit.start();
  while (BrowserListFill::Pending() && limit.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
}

// Waits until the list shows its first rows (a long playlist's first page, or the whole list of a
// loader that fills in one piece) or the fill has ended with none.
void WaitForFirstRows(const LargeList* list) {
  QElapsedTimer limit;
  limit.start();
  while (list->ListCount() == 0 && BrowserListFill::Pending() && limit.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
  }
}

template <typename Load>
void MeasureLoad(benchmark::State& state, int tracks, Load&& load) {
  BrowserOnLargeLibrary& setup = BrowserOnLargeLibrary::Instance(tracks);
  if (!setup.ok) {
    state.SkipWithError("the large library, the player or the browser is not ready");
    return;
  }
  std::vector<double> wall, block, first;
  int rows = 0;
  LoopWatch watch;
  // The in-run reference: the same load waited for in one piece, as a blocking loader does.
  setup.Home();
  watch.Start();
  const double blockingWall = SecondsOf([&] {
    const BrowserListFill::SynchronousScope blocking;
    load();
  });
  const double blockingBlock = watch.StopSeconds();
  LargestAllocation::Start();
  for (auto _ : state) {
    state.PauseTiming();
    setup.Home();
    state.ResumeTiming();
    watch.Start();
    QElapsedTimer clock;
    wall.push_back(SecondsOf([&] {
      clock.start();
      load();
      WaitForFirstRows(setup.list);
      first.push_back(double(clock.nsecsElapsed()) / 1e9);
      WaitForFill();
    }));
    block.push_back(watch.StopSeconds());
    rows = setup.list->ListCount();
  }
  state.counters["wall_ms"] = 1000 * Median(wall);
  state.counters["block_ms"] = 1000 * Median(block);
  state.counters["blocking_wall_ms"] = 1000 * blockingWall;
  state.counters["blocking_block_ms"] = 1000 * blockingBlock;
  state.counters["x_goal"] = 1000 * Median(block) / 16;
  // The first screenful: the first rows in the list, goal 100 ms.
  state.counters["first_ms"] = 1000 * Median(first);
  state.counters["first_x_goal"] = 1000 * Median(first) / 100;
  state.counters["rows"] = rows;
  // The largest block the loads asked for: a list held whole needs one as large as the list.
  const double largestMb = double(LargestAllocation::Largest()) / (1024 * 1024);
  state.counters["largest_mb"] = largestMb;
  // The marks brought up to date in the list as filled, as the now-playing display asks on every
  // track change (the view kept). Nothing plays here: the cost is that of finding which rows may be
  // marked, a pass over every row unless the level's rows were indexed. Measured once the memory the
  // fill freed has gone back, whose release holds the heap meanwhile.
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  WorkerPools::WaitForDone();
  std::vector<double> highlights;
  for (int i = 0; i < 20; ++i) highlights.push_back(SecondsOf([] { Browser::UpdateHighlights(true, 1); }));
  state.counters["highlights_ms"] = 1000 * Median(highlights);
  // The first screen of each size, so that a larger library's is told against the usual one's.
  static std::map<int, double> firstBySize, largestBySize;
  firstBySize[tracks] = Median(first);
  largestBySize[tracks] = largestMb;
  if (tracks != kTracks && firstBySize.count(kTracks)) {
    state.counters["first_vs_100k"] = firstBySize[tracks] / std::max(1e-6, firstBySize[kTracks]);
    state.counters["largest_vs_100k"] = largestMb / std::max(1e-6, largestBySize[kTracks]);
  }
}

void BM_LoadAlbumsCategory(benchmark::State& state) {
  MeasureLoad(state, kTracks, [] { Browser::LoadList(QStringLiteral("list_alm")); });
}
BENCHMARK(BM_LoadAlbumsCategory)->Unit(benchmark::kMillisecond)->Iterations(5);

// At the usual large size and at a million tracks, whose first screen should come as soon.
void BM_LoadLibraryPlaylist(benchmark::State& state) {
  const int tracks = int(state.range(0));
  MeasureLoad(state, tracks, [tracks] {
    Browser::LoadPlaylist(BrowserOnLargeLibrary::Instance(tracks).libraryID, QStringLiteral("Library"), 0);
  });
}
BENCHMARK(BM_LoadLibraryPlaylist)->Arg(kTracks)->Arg(kMillionTracks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadSearchOfTheCommonWord(benchmark::State& state) {
  MeasureLoad(state, kTracks, [] {
    Browser::LoadSearch(QString::fromUtf16(player::kLargeLibraryCommonWord), QString(), QString(), false);
  });
}
BENCHMARK(BM_LoadSearchOfTheCommonWord)->Unit(benchmark::kMillisecond)->Iterations(5);

// Draws the page at `top` (which marks its rows on screen and arms the row loader), waits until
// those rows are loaded and the loader has ended, and draws the page again with its covers in, as
// the window repaints the loaded rows. Returns how many rows the page showed.
int DrawPageAndLoad(BrowserOnLargeLibrary& setup, int top) {
  winMain* window = setup.window;
  LargeList* list = setup.list;
  list->ScrollToRow(top, false);
  setup.DrawList();
  std::vector<int> shown;
  for (int row = 0; row < list->ListCount(); ++row) {
    if (list->rows.RowOnScreen[size_t(row)]) shown.push_back(row);
  }
  QElapsedTimer limit;
  limit.start();
  const auto loaded = [&] {
    for (int row : shown) {
      if (!list->rows.Loaded[size_t(row)]) return false;
    }
    return window->thdLoadRows()->State() == CooperativeThread::NotRunning;
  };
  while (!loaded() && limit.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  setup.DrawList();
  return int(shown.size());
}

void BM_ScrollLibrarySongsPageByPage(benchmark::State& state) {
  BrowserOnLargeLibrary& setup = BrowserOnLargeLibrary::Instance(int(state.range(0)));
  if (!setup.ok) {
    state.SkipWithError("the large library, the player or the browser is not ready");
    return;
  }
  setup.Home();
  Browser::LoadPlaylist(setup.libraryID, QStringLiteral("Library"), 0);
  // The window paints the list's first page as it arrives, before the rest is in: the list's first
  // paint at its new size, reported on its own ("first_paint_ms", goal one frame).
  WaitForFirstRows(setup.list);
  const double firstPaint = SecondsOf([&] { setup.DrawList(); });
  WaitForFill();
  LargeList* list = setup.list;
  if (list->ListCount() < setup.tracks / 2) {
    state.SkipWithError("the library's song list did not open");
    return;
  }
  constexpr int kPages = 40;
  const QVariantList probe = ScriptArguments::BrowserTrack(list->rows.Tag[size_t(list->ListCount() / 2)]);
  std::vector<double> perRow, perTrip, gaps;
  int top = 0;
  LoopWatch watch;
  for (auto _ : state) {
    int rows = 0;
    watch.Start();
    const double loading = SecondsOf([&] {
      for (int page = 0; page < kPages; ++page) {
        const int shown = std::max(1, DrawPageAndLoad(setup, top));
        rows += shown;
        top = (top + shown) % std::max(1, list->ListCount() - shown);  // the next page down
      }
    });
    gaps.push_back(watch.StopSeconds());
    const double trips = SecondsOf([&] {
      for (int i = 0; i < rows; ++i) benchmark::DoNotOptimize(_x_BrowserGetTrackAlbumAndArtist(probe));
    });
    perRow.push_back(loading / std::max(1, rows));
    perTrip.push_back(trips / std::max(1, rows));
  }
  state.counters["rows_per_s"] = 1 / Median(perRow);
  state.counters["round_trips_per_s"] = 1 / Median(perTrip);
  state.counters["rows_vs_round_trips"] = Median(perRow) / Median(perTrip);
  state.counters["longest_gap_ms"] = 1000 * *std::max_element(gaps.begin(), gaps.end());
  state.counters["x_goal"] = 1000 * *std::max_element(gaps.begin(), gaps.end()) / 16;
  state.counters["first_paint_ms"] = 1000 * firstPaint;
  state.counters["first_paint_x_goal"] = 1000 * firstPaint / 16;
}
BENCHMARK(BM_ScrollLibrarySongsPageByPage)
    ->Arg(kTracks)
    ->Arg(kMillionTracks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Runs the event loop until `done` holds or `limitMs` passes.
void RunUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer limit;
  limit.start();
  while (!done() && limit.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Chooses the home list's Library row, as a click or Return does, and runs the loop until its
// rows are in and the slide is over; the longest gap meanwhile, in seconds (0: no Library row).
double OpenLibraryFromHome(BrowserOnLargeLibrary& setup, LoopWatch& watch) {
  LargeList* list = setup.list;
  RunUntil([&] { return !BrowserListFill::Pending(); }, 10000);
  int library = -1;
  for (int row = 0; row < list->ListCount() && library < 0; ++row)
    if (list->rows.Tag[size_t(row)] == setup.libraryID) library = row;
  if (library < 0) return 0;
  list->SetListIndex(library, true, false);
  watch.Start();
  Browser::FireListAction();
  RunUntil([&] { return !BrowserListFill::Pending(); }, 60000);
  RunUntil([] { return false; }, 300);  // the slide's last frames and the row loader's first page
  return watch.StopSeconds();
}

void BM_OpenLibraryWithPollRunningAndWindowShown(benchmark::State& state) {
  BrowserOnLargeLibrary& setup = BrowserOnLargeLibrary::Instance(int(state.range(0)));
  if (!setup.ok) return state.SkipWithError("the large library, the player or the browser is not ready");
  winMain* window = setup.window;
  _x_iTunesAction(ScriptArguments::Action(1));  // playing: the poll runs every second
  const qint64 delay = Preferences::StatusUpdateDelay;
  Preferences::StatusUpdateDelay = 1;
  window->show();
  window->tmrCheckID()->SetPeriod(1);
  window->tmrCheckID()->SetMode(Timer::ModeSingle);
  LoopWatch watch;
  // The first poll's answer (the playing track on the display) comes before any watch.
  RunUntil([] { return false; }, 2000);
  std::vector<double> fresh, back, reopened, idle;
  for (auto _ : state) {
    // From a new home list: the playlist is asked of the player.
    Browser::LoadBaseList();
    fresh.push_back(OpenLibraryFromHome(setup, watch));
    // Back home and into Library again: the level comes back from the browser's history.
    watch.Start();
    Browser::HistoryJumpTo(0);
    RunUntil([] { return false; }, 300);
    back.push_back(watch.StopSeconds());
    reopened.push_back(OpenLibraryFromHome(setup, watch));
    watch.Start();
    RunUntil([] { return false; }, 1000);
    idle.push_back(watch.StopSeconds());
  }
  const int rows = setup.list->ListCount();
  // What the history holds for the Library level while it is left: its rows as they are, against
  // the stored record of them it held before (both of the rows shown now, as live heap; the rows
  // are measured by what is freed when they go, so the list is left empty).
  double heldBytes = 0, recordBytes = 0;
  {
    const double before = HeapBytes();
    const QByteArray record = setup.list->SaveState();
    recordBytes = HeapBytes() - before;
  }
  {
    LargeListState held = setup.list->TakeState();
    const double with = HeapBytes();
    held = LargeListState();
    heldBytes = with - HeapBytes();
  }
  window->tmrCheckID()->SetMode(Timer::ModeOff);
  window->hide();
  Preferences::StatusUpdateDelay = delay;
  if (*std::min_element(fresh.begin(), fresh.end()) == 0) return state.SkipWithError("no Library row on the home list");
  const auto most = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
  const double longest = std::max({most(fresh), most(back), most(reopened)});
  state.counters["rows"] = rows;
  state.counters["fresh_gap_ms"] = 1000 * most(fresh);
  state.counters["back_gap_ms"] = 1000 * most(back);
  state.counters["reopened_gap_ms"] = 1000 * most(reopened);
  state.counters["longest_gap_ms"] = 1000 * longest;
  state.counters["idle_gap_ms"] = 1000 * most(idle);
  state.counters["gap_vs_idle"] = longest / std::max(1e-4, most(idle));
  state.counters["history_rows_mb"] = heldBytes / 1e6;
  state.counters["stored_record_mb"] = recordBytes / 1e6;
  state.counters["x_goal"] = 1000 * longest / 100;
}
BENCHMARK(BM_OpenLibraryWithPollRunningAndWindowShown)
    ->Arg(kTracks)
    ->Arg(kMillionTracks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
