// The largest single block the list's rows ask the heap for, at 100,000 rows and at a million:
// rows filled as a Library level's are (title, numeric key, kind, subtitle, note, icon key, check
// mark), then taken over behind a few rows shown first and copied as a level kept in the history
// is. A column kept in one block needs one as large as the list; kept in bounded blocks it does
// not. Reported: "largest_mb" and, at a million rows, "largest_vs_100k" (goal about 1), and the
// fill's wall time a row against the 100,000-row fill ("fill_per_row_vs_100k", goal about 1).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <map>
#include <optional>

#include "controls/LargeListRows.h"
#include "support/BenchTiming.h"
#include "support/LargestAllocation.h"

namespace {

constexpr int kReference = 100000;

void Fill(LargeListRows& rows, int count) {
  const QVariant kind(QStringLiteral("sng"));
  for (int i = 0; i < count; ++i) {
    rows.Append(QStringLiteral("Track title number %1").arg(i), QString::number(i * 7919), {.kind = kind});
    const size_t r = size_t(rows.Ubound());
    rows.SubTitle[r] = QStringLiteral("Artist %1 - Album %2").arg(i % 4000).arg(i % 37);
    rows.Note[r] = QStringLiteral("%1:%2").arg(i % 9).arg(i % 60, 2, 10, QChar(u'0'));
    rows.IconID[r] = QByteArray::number(i % 5000);
    rows.RowChecked[r] = i % 3 == 0 ? std::nullopt : std::optional<bool>(i % 2 == 0);
  }
}

void BM_LargestBlockOfAListLevel(benchmark::State& state) {
  const int count = int(state.range(0));
  size_t largest = 0;
  double fill = 0;
  for (auto _ : state) {
    LargestAllocation::Start();
    LargeListRows whole;
    fill += SecondsOf([&] { Fill(whole, count); });
    LargeListRows shown;
    Fill(shown, 50);
    shown.AdoptBehind(std::move(whole));
    const LargeListRows kept = shown;  // a level kept aside in the history
    benchmark::DoNotOptimize(kept.Count());
    largest = std::max(largest, LargestAllocation::Largest());
  }
  const double largestMb = double(largest) / (1024 * 1024);
  const double fillPerRow = fill / double(state.iterations()) / count;
  static std::map<int, double> largestBySize, fillBySize;
  largestBySize[count] = largestMb;
  fillBySize[count] = fillPerRow;
  state.counters["largest_mb"] = largestMb;
  state.counters["fill_ms"] = 1000 * fill / double(state.iterations());
  if (count != kReference && largestBySize.count(kReference)) {
    state.counters["largest_vs_100k"] = largestMb / std::max(1e-6, largestBySize[kReference]);
    state.counters["fill_per_row_vs_100k"] = fillPerRow / fillBySize[kReference];
  }
}
BENCHMARK(BM_LargestBlockOfAListLevel)->Arg(kReference)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
