// The art cache file of a key as the browser's row loader asks for it, once per row, against a
// 20,000-row web-shop result list (goal: under 20 µs a call, through the name index beside the
// columns rather than a walk over them); in-run reference: the cache name of the same key alone.
//
// A whole artwork lookup against a loopback server whose music store knows nothing and whose web
// shop answers each of its three searches with 300 KB of 20,000 items (a hostile or broken shop):
// the longest gap between two turns of the window's event loop from the lookup's start to its end,
// as a ratio to the same loop idle (goal: no gap over 100 ms).
//
// The store lookup against a hostile loopback store: the most bytes one lookup takes in, and the
// longest hold of the window's thread while a 15 MB search reply is read (pinging a window on an X
// server: `QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/artwork_bench --benchmark_filter=Store`).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "artwork/AlbumArt.h"
#include "artwork/AlbumArt_WebShop.h"
#include "artwork/ITunesArtModule.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "artwork/WebShopReply.h"
#include "artwork/iTunesTrackArtSocket.h"
#include "artwork/iTunesTrackSearchSocket.h"
#include "core/GlobalModule_Text.h"
#include "core/HashURLModule.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/ZlibModule.h"
#include "mainwindow/winMain.h"
#include "support/BenchTiming.h"
#include "support/LoopbackHttpServer.h"
#include "support/OwnWindowPing.h"

namespace {

constexpr int kRows = 20'000;

QString Key(int i) { return QStringLiteral("Artist %1Album %2").arg(i).arg(i * 7919 % 100003); }

// A stored list of kRows rows, every row named after the art file of Key(i).
void WriteList(const QString& cacheFolder) {
  KeyList list = KeyList::BinaryWriter();
  for (int i = 0; i < kRows; ++i) {
    KeyList row = KeyList::BinaryWriter();
    row.AddItem("h", (HashURLModule::HashURL(Key(i)) + QStringLiteral(".jpg")).toUtf8());
    row.AddItem("u", QByteArray("http://shop.example.net/dp/") + QByteArray::number(i));
    row.AddItem("t", QByteArray::number(180 + i % 120));
    row.AddItem("r", QByteArray("http://img.example.net/") + QByteArray::number(i) + ".jpg");
    list.AddItem("i", row.GetData());
  }
  QDir().mkpath(cacheFolder);
  QFile file(QDir(cacheFolder).filePath(QStringLiteral("amazon.dbz")));
  file.open(QIODevice::WriteOnly);
  file.write(zlib::zlibCompressWithHeader(list.GetData()));
}

void BM_LookupFileAgainstLargeList(benchmark::State& state) {
  QTemporaryDir root;
  const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", root.path().toUtf8());
  WriteList(QDir(root.path()).filePath(QStringLiteral("com.zavri.varnolite")));
  AlbumArt::bLoadedAmazon = false;
  AlbumArt::LoadAmazonList();

  std::vector<double> lookup, reference;
  int found = 0;
  int i = 0;
  for (auto _ : state) {
    // Keys from the whole list, half of them listed and half not.
    const QString key = (i % 2) ? Key((i * 7) % kRows) : QStringLiteral("unlisted %1").arg(i);
    ++i;
    lookup.push_back(SecondsOf([&] {
      const QFileInfo file = AlbumArt::LookupFile(key, true);
      benchmark::DoNotOptimize(file);
    }));
    found += AlbumArt::IndexOfAmazonItem(HashURLModule::HashURL(key) + QStringLiteral(".jpg")) >= 0;
    reference.push_back(SecondsOf([&] { benchmark::DoNotOptimize(HashURLModule::HashURL(key)); }));
  }
  state.counters["lookup_us"] = Median(lookup) * 1e6;
  state.counters["lookup_vs_hash"] = Median(lookup) / Median(reference);
  state.counters["rows"] = AlbumArt::sHash.size();
  state.counters["found_share"] = double(found) / double(std::max(i, 1));
  AlbumArt::bLoadedAmazon = false;
  qputenv("XDG_CACHE_HOME", savedCache);
}
BENCHMARK(BM_LookupFileAgainstLargeList)->Iterations(4000)->Unit(benchmark::kMicrosecond);

// The store-art cache with 10,000 entries: the picture of a song as the tunemark menus ask for it
// (goal: under 20 µs a call, through the name index), and the first load of the table file (goal:
// under 100 ms). In-run reference for both: uncompressing the same file.
constexpr int kStoreEntries = 10'000;

QString StoreArtist(int i) { return QStringLiteral("Artist %1").arg(i % 3000); }
QString StoreAlbum(int i) { return QStringLiteral("Album %1").arg(i); }
QString StoreTitle(int i) { return QStringLiteral("Title %1").arg(i); }

QByteArray StoreArtFile() {
  KeyList list = KeyList::BinaryWriter();
  for (int i = 0; i < kStoreEntries; ++i) {
    const QString primary = ITunesArtModule::ArtistAlbumName(StoreArtist(i), StoreAlbum(i));
    const QString hash =
        ITunesArtModule::AddToMetaHash(primary, ITunesArtModule::TitleArtistName(StoreTitle(i), StoreArtist(i)));
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("album", StoreAlbum(i));
    item.AddItem("artist", StoreArtist(i));
    item.AddItem("created", QByteArray("3850000000"));
    item.AddItem("last_open", QByteArray("3850000000"));
    item.AddItem("duration", QByteArray("215000"));
    item.AddItem("file", primary + QStringLiteral(".jpg"));
    item.AddItem("hash", hash);
    item.AddItem("imageurl", QStringLiteral("http://img.example.net/%1/cover.600x600-75.jpg").arg(i));
    item.AddItem("title", StoreTitle(i));
    item.AddItem("url", QStringLiteral("http://store.example.net/track/%1").arg(i));
    list.AddItem("item", item.GetData());
  }
  return zlib::zlibCompressWithHeader(list.GetData());
}

// A cache folder of its own holding the table file, for the life of one benchmark.
struct StoreArtFolder {
  StoreArtFolder() : saved(qgetenv("XDG_CACHE_HOME")) {
    qputenv("XDG_CACHE_HOME", root.path().toUtf8());
    bytes = StoreArtFile();
    const QString folder = QDir(root.path()).filePath(QStringLiteral("com.zavri.varnolite"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("iTMSart.dbz")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    Forget();
  }
  ~StoreArtFolder() {
    Forget();
    qputenv("XDG_CACHE_HOME", saved);
  }
  static void Forget() {
    ITunesArtModule::dCacheItem.clear();
    ITunesArtModule::dbLoaded = false;
  }
  QTemporaryDir root;
  QByteArray saved, bytes;
};

void BM_StoreArtLookupLocalFile(benchmark::State& state) {
  StoreArtFolder folder;
  ITunesArtModule::cacheLoadDB();
  std::vector<double> lookup, reference;
  int found = 0, i = 0;
  for (auto _ : state) {
    // Half by album, a quarter by title only, a quarter unknown.
    const int n = (i * 7919) % kStoreEntries;
    const QString album = (i % 4 == 1) ? QStringLiteral("elsewhere") : StoreAlbum(n);
    const QString artist = (i % 4 == 3) ? QStringLiteral("nobody") : StoreArtist(n);
    ++i;
    QFileInfo file;
    lookup.push_back(SecondsOf([&] { file = ITunesArtModule::LookupLocalFile(StoreTitle(n), artist, album); }));
    found += !file.filePath().isEmpty();
    if (i % 50 == 0)
      reference.push_back(SecondsOf([&] { benchmark::DoNotOptimize(zlib::zlibUncompressWithHeader(folder.bytes)); }));
  }
  state.counters["lookup_us"] = Median(lookup) * 1e6;
  state.counters["lookup_vs_uncompress"] = Median(lookup) / Median(reference);
  state.counters["found_share"] = double(found) / double(std::max(i, 1));
}
BENCHMARK(BM_StoreArtLookupLocalFile)->Iterations(4000)->Unit(benchmark::kMicrosecond);

void BM_StoreArtLoad(benchmark::State& state) {
  StoreArtFolder folder;
  std::vector<double> load, reference;
  for (auto _ : state) {
    StoreArtFolder::Forget();
    load.push_back(SecondsOf([] { ITunesArtModule::cacheLoadDB(); }));
    reference.push_back(SecondsOf([&] { benchmark::DoNotOptimize(zlib::zlibUncompressWithHeader(folder.bytes)); }));
  }
  state.counters["load_ms"] = Median(load) * 1e3;
  state.counters["load_vs_uncompress"] = Median(load) / Median(reference);
  state.counters["entries"] = ITunesArtModule::dCacheItem.size();
}
BENCHMARK(BM_StoreArtLoad)->Iterations(10)->Unit(benchmark::kMillisecond);

// Reading a web-shop reply of 20,000 items with the wanted one last (a hostile or broken shop: a
// real page holds ten), and decoding a text of 200,000 "&" without a ";", each against a plain
// search over the same text, measured in the same run. The goal: both within a small multiple of
// one pass over the text, whatever its size.
QString ShopReply(int items) {
  QString xml = QStringLiteral("<ItemSearchResponse><Items>");
  for (int i = 0; i < items; ++i) {
    const bool last = i == items - 1;
    xml += QStringLiteral(
               "<Item><DetailPageURL>http://shop.test/dp/%1</DetailPageURL>"
               "<LargeImage><URL>http://img.test/%1.jpg</URL></LargeImage><ItemAttributes>"
               "<Creator>%2</Creator><ProductGroup>Music</ProductGroup><Title>%3</Title>"
               "</ItemAttributes></Item>")
               .arg(i)
               .arg(last ? QStringLiteral("Wanted Artist") : QStringLiteral("Someone Else"),
                    last ? QStringLiteral("Wanted Song") : QStringLiteral("Other Song"));
  }
  return xml + QStringLiteral("</Items></ItemSearchResponse>");
}

void BM_WebShopReplyRatio(benchmark::State& state) {
  const QString reply = ShopReply(int(state.range(0)));
  const QString ampersands = QString(200'000, u'&') + QStringLiteral("x");
  std::vector<double> read, decode, scan;
  for (auto _ : state) {
    read.push_back(SecondsOf([&] {
      benchmark::DoNotOptimize(
          WebShopReply::Read(reply, QStringLiteral("Wanted Artist"), QStringLiteral("Wanted Song")));
    }));
    decode.push_back(SecondsOf([&] { benchmark::DoNotOptimize(WebShopReply::DecodeXmlText(ampersands)); }));
    scan.push_back(SecondsOf([&] { benchmark::DoNotOptimize(reply.indexOf(QStringLiteral("</nothing>"))); }));
  }
  state.counters["read_ms"] = Median(read) * 1e3;
  state.counters["decode_ms"] = Median(decode) * 1e3;
  state.counters["read_vs_scan"] = Median(read) / Median(scan);
  state.counters["decode_vs_scan"] = Median(decode) / Median(scan);
}
BENCHMARK(BM_WebShopReplyRatio)->Arg(1'000)->Arg(20'000)->Iterations(20)->Unit(benchmark::kMillisecond);

// The longest time, in milliseconds, between two turns of the event loop (a 1 ms timer's shots)
// until `done` answers true or `limitMs` passes.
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

// 300 KB of 20,000 items, none of them music, each holding a stray "&".
QByteArray HugeShopReply() {
  QByteArray xml = "<?xml version=\"1.0\"?><ItemSearchResponse><Items>";
  for (int i = 0; i < 20'000; ++i) xml += "<Item>&a</Item>";
  return xml + "</Items></ItemSearchResponse>";
}

void BM_WholeLookupWithHugeShopReplies(benchmark::State& state) {
  LoopbackHttpServer server;
  if (!server.Ready()) return state.SkipWithError("no loopback server");
  const QByteArray searchPath = "/search/xml";
  server.SetReply("/WebObjects/MZStoreServices.woa/wa/wsSearch",
                  {.body = "{\"resultCount\":0,\"results\":[]}", .contentType = "text/javascript; charset=utf-8"});
  const QByteArray reply = HugeShopReply();
  server.SetReply(searchPath, {.body = reply});
  QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
  ServiceAddresses::WebShopSearchService = server.BaseUrl() + QString::fromLatin1(searchPath);
  Preferences::WebShopAccessKey = QStringLiteral("AKBENCH");
  Preferences::WebShopSecretKey = QStringLiteral("bench secret");
  Preferences::WebShopAssociateTag = QStringLiteral("bench-20");
  GlobalModule::CanConnectToOverride = [](const QString&) { return true; };
  winMain* window = winMain::Make();
  window->tmrFinishInit()->SetMode(Timer::ModeOff);
  window->tmrCheckID()->SetMode(Timer::ModeOff);

  std::vector<double> busy, idle;
  int lookup = 0, searches = 0;
  for (auto _ : state) {
    const int before = server.Hits(searchPath);
    // An album never searched before: the same search is not made twice in a row.
    ++lookup;
    const auto ended = [&] {
      return server.Hits(searchPath) - before >= 3 && AlbumArt::iAmazonStep >= 11 && !AlbumArt::sh && !AlbumArt::tmr;
    };
    busy.push_back(LongestGapMs(
        [&, started = false]() mutable {
          if (!started) {
            started = true;
            ITunesArtModule::DoLookup(QStringLiteral("Bench Song"), QStringLiteral("Bench Band"),
                                      QStringLiteral("Bench LP %1").arg(lookup));
          }
          return ended();
        },
        30000));
    searches = server.Hits(searchPath) - before;
    QElapsedTimer quiet;
    quiet.start();
    idle.push_back(LongestGapMs([&] { return quiet.elapsed() >= 500; }, 1000));
  }
  AlbumArt::CancelLookup();
  GlobalModule::CanConnectToOverride = nullptr;
  state.counters["reply_KB"] = double(reply.size()) / 1e3;
  state.counters["shop_searches"] = searches;
  state.counters["longest_gap_ms"] = *std::max_element(busy.begin(), busy.end());
  state.counters["idle_gap_ms"] = *std::max_element(idle.begin(), idle.end());
  state.counters["gap_vs_idle"] =
      *std::max_element(busy.begin(), busy.end()) / std::max(0.1, *std::max_element(idle.begin(), idle.end()));
}
BENCHMARK(BM_WholeLookupWithHugeShopReplies)->Iterations(2)->Unit(benchmark::kSecond);

// The store lookups below run against a loopback store, with the web shop out of reach (so the
// lookup ends where the store gives up) and a main window to hand pictures to.
struct LoopbackStore {
  LoopbackStore() {
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ServiceAddresses::MusicStoreSearchService = server.BaseUrl();
    GlobalModule::CanConnectToOverride = [](const QString&) { return false; };
    window = winMain::Make();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
  }
  ~LoopbackStore() {
    AlbumArt::CancelLookup();
    ITunesArtModule::CancelLookups();
    GlobalModule::CanConnectToOverride = nullptr;
  }
  // Turns the event loop until the lookup is over: nothing under way, no request for a while.
  void RunLookup(const QString& title, const QString& artist, const QString& album) {
    ITunesArtModule::DoLookup(title, artist, album);
    QElapsedTimer clock, quiet;
    clock.start();
    quiet.start();
    int requests = -1;
    while (clock.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      const bool busy = (ITunesArtModule::searchSocket && ITunesArtModule::searchSocket->Busy()) ||
                        (ITunesArtModule::artSocket && ITunesArtModule::artSocket->Busy());
      const int now = server.Hits(kSearchPath) + server.Hits(kArtPath);
      if (busy || now != requests) {
        requests = now;
        quiet.restart();
      } else if (quiet.elapsed() >= 500) {
        return;
      }
    }
  }
  static constexpr const char* kSearchPath = "/WebObjects/MZStoreServices.woa/wa/wsSearch";
  static constexpr const char* kArtPath = "/art/cover.600x600-75.jpg";

  LoopbackHttpServer server;
  QTemporaryDir cache;
  winMain* window = nullptr;
};

// One store result, its picture on the loopback store.
QByteArray StoreResult(const QString& base, int i) {
  return QStringLiteral(R"({"trackName":"Store Song %1","artistName":"Store Band","collectionName":"Store LP %1",)"
                        R"("trackTimeMillis":215000,"trackViewUrl":"http://store.test/t/%1",)"
                        R"("artworkUrl60":"%2/art/cover.60x60-50.jpg"})")
      .arg(i)
      .arg(base)
      .toUtf8();
}

// A store reply of about `bytes`: many results, none of them the wanted song.
QByteArray LargeStoreReply(const QString& base, qint64 bytes) {
  QByteArray reply = "{\"resultCount\":0,\"results\":[";
  for (int i = 0; reply.size() < bytes; ++i) reply += (i ? "," : "") + StoreResult(base, i);
  return reply + "]}";
}

// The most one store lookup can take in from a hostile store: every search answered with a reply of
// nearly 16 MiB whose first result names other songs than the track's (so that the lookup would
// search again with those names), and every size of the picture answered with a refusal whose body
// does not end. The track's names clean to other names, so the lookup may search twice. Counter:
// MB, the body bytes the store handed to the system for the lookup (what the lookup took in, and
// what the system held for it when it stopped reading); searches, the store searches made.
void BM_LookupBytesAgainstHostileStore(benchmark::State& state) {
  LoopbackStore store;
  if (!store.server.Ready()) return state.SkipWithError("no loopback server");
  const QString base = store.server.BaseUrl();
  store.server.SetReply(LoopbackStore::kSearchPath,
                        {.body = LargeStoreReply(base, (16 << 20) - (64 << 10)), .contentType = "text/javascript"});
  for (const int size : ITunesArtModule::iTunesTrackArtSocket::kSizes) {
    store.server.SetReply(
        QStringLiteral("/art/cover.%1x%1-75.jpg").arg(size).toUtf8(),
        {.contentType = "image/jpeg", .status = 404, .noContentLength = true, .floodBytes = 64 << 20});
  }
  std::vector<double> megabytes, searches;
  int lookup = 0;
  for (auto _ : state) {
    const qint64 sentBefore = store.server.BodyBytesSent();
    const int searchesBefore = store.server.Hits(LoopbackStore::kSearchPath);
    ++lookup;
    store.RunLookup(QStringLiteral("Bench Song (Live)"), QStringLiteral("Bench Band feat. Guest"),
                    QStringLiteral("Bench LP %1 [Deluxe]").arg(lookup));
    megabytes.push_back(double(store.server.BodyBytesSent() - sentBefore) / 1e6);
    searches.push_back(store.server.Hits(LoopbackStore::kSearchPath) - searchesBefore);
  }
  state.counters["MB"] = *std::max_element(megabytes.begin(), megabytes.end());
  state.counters["searches"] = *std::max_element(searches.begin(), searches.end());
}
BENCHMARK(BM_LookupBytesAgainstHostileStore)->Iterations(3)->Unit(benchmark::kSecond);

// The longest the window's thread is held while a store lookup reads a 15 MB search reply (a hostile
// or broken store: a real one answers in kilobytes) of 60,000 results, none of them the wanted song:
// a thread pings a window of this program as a window manager does, from the lookup's start until it
// is over. Reference in the same run: the idle program over as long (idle_hold_ms). The goal: no hold
// over 100 ms. Needs an X server (support/OwnWindowPing.h).
void BM_LongestHoldReadingLargeStoreReply(benchmark::State& state) {
  OwnWindowPing probe;
  if (!probe.Ready()) return state.SkipWithError("needs an X server: xvfb-run -a, QT_QPA_PLATFORM=xcb");
  LoopbackStore store;
  if (!store.server.Ready()) return state.SkipWithError("no loopback server");
  const QByteArray reply = LargeStoreReply(store.server.BaseUrl(), 15'000'000);
  store.server.SetReply(LoopbackStore::kSearchPath, {.body = reply, .contentType = "text/javascript"});
  std::vector<double> hold, idle;
  int lookup = 0;
  for (auto _ : state) {
    ++lookup;
    QElapsedTimer clock;
    clock.start();
    probe.Start();
    store.RunLookup(QStringLiteral("Bench Song"), QStringLiteral("Bench Band"),
                    QStringLiteral("Bench LP %1").arg(lookup));
    hold.push_back(double(probe.Stop().ms));
    const qint64 took = clock.elapsed();
    QElapsedTimer quiet;
    quiet.start();
    probe.Start();
    while (quiet.elapsed() < took) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    idle.push_back(double(probe.Stop().ms));
  }
  state.counters["reply_MB"] = double(reply.size()) / 1e6;
  state.counters["longest_hold_ms"] = *std::max_element(hold.begin(), hold.end());
  state.counters["idle_hold_ms"] = *std::max_element(idle.begin(), idle.end());
}
BENCHMARK(BM_LongestHoldReadingLargeStoreReply)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
