// The import and export window and the keyboard-shortcuts overlay, each against a reference
// measured in the same run. BM_ImportLongestHold and BM_ImportAndSaveLongestHold ping a window on
// an X server: run them as
// `QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/windows_bench --benchmark_filter=Hold`.
//
// Export and import of 10,000 radio favourites and 10,000 tunemarks through the import and export
// window (read the lists, build, compress and write the file; read, check and unpack it and merge
// both parts into lists that already hold every entry), against building and compressing the same
// KeyList bytes alone, measured in the same run. The goal is each under 200 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>

#include "core/KeyList.h"
#include "core/Preferences.h"
#include "core/PreferencesTable.h"
#include "core/TrackInfo.h"
#include "core/ZlibModule.h"
#include "platform/Dialogs.h"
#include "platform/MemoryRelease.h"
#include "radio/RadioManager.h"
#include "support/BenchTiming.h"
#include "support/OwnWindowPing.h"
#include "tunemarks/TunemarkManager.h"
#include "windows/FavoritesExchangeFile.h"
#include "windows/winImportExport.h"
#include "windows/winShortcuts.h"

namespace {

constexpr int kEntries = 10000;

KeyList BinaryList() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  return list;
}

QByteArray Favorites() {
  KeyList list = BinaryList();
  for (int i = 0; i < kEntries; ++i) {
    KeyList station = BinaryList();
    station.AddItem("id", QByteArray::number(100000 + i));
    station.AddItem("data", "Station " + QByteArray::number(i) + " | http://radio.example/" + QByteArray::number(i));
    list.AddItem("item", station.GetData());
  }
  return list.GetData();
}

QByteArray Tunemarks(int count = kEntries) {
  KeyList list = BinaryList();
  for (int i = 0; i < count; ++i) {
    TrackInfo song;
    song.RefID = i + 1;
    song.Title = QStringLiteral("Song %1").arg(i);
    song.Artist = QStringLiteral("Artist %1").arg(i % 300);
    song.Album = QStringLiteral("Album %1").arg(i % 900);
    song.AmazonURL = QStringLiteral("https://shop.example/p/%1").arg(i);
    list.AddItem("item", song.AsString());
  }
  return list.GetData();
}

// The window's own work on the lists the settings hold, and the reference on the same bytes.
void BM_ExportImportRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return file; });
  Dialogs::SetQuestionHook([](const Dialogs::Question&) { return 0; });
  const QByteArray favorites = Favorites(), tunemarks = Tunemarks();
  double exportSeconds = 0, importSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    winImportExport::Show(true);
    winImportExport::Instance()->btnOK_Action();
    const auto t1 = Clock::now();
    winImportExport::Show(false);
    winImportExport::Instance()->btnOK_Action();
    const auto t2 = Clock::now();
    KeyList list = BinaryList();
    list.AddItem("radio", favorites);
    list.AddItem("tunemark", tunemarks);
    benchmark::DoNotOptimize(zlib::zlibCompressWithHeader(list.GetData()));
    const auto t3 = Clock::now();
    exportSeconds += std::chrono::duration<double>(t1 - t0).count();
    importSeconds += std::chrono::duration<double>(t2 - t1).count();
    referenceSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["export_ms"] = 1000 * exportSeconds / state.iterations();
  state.counters["import_ms"] = 1000 * importSeconds / state.iterations();
  state.counters["build_and_compress_ms"] = 1000 * referenceSeconds / state.iterations();
  state.counters["export_vs_reference"] = exportSeconds / referenceSeconds;
  state.counters["import_vs_reference"] = importSeconds / referenceSeconds;
}
BENCHMARK(BM_ExportImportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// A figure of the process's memory from the kernel's account, in MB: "VmRSS:" now, "VmHWM:" the
// peak since the last reset.
double MemoryMB(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

// Starts the peak of resident memory afresh at what is resident now.
void ResetPeakMemory() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// Turns the event loop, with a timer due every millisecond, until `over` answers true: the longest
// time between two turns is the longest the window stood still.
template <typename Over>
double LongestStallSeconds(Over&& over) {
  QElapsedTimer sinceTurn;
  double longest = 0;
  QTimer ticks;
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e9);
    sinceTurn.restart();
  });
  sinceTurn.start();
  ticks.start();
  while (!over()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e9);
    sinceTurn.restart();
  }
  return longest;
}

// Presses the window's button from the event loop and turns the loop until the window has closed
// (its result answered "Done").
double ImportAndLongestStallSeconds() {
  QTimer::singleShot(0, [] { winImportExport::Instance()->btnOK_Action(); });
  return LongestStallSeconds([] { return !winImportExport::HasInstance(); });
}

// Importing a file of 100,000 tunemarks, of which an import keeps the first 10,000, into empty
// lists: the longest the window stands still meanwhile (measured between turns of its event loop),
// the whole import, and the peak of resident memory over the start against what the kept entries
// hold once the import is over. References in the same run: the longest stall of the idle event
// loop over as long a time (what the machine's own load gives), and inflating the file's bytes.
// The goals: no stall over 100 ms, and a peak near what is kept.
void BM_ImportHundredThousandTunemarks(benchmark::State& state) {
  MemoryRelease::ShareHeapsBetweenThreads();  // as the program sets its heap at start
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  {
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(FavoritesExchangeFile::Build(std::nullopt, Tunemarks(100'000)));
  }
  Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return file; });
  Dialogs::SetQuestionHook([](const Dialogs::Question&) { return 0; });
  QFile in(file);
  in.open(QIODevice::ReadOnly);
  const QByteArray fileBytes = in.readAll();
  std::vector<double> stall, idleStall, whole, inflate, peak, kept;
  size_t entries = 0;
  for (auto _ : state) {
    TunemarkManager::ResetForTest();
    RadioManager::ResetForTest();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MemoryRelease::ReturnFreedMemory();
    const double residentBefore = MemoryMB("VmRSS:");
    ResetPeakMemory();
    winImportExport::Show(false);
    whole.push_back(SecondsOf([&] { stall.push_back(ImportAndLongestStallSeconds()); }));
    peak.push_back(MemoryMB("VmHWM:") - residentBefore);
    entries = TunemarkManager::favorite_track.size();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MemoryRelease::ReturnFreedMemory();
    kept.push_back(MemoryMB("VmRSS:") - residentBefore);
    inflate.push_back(SecondsOf([&] { benchmark::DoNotOptimize(zlib::zlibUncompressWithHeader(fileBytes)); }));
    QElapsedTimer idle;
    idle.start();
    idleStall.push_back(LongestStallSeconds([&] { return idle.elapsed() >= qint64(1000 * whole.back()); }));
  }
  TunemarkManager::ResetForTest();
  state.counters["tunemarks_kept"] = double(entries);
  state.counters["longest_stall_ms"] = 1000 * Median(stall);
  state.counters["import_ms"] = 1000 * Median(whole);
  state.counters["inflate_ms"] = 1000 * Median(inflate);
  state.counters["idle_longest_stall_ms"] = 1000 * Median(idleStall);
  state.counters["longest_stall_vs_inflate"] = Median(stall) / Median(inflate);
  state.counters["peak_over_start_MB"] = Median(peak);
  state.counters["kept_MB"] = Median(kept);
}
BENCHMARK(BM_ImportHundredThousandTunemarks)->Unit(benchmark::kMillisecond)->Iterations(5);

// Lists of the user's own before an import: 1,000 tunemarks and the ten recent songs.
QByteArray HeldLists() {
  KeyList list = BinaryList();
  for (int i = 0; i < 1000; ++i) {
    TrackInfo song;
    song.Title = QStringLiteral("Kept %1").arg(i);
    song.Artist = QStringLiteral("Own Band");
    list.AddItem("item", song.AsString());
  }
  for (int i = 0; i < TunemarkManager::kRecentLimit; ++i) {
    TrackInfo song;
    song.Title = QStringLiteral("Heard %1").arg(i);
    song.Artist = QStringLiteral("Own Band");
    song.Favorite = QStringLiteral("true");
    list.AddItem("item", song.AsString());
  }
  return list.GetData();
}

// What the recent list's own addition does with the song a playing window shows (it needs such a
// window): the song goes first, and the list keeps its newest ten.
void PlaySong(TrackInfo song) {
  song.RefID = TunemarkManager::NewId(TunemarkManager::recent_id);
  TunemarkManager::recent_id.insert(TunemarkManager::recent_id.begin(), song.RefID);
  TunemarkManager::recent_track.insert(TunemarkManager::recent_track.begin(), song);
  while (TunemarkManager::recent_id.size() > size_t(TunemarkManager::kRecentLimit))
    TunemarkManager::RemoveRecent(TunemarkManager::recent_id.back());
}

// The longest the window's thread is held while a file of tunemarks is imported (the import keeps
// the first 10,000 of them) into lists holding 1,000 tunemarks and ten recent songs of the user's: a
// thread pings a window of this program as a window manager does, from the press of the import
// window's button until it has closed. Arguments: the file's entries, and 1 when a song goes into
// the recent list while the import runs (the lists change under the merge; song_kept says whether
// it stayed). Reference in the same run: the longest unanswered ping of the idle program over as
// long (idle_hold_ms). The goal: no hold over 100 ms. Needs an X server (support/OwnWindowPing.h).
void BM_ImportLongestHold(benchmark::State& state) {
  OwnWindowPing probe;
  if (!probe.Ready()) return state.SkipWithError("needs an X server: xvfb-run -a, QT_QPA_PLATFORM=xcb");
  MemoryRelease::ShareHeapsBetweenThreads();  // as the program sets its heap at start
  const bool songChanges = state.range(1) != 0;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  {
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(FavoritesExchangeFile::Build(std::nullopt, Tunemarks(int(state.range(0)))));
  }
  Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return file; });
  Dialogs::SetQuestionHook([](const Dialogs::Question&) { return 0; });
  const QByteArray held = HeldLists();
  std::vector<double> hold, idle, whole;
  bool songKept = true;
  int round = 0;
  for (auto _ : state) {
    TunemarkManager::ResetForTest();
    TunemarkManager::LoadList(held);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    winImportExport::Show(false);
    TrackInfo played;
    played.Title = QStringLiteral("Played during import %1").arg(++round);
    played.Artist = QStringLiteral("Radio Band");
    QElapsedTimer clock;
    clock.start();
    probe.Start();
    QTimer::singleShot(0, [] { winImportExport::Instance()->btnOK_Action(); });
    // Early in the import, while the worker reads and merges.
    if (songChanges) QTimer::singleShot(10, [&] { PlaySong(played); });
    while (winImportExport::HasInstance()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    hold.push_back(double(probe.Stop().ms));
    whole.push_back(double(clock.elapsed()));
    if (songChanges) {
      songKept = songKept && !TunemarkManager::recent_track.empty() &&
                 TunemarkManager::recent_track.front().Title == played.Title;
    }
    QElapsedTimer quiet;
    quiet.start();
    probe.Start();
    while (quiet.elapsed() < qint64(whole.back())) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    idle.push_back(double(probe.Stop().ms));
  }
  state.counters["tunemarks"] = double(TunemarkManager::favorite_track.size());
  TunemarkManager::ResetForTest();
  state.counters["longest_hold_ms"] = *std::max_element(hold.begin(), hold.end());
  state.counters["median_hold_ms"] = Median(hold);
  state.counters["idle_hold_ms"] = *std::max_element(idle.begin(), idle.end());
  state.counters["import_ms"] = Median(whole);
  state.counters["song_kept"] = songKept ? 1 : 0;
}
BENCHMARK(BM_ImportLongestHold)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The longest the window's thread is held from the press of the import window's button until the
// settings file holds the import: the import as BM_ImportLongestHold makes it (no song played
// meanwhile), then the save that the import asks for soon, made at once rather than seconds later.
// Arguments: the file's entries, and how the save is made: 0 as the delayed save was made before
// (Preferences::Save on the window's thread: the reference, in the same run), 1 as it is made now
// (Preferences::SaveInBackground, which the delayed save's timer calls). save_ms is from the start
// of the save until its file is in place. The goal: no hold over 100 ms. Needs an X server.
void BM_ImportAndSaveLongestHold(benchmark::State& state) {
  OwnWindowPing probe;
  if (!probe.Ready()) return state.SkipWithError("needs an X server: xvfb-run -a, QT_QPA_PLATFORM=xcb");
  MemoryRelease::ShareHeapsBetweenThreads();
  const bool inBackground = state.range(1) != 0;
  QTemporaryDir dir;
  const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
  TunemarkManager::RegisterSettingsList();
  TunemarkManager::ResetForTest();
  Preferences::Load();
  Preferences::Save();  // the run's first save, which also keeps the file it replaces, is behind us
  const QString file = dir.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  {
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(FavoritesExchangeFile::Build(std::nullopt, Tunemarks(int(state.range(0)))));
  }
  Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return file; });
  Dialogs::SetQuestionHook([](const Dialogs::Question&) { return 0; });
  const QByteArray held = HeldLists();
  std::vector<double> hold, save;
  qint64 settingsBytes = 0;
  for (auto _ : state) {
    TunemarkManager::ResetForTest();
    TunemarkManager::LoadList(held);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    winImportExport::Show(false);
    probe.Start();
    QTimer::singleShot(0, [] { winImportExport::Instance()->btnOK_Action(); });
    while (winImportExport::HasInstance()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!Preferences::SaveSoonPending()) return state.SkipWithError("the import asked for no save");
    QElapsedTimer clock;
    clock.start();
    if (inBackground) {
      Preferences::SaveInBackground();
      while (Preferences::BackgroundSaveRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    } else {
      Preferences::Save();
    }
    save.push_back(double(clock.elapsed()));
    hold.push_back(double(probe.Stop().ms));
    settingsBytes = QFileInfo(Preferences::GetPrefFile(false)).size();
  }
  state.counters["tunemarks"] = double(TunemarkManager::favorite_track.size());
  state.counters["settings_MB"] = double(settingsBytes) / (1024 * 1024);
  TunemarkManager::ResetForTest();
  Preferences::RegisterListOwner("Tunemarks", {});
  qputenv("XDG_CONFIG_HOME", configBefore);
  state.counters["longest_hold_ms"] = *std::max_element(hold.begin(), hold.end());
  state.counters["median_hold_ms"] = Median(hold);
  state.counters["save_ms"] = Median(save);
}
BENCHMARK(BM_ImportAndSaveLongestHold)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The overlay over a full-HD main window: the first frame of the window with the overlay at 0.85
// opacity, against the same frame with the overlay drawn opaque. The goal is under 16 ms.
void BM_ShortcutsOverlayFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  QWidget host;
  host.resize(1920, 1080);
  host.setAutoFillBackground(true);
  host.show();
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  double translucentSeconds = 0, opaqueSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    winShortcuts* overlay = winShortcuts::ShowOver(&host);
    host.render(&frame);
    const auto t1 = Clock::now();
    overlay->graphicsEffect()->setEnabled(false);
    const auto t2 = Clock::now();
    host.render(&frame);
    const auto t3 = Clock::now();
    overlay->close();
    translucentSeconds += std::chrono::duration<double>(t1 - t0).count();
    opaqueSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["open_and_paint_ms"] = 1000 * translucentSeconds / state.iterations();
  state.counters["opaque_paint_ms"] = 1000 * opaqueSeconds / state.iterations();
  state.counters["translucent_vs_opaque"] = translucentSeconds / opaqueSeconds;
}
BENCHMARK(BM_ShortcutsOverlayFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
