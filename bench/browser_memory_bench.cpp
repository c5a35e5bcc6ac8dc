// Memory over a day of listening and browsing: the main window as the program runs it, its browser
// at the default look (the grid), against the stand-in player on a 1,000-track library whose
// albums have artwork, the covers exported into this run's own cache folder.
//
// BM_MemoryOverTracksAndPaging, one run in four steps, each measured as resident memory (VmRSS)
// and live heap (the allocator's bytes in use), after freed memory was handed back as the
// program's quiet-moment timer does:
//  1. idle: the window with the browser's home list drawn, nothing playing (the reference);
//  2. tracks: the library's songs open, the player moving to a new track 500 times; each new track
//     is taken as the status poll takes it (the browser follows it to its row) and the rows shown
//     are drawn and loaded with their covers. Goal: at most +15 MB over the 150 tracks after the
//     first 20 ("tracks_x_goal" = growth / 15 MB);
//  3. paging: 30 pages down the same grid, each drawn and loaded, about 1,000 covered rows in all.
//     Goal: at most +20 MB ("paging_x_goal");
//  4. home: back to the home list and a quiet minute (its timer's work triggered at once). Goal:
//     within 10 MB of the idle figure ("home_x_goal").
// Also the rows that got a cover, and how many cover files were read ("cover_reads"; a cover is
// read once while its picture is kept).
//
// Bounded: a few minutes (the tracks step dominates: each track is one round of the player).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserCoverPictures.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/Preferences.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/Graphics.h"
#include "platform/MemoryRelease.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/BenchPlayer.h"

namespace {

constexpr int kTracks = 1000;
constexpr int kPlays = 500;
constexpr int kFirstPlays = 20;
constexpr int kMeasuredPlays = 150;
constexpr int kPages = 30;
// A window of the size the figures of the issue were taken at, the browser taking most of it.
constexpr int kListWidth = 1000, kListHeight = 700;
constexpr double kMB = 1024.0 * 1024.0;

struct Memory {
  double rss = 0;   // resident, bytes
  double heap = 0;  // live heap, bytes
};

double ResidentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmRSS:")) continue;
    return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
  }
  return 0;
}

// What the program holds once its quiet-moment timer has handed freed memory back.
Memory Measure() {
  MemoryRelease::ReturnFreedMemory();
  const struct mallinfo2 info = ::mallinfo2();
  return {ResidentBytes(), double(info.uordblks + info.hblkhd)};
}

void RunUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer limit;
  limit.start();
  while (!done() && limit.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Private folders before anything reads them: the covers go to this run's cache folder, and the
// settings are the defaults.
void UsePrivateFolders(const QTemporaryDir& home) {
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const QString folder = home.filePath(QString::fromLatin1(name));
    QDir().mkpath(folder);
    qputenv(name, folder.toUtf8());
  }
}

class Session {
 public:
  bool Ready() const { return ready_; }
  winMain* window = nullptr;
  LargeList* list = nullptr;
  QString libraryID;

  Session() {
    MemoryRelease::ShareHeapsBetweenThreads();
    UsePrivateFolders(home_);
    Preferences::Load();
    const QString path = home_.filePath(QStringLiteral("library.xml"));
    if (!player::WriteLibraryFile(player::MakeLargeLibrary(kTracks), path)) return;
    if (!BenchPlayer::Instance({QStringLiteral("--library"), path}).Ready()) return;
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    winMain::SetQuitHandler([] {});
    window = winMain::Make();  // built here, as the application builds it at start
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    list = window->list();
    list->resize(kListWidth, kListHeight);
    window->browserPane().HandControlsToBrowser();
    GlobalModule::iTunesResponsive = true;
    QCoro::waitFor(PlaylistManager::LoadListAsync());
    Browser::Open();
    Draw();
    const int library = PlaylistManager::LookupPlaylistByKind(1);
    if (library < 0) return;
    libraryID = PlaylistManager::PlaylistID(library);
    ready_ = list->ListCount() > 0;
  }

  void Draw() {
    QPainter painter(&frame_);
    Graphics g(&painter, kListWidth, kListHeight);
    list->Draw(g, -1, -1, -1, -1);
  }

  // Draws the list where it is scrolled, waits until the rows shown are loaded and the loader has
  // ended, and draws again with their covers, as the window repaints loaded rows. The rows shown.
  int DrawAndLoad() {
    Draw();
    std::vector<int> shown;
    for (int row = 0; row < list->ListCount(); ++row) {
      if (list->rows.RowOnScreen[size_t(row)]) shown.push_back(row);
    }
    RunUntil(
        [&] {
          for (int row : shown) {
            if (!list->rows.Loaded[size_t(row)]) return false;
          }
          return window->thdLoadRows()->State() == CooperativeThread::NotRunning;
        },
        30000);
    Draw();
    return int(shown.size());
  }

  bool OpenLibrary() {
    Browser::LoadPlaylist(libraryID, QStringLiteral("Library"), 0);
    RunUntil([] { return !BrowserListFill::Pending(); }, 60000);
    DrawAndLoad();
    return list->ListCount() >= kTracks / 2;
  }

  // The player moves to its next track and the window takes the new status as the poll would.
  void NextTrack() {
    _x_iTunesAction(ScriptArguments::Action(3));
    window->nowPlaying().CheckID_Step2(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())));
    RunUntil([this] { return !window->transitions().isDoingAnimation(); }, 5000);
    DrawAndLoad();
  }

  int RowsWithPictures() const {
    int count = 0;
    for (int row = 0; row < list->ListCount(); ++row) count += list->Icon(row) != nullptr;
    return count;
  }

 private:
  QTemporaryDir home_;
  QImage frame_{kListWidth, kListHeight, QImage::Format_ARGB32_Premultiplied};
  bool ready_ = false;
};

void Report(benchmark::State& state, const char* name, const Memory& m) {
  state.counters[std::string(name) + "_rss_mb"] = m.rss / kMB;
  state.counters[std::string(name) + "_heap_mb"] = m.heap / kMB;
}

void BM_MemoryOverTracksAndPaging(benchmark::State& state) {
  static Session session;
  if (!session.Ready()) return state.SkipWithError("the library, the player or the browser is not ready");
  for (auto _ : state) {
    RunUntil([] { return false; }, 1000);
    const Memory idle = Measure();
    if (!session.OpenLibrary()) return state.SkipWithError("the library's songs did not open");
    _x_BrowserPlayTrack(ScriptArguments::BrowserPlayPlaylist(session.libraryID));
    Memory afterFirst, afterMeasured;
    for (int play = 1; play <= kPlays; ++play) {
      session.NextTrack();
      if (play == kFirstPlays) afterFirst = Measure();
      if (play == kFirstPlays + kMeasuredPlays) afterMeasured = Measure();
    }
    const Memory afterTracks = Measure();
    const int coveredWhilePlaying = session.RowsWithPictures();

    LargeList* list = session.list;
    list->ScrollToRow(0, false);
    session.DrawAndLoad();
    const Memory beforePaging = Measure();
    int paged = 0, top = 0;
    for (int page = 0; page < kPages; ++page) {
      list->ScrollToRow(top, false);
      const int shown = std::max(1, session.DrawAndLoad());
      paged += shown;
      top = std::min(top + shown, list->ListCount() - 1);
    }
    const Memory afterPaging = Measure();
    const int coveredAfterPaging = session.RowsWithPictures();

    Browser::HistoryJumpTo(0);
    session.DrawAndLoad();
    // The quiet minute: what its timer does, done now, then the loop left quiet until it is done.
    MemoryRelease::ReturnFreedMemoryWhenQuiet();
    RunUntil([] { return false; }, 2000);
    const Memory home = Measure();

    Report(state, "idle", idle);
    Report(state, "tracks_20", afterFirst);
    Report(state, "tracks_170", afterMeasured);
    Report(state, "tracks_500", afterTracks);
    Report(state, "paging_before", beforePaging);
    Report(state, "paging_after", afterPaging);
    Report(state, "home", home);
    const double tracksGrowth = (afterMeasured.rss - afterFirst.rss) / kMB;
    const double pagingGrowth = (afterPaging.rss - beforePaging.rss) / kMB;
    const double homeAbove = (home.rss - idle.rss) / kMB;
    state.counters["tracks_growth_mb"] = tracksGrowth;
    state.counters["tracks_heap_growth_mb"] = (afterMeasured.heap - afterFirst.heap) / kMB;
    state.counters["tracks_x_goal"] = tracksGrowth / 15;
    state.counters["paging_growth_mb"] = pagingGrowth;
    state.counters["paging_heap_growth_mb"] = (afterPaging.heap - beforePaging.heap) / kMB;
    state.counters["paging_x_goal"] = pagingGrowth / 20;
    state.counters["home_above_idle_mb"] = homeAbove;
    state.counters["home_heap_above_idle_mb"] = (home.heap - idle.heap) / kMB;
    state.counters["home_x_goal"] = homeAbove / 10;
    state.counters["rows_paged"] = paged;
    state.counters["rows_covered_playing"] = coveredWhilePlaying;
    state.counters["rows_covered_paging"] = coveredAfterPaging;
    state.counters["cover_reads"] = double(BrowserCoverPictures::Reads());
  }
}
BENCHMARK(BM_MemoryOverTracksAndPaging)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
