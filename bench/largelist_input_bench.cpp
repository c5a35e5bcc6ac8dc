// Finding the row under the pointer in a 100,000-row list, which runs on every pointer move: a
// point on the last row, the whole column scanned. Goal: under 0.2 ms. The reference, timed in the
// same run, is a plain std::find_if over the same column of bottom edges.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "controls/LargeListHitTest.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRowHeight = 20;
constexpr int kHeight = 800;

// The list scrolled to its end, as the painter leaves it.
struct ScrolledToEnd {
  LargeListMetrics metrics;
  std::vector<int> maxY, maxX;
  ScrolledToEnd() {
    metrics.itemHeight = kRowHeight;
    metrics.iScrollbarX = 600;
    metrics.iScrollMax = kRows * kRowHeight - kHeight;
    metrics.iScrollOffset = metrics.iScrollMax;
    for (int row = 0; row < kRows; ++row) maxY.push_back((row + 1) * kRowHeight - metrics.iScrollOffset);
    maxX.assign(kRows, -1);
  }
  LargeListLayout Layout() const { return {metrics, maxY, maxX, kHeight, false}; }
};

const ScrolledToEnd& List() {
  static const ScrolledToEnd list;
  return list;
}

constexpr int kPointY = kHeight - kRowHeight / 2;  // the middle of the last row

int Reference(const std::vector<int>& maxY, int y) {
  const auto found = std::find_if(maxY.begin(), maxY.end(), [y](int bottom) { return bottom >= y; });
  return found == maxY.end() ? -1 : static_cast<int>(found - maxY.begin());
}

void BM_RowAtXY(benchmark::State& state) {
  const LargeListLayout layout = List().Layout();
  for (auto _ : state) benchmark::DoNotOptimize(LargeListHitTest::RowAtXY(layout, 100, kPointY, false));
}
BENCHMARK(BM_RowAtXY)->Unit(benchmark::kMicrosecond);

void BM_FindIfReference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Reference(List().maxY, kPointY));
}
BENCHMARK(BM_FindIfReference)->Unit(benchmark::kMicrosecond);

// Both timed side by side in each iteration, so the ratio compares like with like.
void BM_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const LargeListLayout layout = List().Layout();
  double hit = 0, reference = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(LargeListHitTest::RowAtXY(layout, 100, kPointY, false));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(Reference(List().maxY, kPointY));
    const auto t2 = Clock::now();
    hit += std::chrono::duration<double>(t1 - t0).count();
    reference += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["row_at_xy_vs_find_if"] = hit / reference;
  state.counters["row_at_xy_ms"] = 1000 * hit / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
