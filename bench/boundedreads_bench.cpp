// What a hostile file or reply costs the window, before and after the bounds, in one run.
//
// BM_StartWithHostileBrowserCache: the browser's cache file read at start as the program reads it
// (on a worker from the start, taken in on the window's thread), holding 5,000,000 tiny records
// (about 0.5 MB compressed) or one record whose key claims 512 MiB and holds it. Arguments: the file
// (0: records, 1: key, 2: 500,000 tiny records, at the bound: what a file within it may cost; 3: 1,900 records
// whose keys are 1 MiB each, within each bound of the build before alone) and the reader's bounds
// (0: none, as the reader had only its 4 GiB unfolded cap; 1: the bounds it has). Counters: longest_gap_ms (the longest
// the window's event loop did not turn, from the start of the reading until it was taken in), peak_mb (the process's
// peak resident memory during that, from a peak reset once the file was written), file_kb, taken (entries taken in).
// Run each case in a process of its own (--benchmark_filter=.../0/1): the peak is the process's.
//
// BM_StoreReplyHold: the longest the window's event loop did not turn while a 15 MB store reply of
// 60,000 results (none of them the wanted song) is read: as the store command and the share window
// read it before (parsed on the window's thread as it came), by the store command and by the share
// window now. Argument: 0 before, 1 the store command, 2 the share window. Counters:
// longest_gap_ms, idle_gap_ms (the idle program over as long), reply_mb.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <zlib.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "artwork/iTMSsearch.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserCacheFileReader.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_Text.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/TrackInfo.h"
#include "platform/Dialogs.h"
#include "platform/ProcessServices.h"
#include "platform/UrlOpener.h"
#include "support/LoopbackHttpServer.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/winShare.h"

namespace {

// The longest the event loop went without turning until `done`, at most `limitMs`.
double LongestGapMs(const std::function<bool()>& done, int limitMs) {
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
  while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  longest = std::max(longest, clock.nsecsElapsed() - last);
  return double(longest) / 1e6;
}

double ProcStatusMb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

// Forgets the process's peak resident memory so far (the kernel starts counting again).
void ResetPeakMemory() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// Writes a ".dbz" file: the length header, then `list` (made a part at a time by `next`, which
// answers false once done) deflated as it comes, so that no block of the whole list is ever held.
bool WriteDeflated(const QString& path, const std::function<bool(QByteArray&)>& next) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QByteArray(8, '\0'));  // only a hint: the stream tells where it ends
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return false;
  QByteArray part, out(1 << 20, '\0');
  bool more = true;
  while (more) {
    part.clear();
    more = next(part);
    z.next_in = reinterpret_cast<Bytef*>(part.data());
    z.avail_in = uInt(part.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = uInt(out.size());
      deflate(&z, more ? Z_NO_FLUSH : Z_FINISH);
      file.write(out.constData(), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return true;
}

QByteArray Item(const QByteArray& key, const QByteArray& stamp) {
  KeyList item = KeyList::BinaryWriter();
  item.AddItem("key", key);
  item.AddItem("data", QByteArray());
  item.AddItem("date", stamp);
  return item.GetData();
}

// `count` records of one tiny entry each.
bool WriteManyRecords(const QString& path, const QByteArray& stamp, int count) {
  QByteArray record;
  KeyList::AppendRecordHead(record, "item", Item("k", stamp).size(), 1);
  record += Item("k", stamp);
  int left = count;
  return WriteDeflated(path, [&](QByteArray& part) {
    if (left == count) part.append(char(1));
    for (int i = 0; i < 10'000 && left > 0; ++i, --left) part += record;
    return left > 0;
  });
}

// `count` records of an empty reply whose keys are `keyBytes` letters each.
bool WriteManyLongKeys(const QString& path, const QByteArray& stamp, int count, qsizetype keyBytes) {
  int next = 0;
  return WriteDeflated(path, [&](QByteArray& part) {
    const QByteArray item = Item(QByteArray::number(next).rightJustified(keyBytes, 'k'), stamp);
    if (next == 0) part.append(char(4));
    KeyList::AppendRecordHead(part, "item", item.size(), 4);
    part += item;
    return ++next < count;
  });
}

// One record whose key is 512 MiB of letters.
bool WriteLongKey(const QString& path, const QByteArray& stamp) {
  constexpr qint64 kKey = qint64(512) << 20;
  QByteArray head(1, char(4)), tail;
  KeyList::AppendRecordHead(tail, "data", 0, 4);
  KeyList::AppendRecordHead(tail, "date", stamp.size(), 4);
  tail += stamp;
  QByteArray itemHead(1, char(4));
  KeyList::AppendRecordHead(itemHead, "key", kKey, 4);
  KeyList::AppendRecordHead(head, "item", itemHead.size() + kKey + tail.size(), 4);
  head += itemHead;
  qint64 left = kKey;
  int step = 0;
  return WriteDeflated(path, [&](QByteArray& part) {
    if (step == 0) {
      part = head;
      ++step;
      return true;
    }
    if (left > 0) {
      const qint64 take = std::min<qint64>(left, 1 << 20);
      part = QByteArray(take, 'k');
      left -= take;
      return true;
    }
    part = tail;
    return false;
  });
}

void BM_StartWithHostileBrowserCache(benchmark::State& state) {
  const bool longKey = state.range(0) == 1, longKeys = state.range(0) == 3;
  const int records = state.range(0) == 2 ? 500'000 : 5'000'000;
  const bool bounded = state.range(1) == 1;
  QTemporaryDir root;
  qputenv("XDG_CACHE_HOME", root.path().toUtf8());
  ProcessServices::SetPlayerProbeForTest([] { return true; });
  const Dialogs::MessageHook before = Dialogs::SetMessageHook([](const QString&) {});
  QDir().mkpath(QFileInfo(BrowserCache::GetBrowserCacheGZIP()).absolutePath());
  const QByteArray stamp = QByteArray::number(BrowserCache::CurrentSeconds());
  for (auto _ : state) {
    state.PauseTiming();
    BrowserCache::ResetForTest();
    const QString path = BrowserCache::GetBrowserCacheGZIP();
    const bool written = longKeys  ? WriteManyLongKeys(path, stamp, 1900, qsizetype(1) << 20)
                         : longKey ? WriteLongKey(path, stamp)
                                   : WriteManyRecords(path, stamp, records);
    if (!written) return state.SkipWithError("cannot write the file");
    if (!bounded) {
      constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();
      constexpr qint64 kNoneInAll = std::numeric_limits<qint64>::max();
      BrowserCache::FileLimits = {.keyBytes = kNone,
                                  .keyBytesInAll = kNoneInAll,
                                  .stampBytes = kNone,
                                  .records = kNone,
                                  .keptBytes = kNoneInAll,
                                  .unfoldedBytes = kNoneInAll};
    }
    state.counters["file_kb"] = double(QFileInfo(path).size()) / 1024;
    malloc_trim(0);
    ResetPeakMemory();
    state.counters["rss_before_mb"] = ProcStatusMb("VmRSS:");
    state.ResumeTiming();
    BrowserCache::StartLoading();
    state.counters["longest_gap_ms"] =
        LongestGapMs([] { return BrowserCache::bDidLoad && BrowserCache::CompressionsPending() == 0; }, 600000);
    state.counters["peak_mb"] = ProcStatusMb("VmHWM:");
    state.counters["taken"] = double(BrowserCache::CacheKeys().size());
  }
  BrowserCache::ResetForTest();
  Dialogs::SetMessageHook(before);
}
BENCHMARK(BM_StartWithHostileBrowserCache)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const QByteArray kSearchPath = "/WebObjects/MZStoreServices.woa/wa/wsSearch";

QByteArray StoreResult(int i) {
  return QStringLiteral(R"({"trackName":"Store Song %1","artistName":"Store Band","collectionName":"Store LP %1",)"
                        R"("trackTimeMillis":215000,"trackViewUrl":"http://store.test/t/%1",)"
                        R"("artworkUrl60":"http://store.test/art/cover.60x60-50.jpg"})")
      .arg(i)
      .toUtf8();
}

// A store reply of about `bytes`: many results, none of them the wanted song.
QByteArray LargeStoreReply(qint64 bytes) {
  QByteArray reply = "{\"resultCount\":0,\"results\":[";
  for (int i = 0; reply.size() < bytes; ++i) reply += (i ? "," : "") + StoreResult(i);
  return reply + "]}";
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TrackInfo BenchSong() {
  TrackInfo song;
  song.Title = QStringLiteral("Bench Song");
  song.Artist = QStringLiteral("Bench Band");
  song.Album = QStringLiteral("Bench LP");
  return song;
}

void BM_StoreReplyHold(benchmark::State& state) {
  LoopbackHttpServer server;
  if (!server.Ready()) return state.SkipWithError("no loopback server");
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  const QByteArray reply = LargeStoreReply(15'000'000);
  server.SetReply(kSearchPath, {.body = reply, .contentType = "text/javascript"});
  GlobalModule::ActionAuthorizedGate = [] { return true; };
  Preferences::ShareLinkToService = QStringLiteral("facebook");
  Preferences::ShareLinkToStore = QStringLiteral("itms");
  int delivered = 0;
  const UrlOpener::Opener before = UrlOpener::SetOpenerForTest([&](const QUrl&) {
    ++delivered;
    return true;
  });
  const TrackInfo song = BenchSong();
  std::vector<double> hold, idle;
  for (auto _ : state) {
    const int wanted = delivered + 1;
    QElapsedTimer clock;
    clock.start();
    switch (state.range(0)) {
      case 0:
        // As both read it before: the reply made text and parsed as it came, on the window's thread.
        iTMSsearch::Search(
            QStringLiteral("Bench Song Bench Band"), QCoreApplication::instance(), [&](const QString& body) {
              try {
                iTMSsearch::FindTrack(GlobalModule::JSON_parse(body), song.Title, song.Artist, song.Album);
              } catch (...) {
              }
              ++delivered;
            });
        break;
      case 1:
        LinkManager::SearchiTunes(song, false);
        break;
      default: {
        winShare* window = winShare::Instance();
        window->SetTrackInfo(&song);
        window->btnClipboard()->click();
        break;
      }
    }
    const auto done = [&] { return state.range(0) == 2 ? !winShare::HasInstance() : delivered >= wanted; };
    hold.push_back(LongestGapMs(done, 60000));
    const qint64 took = clock.elapsed();
    QElapsedTimer quiet;
    quiet.start();
    idle.push_back(LongestGapMs([&] { return quiet.elapsed() >= took; }, 60000));
  }
  UrlOpener::SetOpenerForTest(before);
  state.counters["reply_mb"] = double(reply.size()) / 1e6;
  state.counters["longest_gap_ms"] = *std::max_element(hold.begin(), hold.end());
  state.counters["median_gap_ms"] = Median(hold);
  state.counters["idle_gap_ms"] = *std::max_element(idle.begin(), idle.end());
}
BENCHMARK(BM_StoreReplyHold)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
