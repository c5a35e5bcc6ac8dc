// The internet radio's heavy steps, each timed beside an in-run reference:
// - rendering a level of 2,000 and of 4,000 stations (three streams each) into the list, against one
//   scan of the level's text for its station tags (goal: 2,000 within 50 ms; 4,000 within 2.5x of
//   2,000, so no step rescans the whole text per record);
// - loading a 50-level "radio.dbz" cache, against uncompressing the file alone;
// - completing a 2 MB gzip level from a local server (decode, store, render): the longest the
//   window's event loop goes without turning while the level is read and shown, against the
//   longest it goes when idle (goal: no gap over 100 ms; the reading runs off the window's thread),
//   and the processor time the window's thread spends on the level, against the level's whole time
//   (a gap stretches on a loaded machine, the processor time does not).
#include <benchmark/benchmark.h>

#include <zlib.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "controls/LargeList.h"
#include "core/GlobalModule_Text.h"
#include "core/ZlibModule.h"
#include "radio/HTTPRadioSocket.h"
#include "radio/RadioManager.h"
#include "support/BenchTiming.h"

namespace {

// The longest time, in seconds, between two turns of the event loop (a 1 ms timer's shots) from
// just before `start` runs until `done` answers true.
double LongestGap(const std::function<void()>& start, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed(), longest = 0;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  tick.start();
  start();
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  longest = std::max(longest, clock.nsecsElapsed() - last);
  return double(longest) / 1e9;
}

// The processor time the calling thread has used, in seconds: unlike a gap in the event loop, not
// stretched when a loaded machine leaves the thread waiting for a core.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QByteArray Level(int stations) {
  QByteArray text = "<?xml version=\"1.0\"?>\n<kb:menu>\n";
  for (int i = 0; i < stations; ++i) {
    const QByteArray n = QByteArray::number(i);
    text += "<kb:station_record><kb:esid>" + n + "</kb:esid><kb:station>Station " +
            QByteArray::number(i * 7919 % 100003) +
            " &amp; Friends</kb:station><kb:description>A station that plays number " + n + "</kb:description>";
    for (const char* rate : {"24", "64", "128"}) {
      text += "<kb:station_url_record><kb:bandwidth_kbps>" + QByteArray(rate) +
              "</kb:bandwidth_kbps><kb:url>http://stream.radio.example.net/" + n + "/" + rate +
              "?a=1&amp;b=2</kb:url></kb:station_url_record>";
    }
    text += "</kb:station_record>\n";
  }
  return text + "</kb:menu>\n";
}

void Prepare() {
  GlobalModule::sRunningiTunesVersion = QStringLiteral("12.0");
  GlobalModule::bRunningiTunes9 = true;
  GlobalModule::CanConnectToOverride = [](const QString&) { return false; };
  RadioManager::ResetForTest();
}

void BM_RenderListing(benchmark::State& state) {
  Prepare();
  const QByteArray text = Level(int(state.range(0)));
  RadioManager::sListingID = {QStringLiteral("200")};
  RadioManager::sListingData = {text};
  RadioManager::sListingCount = {QString()};
  RadioManager::sListingDate = {QString()};
  LargeList list;
  list.resize(1, 1);  // the rows are measured, not the list's transition (which waits its frames)
  std::vector<double> render, scan;
  for (auto _ : state) {
    render.push_back(SecondsOf([&] { RadioManager::RenderListing(QStringLiteral("200"), &list, false); }));
    scan.push_back(SecondsOf([&] { benchmark::DoNotOptimize(text.count("<kb:station_record>")); }));
  }
  state.counters["render_ms"] = Median(render) * 1000;
  state.counters["render_vs_scan"] = Median(render) / Median(scan);
  state.counters["rows"] = list.ListCount();
}
BENCHMARK(BM_RenderListing)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_LoadCache(benchmark::State& state) {
  Prepare();
  for (int i = 0; i < 50; ++i) RadioManager::SetListing(QString::number(1000 + i), Level(60));
  const QByteArray file = [] {
    QFile f(RadioManager::GetRadioCacheGZIP());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  std::vector<double> load, uncompress;
  for (auto _ : state) {
    load.push_back(SecondsOf([] { RadioManager::LoadCache(); }));
    uncompress.push_back(SecondsOf([&] { benchmark::DoNotOptimize(zlib::zlibUncompressWithHeader(file)); }));
  }
  state.counters["load_vs_uncompress"] = Median(load) / Median(uncompress);
  state.counters["levels"] = RadioManager::sListingID.size();
  RadioManager::ClearCache(true);
}
BENCHMARK(BM_LoadCache)->Unit(benchmark::kMillisecond);

// Completing a downloaded level: the file is in place, as the client leaves it.
void BM_CompleteGzipLevel(benchmark::State& state) {
  Prepare();
  const QByteArray text = Level(2000);  // about 2 MB of listing
  QTemporaryDir folder;
  const QString compressed = folder.filePath(QStringLiteral("level.gz"));
  {
    gzFile out = gzopen(QFile::encodeName(compressed).constData(), "wb");
    gzwrite(out, text.constData(), unsigned(text.size()));
    gzclose(out);
  }
  const QByteArray gzipBytes = [&] {
    QFile f(compressed);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  Browser::sHistoryKind = QStringList({QString(), QStringLiteral("rad")});
  Browser::sHistoryTarget = QStringList({QString(), QStringLiteral("radio_200")});
  Browser::iHistoryPosition = 1;
  LargeList list;
  list.resize(1, 1);
  HTTPRadioSocket socket;
  socket.TargetID = QStringLiteral("200");
  socket.TargetList = &list;
  std::vector<double> busyGap, idleGap, whole, windowCpu;
  const auto complete = [&] {
    QFile download(HTTPRadioSocket::DownloadFile());
    download.open(QIODevice::WriteOnly);
    download.write(gzipBytes);
    download.close();
    socket.Event_DownloadComplete(
        {.status = 200, .headers = {{"Content-Encoding", "gzip"}}, .file = download.fileName()});
  };
  for (auto _ : state) {
    QElapsedTimer wall;
    wall.start();
    busyGap.push_back(LongestGap(complete, [&] { return !socket.Busy(); }));
    whole.push_back(double(wall.nsecsElapsed()) / 1e9);
    QElapsedTimer idle;
    idle.start();
    idleGap.push_back(LongestGap([] {}, [&] { return idle.elapsed() >= 50; }));
    // Once more with the loop only waiting for events (no ticking timer to count): the processor
    // time the window's thread spends on the level.
    const double cpuBefore = ThreadCpuSeconds();
    complete();
    while (socket.Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    windowCpu.push_back(ThreadCpuSeconds() - cpuBefore);
  }
  state.counters["complete_ms"] = Median(whole) * 1000;
  state.counters["longest_gap_ms"] = *std::max_element(busyGap.begin(), busyGap.end()) * 1000;
  state.counters["idle_gap_ms"] = *std::max_element(idleGap.begin(), idleGap.end()) * 1000;
  state.counters["gap_vs_idle"] =
      *std::max_element(busyGap.begin(), busyGap.end()) / *std::max_element(idleGap.begin(), idleGap.end());
  state.counters["window_thread_cpu_ms"] = Median(windowCpu) * 1000;
  state.counters["window_cpu_vs_complete"] = Median(windowCpu) / Median(whole);
  state.counters["MB"] = double(text.size()) / 1e6;
  RadioManager::ClearCache(true);
}
BENCHMARK(BM_CompleteGzipLevel)->Unit(benchmark::kMillisecond);

}  // namespace
