// Writing and reading a large stored list: 100,000 items, about 10 MB, as the biggest caches are.
// Parsing is reported as a ratio to copying the same bytes (memcpy) and to copying plus
// uncompressing them, all measured in the same run; the goal is parsing within 3x of the latter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "core/KeyList.h"
#include "core/ZlibModule.h"

namespace {

constexpr int kItems = 100000;

QByteArray MakeValue(int i) {
  QByteArray value = "station " + QByteArray::number(i) + " | ";
  while (value.size() < 96) value += QByteArray::number(i * 7919 % 100003) + ' ';
  return value;
}

KeyList MakeWriter() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (int i = 0; i < kItems; ++i) list.AddItem("item", MakeValue(i));
  return list;
}

const QByteArray& StoredList() {
  static const QByteArray data = [] {
    KeyList list = MakeWriter();
    return list.GetData();
  }();
  return data;
}

const QByteArray& StoredFile() {
  static const QByteArray file = zlib::zlibCompressWithHeader(StoredList());
  return file;
}

// Reading as the cache readers do: one AddData, then a walk that takes every item.
qsizetype ParseAndWalk(const QByteArray& data) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(data);
  QByteArray value;
  qsizetype total = 0;
  while (list.NextItem("item", value)) total += value.size();
  return total;
}

void BM_Write(benchmark::State& state) {
  KeyList list = MakeWriter();
  for (auto _ : state) benchmark::DoNotOptimize(list.GetData());
  state.SetBytesProcessed(state.iterations() * StoredList().size());
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

void BM_ParseAndWalk(benchmark::State& state) {
  const QByteArray& data = StoredList();
  for (auto _ : state) benchmark::DoNotOptimize(ParseAndWalk(data));
  state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ParseAndWalk)->Unit(benchmark::kMillisecond);

void BM_UncompressWithHeader(benchmark::State& state) {
  const QByteArray& file = StoredFile();
  for (auto _ : state) benchmark::DoNotOptimize(zlib::zlibUncompressWithHeader(file));
  state.SetBytesProcessed(state.iterations() * StoredList().size());
}
BENCHMARK(BM_UncompressWithHeader)->Unit(benchmark::kMillisecond);

// The three steps timed side by side in each iteration, so the ratios compare like with like.
void BM_ParseRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QByteArray& data = StoredList();
  const QByteArray& file = StoredFile();
  QByteArray copy(data.size(), Qt::Uninitialized);
  double copySeconds = 0, uncompressSeconds = 0, parseSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(copy.data(), data.constData(), static_cast<size_t>(data.size()));
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(zlib::zlibUncompressWithHeader(file));
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ParseAndWalk(data));
    const auto t3 = Clock::now();
    copySeconds += std::chrono::duration<double>(t1 - t0).count();
    uncompressSeconds += std::chrono::duration<double>(t2 - t1).count();
    parseSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["parse_vs_memcpy"] = parseSeconds / copySeconds;
  state.counters["parse_vs_memcpy_uncompress"] = parseSeconds / (copySeconds + uncompressSeconds);
  state.counters["MB"] = static_cast<double>(data.size()) / 1e6;
}
BENCHMARK(BM_ParseRatio)->Unit(benchmark::kMillisecond);

}  // namespace
