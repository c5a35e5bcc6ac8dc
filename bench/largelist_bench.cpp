// The list control with a 100,000-row level: filling it, and saving and restoring its state as one
// step through the browser's history does. Goals: the fill under 50 ms, save plus restore under
// 100 ms. The reference, timed in the same run, writes and reads the same 100,000 nested records
// with a key list alone, so the ratios show what the list adds on top of the stored form.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <chrono>
#include <ctime>

#include "controls/LargeList.h"
#include "core/KeyList.h"

namespace {

long Faults() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int kRows = 100000;

QString Title(int i) { return QStringLiteral("Track title number %1").arg(i); }

void Fill(LargeList& list) {
  for (int i = 0; i < kRows; ++i) {
    list.AddRow(Title(i), QString::number(i * 7919), QStringLiteral("sng"), false, nullptr);
    const int row = list.LastIndex;
    list.rows.SubTitle[row] = QStringLiteral("Artist %1 — Album %2").arg(i % 400).arg(i % 37);
    list.rows.ButtonPlay[row] = true;
    list.rows.ButtonAdd[row] = QStringLiteral("add");
    list.rows.Tag2[row] = QStringLiteral("persistent");
  }
}

LargeList& FilledList() {
  static LargeList* list = [] {
    auto* l = new LargeList;
    l->OpenControl();
    Fill(*l);
    return l;
  }();
  return *list;
}

// The reference: the same nested records written and read back with key lists only.
QByteArray WriteRecords(const LargeList& list) {
  KeyList outer;
  outer.BinaryFormat = true;
  outer.OptimizeBinaryLengthData = true;
  KeyList row;
  row.BinaryFormat = true;
  row.OptimizeBinaryLengthData = true;
  const LargeListRows& r = list.rows;
  for (int i = 0; i < r.Count(); ++i) {
    row.RemoveAllItems();
    row.AddItem("k", QByteArrayLiteral("sng"));
    row.AddItem("t", r.Tag[i]);
    row.AddItem("2", r.Tag2[i]);
    row.AddItem("n", r.Title[i]);
    row.AddItem("d", false);
    row.AddItem(">", true);
    row.AddItem("+", r.ButtonAdd[i]);
    row.AddItem("i", 0);
    row.AddItem("e", r.Note[i]);
    row.AddItem("s", r.SubTitle[i]);
    row.AddItem("v", true);
    row.AddItem("h", false);
    row.AddItem("u", false);
    row.AddItem("f", false);
    row.AddItem("ico", r.IconID[i]);
    outer.AddItem("item", row.GetData());
  }
  return outer.GetData();
}

qsizetype ReadRecords(const QByteArray& data) {
  KeyList outer;
  outer.BinaryFormat = true;
  outer.AddData(data);
  QByteArray item, key, value;
  qsizetype total = 0;
  while (outer.NextItem("item", item)) {
    KeyList row;
    row.BinaryFormat = true;
    row.AddData(item);
    for (int i = 0, n = row.ItemCount(); i < n; ++i) {
      row.BinGetItem(i, key, value);
      total += value.size();
    }
  }
  return total;
}

void BM_AddRows(benchmark::State& state) {
  for (auto _ : state) {
    LargeList list;
    list.OpenControl();
    Fill(list);
    benchmark::DoNotOptimize(list.ListUbound());
  }
}
BENCHMARK(BM_AddRows)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadState(benchmark::State& state) {
  LargeList& source = FilledList();
  LargeList target;
  target.OpenControl();
  for (auto _ : state) target.LoadState(source.SaveState());
}
BENCHMARK(BM_SaveAndLoadState)->Unit(benchmark::kMillisecond);

void BM_KeyListReference(benchmark::State& state) {
  const LargeList& source = FilledList();
  for (auto _ : state) benchmark::DoNotOptimize(ReadRecords(WriteRecords(source)));
}
BENCHMARK(BM_KeyListReference)->Unit(benchmark::kMillisecond);

// The list's steps and the reference timed side by side in each iteration, so the ratios compare
// like with like.
void BM_Ratios(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  LargeList& source = FilledList();
  LargeList target;
  target.OpenControl();
  double fill = 0, save = 0, load = 0, reference = 0, saveCpu = 0, loadCpu = 0, saveFaults = 0, loadFaults = 0;
  double fillCpu = 0, fillFaults = 0;
  for (auto _ : state) {
    const long f0 = Faults();
    const double c0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    {
      LargeList list;
      Fill(list);
      benchmark::DoNotOptimize(list.ListUbound());
    }
    const auto t1 = Clock::now();
    const long f1 = Faults();
    const double c1 = ThreadCpuSeconds();
    fillFaults += double(f1 - f0);
    fillCpu += c1 - c0;
    const QByteArray saved = source.SaveState();
    const auto tSaved = Clock::now();
    const double c2 = ThreadCpuSeconds();
    const long f2 = Faults();
    target.LoadState(saved);
    const auto t2 = Clock::now();
    const double c3 = ThreadCpuSeconds();
    const long f3 = Faults();
    saveFaults += double(f2 - f1);
    loadFaults += double(f3 - f2);
    saveCpu += c2 - c1;
    loadCpu += c3 - c2;
    benchmark::DoNotOptimize(ReadRecords(WriteRecords(source)));
    const auto t3 = Clock::now();
    fill += std::chrono::duration<double>(t1 - t0).count();
    save += std::chrono::duration<double>(tSaved - t1).count();
    load += std::chrono::duration<double>(t2 - tSaved).count();
    reference += std::chrono::duration<double>(t3 - t2).count();
  }
  const double saveLoad = save + load;
  state.counters["fill_vs_keylist"] = fill / reference;
  state.counters["save_load_vs_keylist"] = saveLoad / reference;
  state.counters["fill_ms"] = 1000 * fill / static_cast<double>(state.iterations());
  state.counters["save_load_ms"] = 1000 * saveLoad / static_cast<double>(state.iterations());
  // The two halves apart, to see which one a change moves.
  state.counters["save_ms"] = 1000 * save / static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1000 * load / static_cast<double>(state.iterations());
  // New pages touched and the thread's CPU time: on a shared machine the wall times swing with
  // the load, these do not; a first (cold) repetition's time goes mostly to touching new pages.
  state.counters["fill_faults"] = fillFaults / static_cast<double>(state.iterations());
  state.counters["fill_cpu_ms"] = 1000 * fillCpu / static_cast<double>(state.iterations());
  state.counters["save_faults"] = saveFaults / static_cast<double>(state.iterations());
  state.counters["load_faults"] = loadFaults / static_cast<double>(state.iterations());
  state.counters["save_cpu_ms"] = 1000 * saveCpu / static_cast<double>(state.iterations());
  state.counters["load_cpu_ms"] = 1000 * loadCpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond);

}  // namespace
