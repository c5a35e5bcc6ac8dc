// Writing the browser's reply cache at quit when it holds 4 and 8 cached replies of a 100,000-track
// library (a typed search that finds every track: about 9.8 MB of text each), held compressed as
// usual, or all still as they are (a quit right after they were stored or loaded, before their
// compression ended), each time beside one reply's compression at the default level, the work that
// writing the file used to repeat for every reply after uncompressing it. Counters: "ms" (the median save, file
// written), "x_one_deflate" (its ratio to the reference), "file_mb" and "held_mb". The quit must end within the
// desktop's 2 s, whatever the cache holds: the save should stay well under one reply's compression and grow with the
// compressed bytes only.
//
// Reading that file back at the next run: the first GetCache of a run on the window's thread (the
// playlist list's cached reply), from a cache that has not read its file yet, or whose file was
// read on a worker from the start of the program (as the program does; the reading has ended),
// beside the same reference. Counters: "ms" (the median first GetCache), "x_one_deflate",
// "heap_mb" (what the allocator holds more when it returns), "worker_ms" (the reading on the
// worker, when early) and "file_mb". The window must never stall over 100 ms, so the first
// GetCache should stay a small fraction of one reply's compression.
//
// A million-song Library's track list (some 95 MB of text) as it crosses from the player, in 1 MiB
// pieces: stored in the cache (and compressed there), written at quit and read back at the next
// start. Counters: "store_block_mb", "save_block_mb" and "load_block_mb" (the largest single block
// the heap was asked for in each step, workers included: it must not grow with the library),
// "save_ms" and "load_ms" (the median save, and the median reading of the file on the window's
// thread), "reply_mb" and "file_mb".
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <limits>
#include <utility>
#include <vector>

#include "browser/BrowserCache.h"
#include "core/ZlibModule.h"
#include "platform/PiecedBytes.h"
#include "platform/ProcessServices.h"
#include "platform/WorkerPools.h"
#include "support/BenchTiming.h"
#include "support/LargestAllocation.h"

namespace {

// The reply in the player's form; `variant` shifts its titles so that no two replies are the same.
QByteArray SearchReplyOf100kTracks(int variant) {
  QStringList ids, marks, titles, notes, albums, artists;
  for (int i = 0; i < 100000; ++i) {
    ids << QString::number(100000 + i);
    marks << (i % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    titles << QStringLiteral("Song %1 of the Library").arg((i * 7919 + variant * 131) % 100000);
    albums << QStringLiteral("Album %1").arg(i / 10);
    artists << QStringLiteral("Artist %1").arg(i / 30 + variant);
    notes << artists.back() + QStringLiteral(" - ") + albums.back();
  }
  const auto field = [](const char* tag, const QStringList& values) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1StringView(tag), values.join(QStringLiteral("</>")));
  };
  return (field("id", ids) + field("pcount", marks) + field("sng", titles) + field("sub", notes) +
          field("alm", albums) + field("art", artists))
      .toUtf8();
}

void WaitForCompressions() {
  while (BrowserCache::CompressionsPending() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// An empty cache given `count` large replies and one small one; answers the first large reply.
QByteArray FillWithLargeReplies(int count) {
  BrowserCache::ResetForTest();
  QByteArray first;
  for (int i = 0; i < count; ++i) {
    const QByteArray reply = SearchReplyOf100kTracks(i);
    if (i == 0) first = reply;
    BrowserCache::AddCache(QStringLiteral("search%1").arg(i), reply);
  }
  BrowserCache::AddCache(QStringLiteral("playlist_main"), "<pls>Library</pls>");
  return first;
}

// range(0): how many large replies; range(1): 1 when the quit comes before any of them was
// compressed (right after they were stored or read from the file), so they are held as they are.
void BM_QuitSaveOfLargeBrowserCache(benchmark::State& state) {
  const qsizetype compressFrom = BrowserCache::CompressFromBytes;
  if (state.range(1)) BrowserCache::CompressFromBytes = std::numeric_limits<qsizetype>::max();
  QTemporaryDir home;
  qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toUtf8());
  const auto previousProbe = ProcessServices::SetPlayerProbeForTest([] { return true; });
  const QByteArray first = FillWithLargeReplies(int(state.range(0)));
  WaitForCompressions();

  std::vector<double> save, reference;
  for (auto _ : state) {
    BrowserCache::bCacheChanged = true;
    save.push_back(SecondsOf([] { BrowserCache::SaveCache(); }));
    reference.push_back(SecondsOf([&] { benchmark::DoNotOptimize(zlib::zlibCompressWithHeader(first).size()); }));
  }
  const QString path = BrowserCache::GetBrowserCacheGZIP();
  QFile file(path);
  const double fileBytes = file.open(QIODevice::ReadOnly) ? double(file.size()) : 0;
  if (fileBytes == 0 || zlib::zlibUncompressWithHeader(file.readAll()).isEmpty()) {
    state.SkipWithError("the file was not written whole");
  }
  state.counters["ms"] = Median(save) * 1e3;
  state.counters["x_one_deflate"] = Median(save) / Median(reference);
  state.counters["file_mb"] = fileBytes / 1e6;
  state.counters["held_mb"] = double(BrowserCache::HeldBytes()) / 1e6;
  BrowserCache::ResetForTest();
  BrowserCache::CompressFromBytes = compressFrom;
  ProcessServices::SetPlayerProbeForTest(previousProbe);
}
BENCHMARK(BM_QuitSaveOfLargeBrowserCache)
    ->ArgNames({"replies", "uncompressed"})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// Bytes the allocator holds for the program right now.
double HeapBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return double(info.uordblks + info.hblkhd);
}

// range(0): how many large replies the file holds; range(1): 1 when the file was read early.
void BM_FirstReadOfLargeBrowserCache(benchmark::State& state) {
  QTemporaryDir home;
  qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toUtf8());
  const auto previousProbe = ProcessServices::SetPlayerProbeForTest([] { return true; });
  const QByteArray first = FillWithLargeReplies(int(state.range(0)));
  WaitForCompressions();
  BrowserCache::SaveCache();
  BrowserCache::ResetForTest();
  WaitForCompressions();

  std::vector<double> read, reference, heap, worker;
  for (auto _ : state) {
    if (state.range(1)) {
      // Ended, but not yet taken in: no event is processed until the first GetCache.
      worker.push_back(SecondsOf([] {
        BrowserCache::StartLoading();
        WorkerPools::WaitForDone();
      }));
    }
    ::malloc_trim(0);
    const double before = HeapBytes();
    QByteArray list;
    read.push_back(SecondsOf([&] { list = BrowserCache::GetCache(QStringLiteral("playlist_main")); }));
    heap.push_back(HeapBytes() - before);
    if (list.isEmpty()) state.SkipWithError("the file was not read back");
    // Whatever the read left for workers ends before the next run starts afresh.
    WaitForCompressions();
    BrowserCache::ResetForTest();
    WaitForCompressions();
    reference.push_back(SecondsOf([&] { benchmark::DoNotOptimize(zlib::zlibCompressWithHeader(first).size()); }));
  }
  QFile file(BrowserCache::GetBrowserCacheGZIP());
  state.counters["ms"] = Median(read) * 1e3;
  state.counters["x_one_deflate"] = Median(read) / Median(reference);
  state.counters["heap_mb"] = Median(heap) / 1e6;
  state.counters["worker_ms"] = Median(worker) * 1e3;
  state.counters["file_mb"] = double(file.size()) / 1e6;
  BrowserCache::ResetForTest();
  ProcessServices::SetPlayerProbeForTest(previousProbe);
}
BENCHMARK(BM_FirstReadOfLargeBrowserCache)
    ->ArgNames({"replies", "early"})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// A Library track list of a million songs in the player's form, in the 1 MiB pieces it crosses in.
PiecedBytes MillionSongReply() {
  constexpr qsizetype kPiece = 1024 * 1024;
  std::vector<QByteArray> pieces;
  QByteArray piece;
  for (int i = 0; i < 1000000; ++i) {
    const QByteArray row = "<sng><id>" + QByteArray::number(1000000 + i) + "</id><n>Song " +
                           QByteArray::number((qint64(i) * 7919) % 1000000) + " of the Library</n><art>Artist " +
                           QByteArray::number(i / 30) + "</art><alm>Album " + QByteArray::number(i / 10) +
                           "</alm></sng>";
    if (piece.size() + row.size() > kPiece) pieces.push_back(std::exchange(piece, QByteArray()));
    piece += row;
  }
  pieces.push_back(piece);
  return PiecedBytes(std::move(pieces));
}

void BM_PiecedLibraryReplyThroughTheCache(benchmark::State& state) {
  QTemporaryDir home;
  qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toUtf8());
  const auto previousProbe = ProcessServices::SetPlayerProbeForTest([] { return true; });
  const QString key = QStringLiteral("plsLibrary");
  const PiecedBytes reply = MillionSongReply();
  std::vector<double> save, load, storeBlock, saveBlock, loadBlock;
  for (auto _ : state) {
    BrowserCache::ResetForTest();
    BrowserCache::LoadCache();
    LargestAllocation::Start();
    BrowserCache::AddCache(key, reply);
    WaitForCompressions();
    storeBlock.push_back(double(LargestAllocation::Largest()));

    LargestAllocation::Start();
    save.push_back(SecondsOf([] { BrowserCache::SaveCache(); }));
    saveBlock.push_back(double(LargestAllocation::Largest()));

    BrowserCache::ResetForTest();
    LargestAllocation::Start();
    load.push_back(SecondsOf([] { BrowserCache::LoadCache(); }));
    WaitForCompressions();
    loadBlock.push_back(double(LargestAllocation::Largest()));
    if (BrowserCache::GetCachePieces(key) != reply) state.SkipWithError("the reply did not come back whole");
  }
  QFile file(BrowserCache::GetBrowserCacheGZIP());
  state.counters["store_block_mb"] = Median(storeBlock) / 1e6;
  state.counters["save_block_mb"] = Median(saveBlock) / 1e6;
  state.counters["load_block_mb"] = Median(loadBlock) / 1e6;
  state.counters["save_ms"] = Median(save) * 1e3;
  state.counters["load_ms"] = Median(load) * 1e3;
  state.counters["reply_mb"] = double(reply.size()) / 1e6;
  state.counters["file_mb"] = double(file.size()) / 1e6;
  BrowserCache::ResetForTest();
  ProcessServices::SetPlayerProbeForTest(previousProbe);
}
BENCHMARK(BM_PiecedLibraryReplyThroughTheCache)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
