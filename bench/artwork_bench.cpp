// The art cache file of a key as the browser's row loader asks for it, once per row, against a
// 20,000-row web-shop result list (goal: under 20 µs a call, through the name index beside the
// columns rather than a walk over them); in-run reference: the cache name of the same key alone.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "artwork/AlbumArt.h"
#include "core/HashURLModule.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "support/BenchTiming.h"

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

}  // namespace
