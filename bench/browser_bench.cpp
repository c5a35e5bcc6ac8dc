// The browser's sources and pictures.
//
// Genre pictures: GetGenreImage over 10,000 distinct station titles at one size, after a first
// pass has cached every picture (and remembered the titles that match nothing, as a long radio
// list does). The reference, timed alongside in every iteration, is one case-insensitive
// "contains" of each title against the 316 keywords. Counters: "us_per_call" and "x_contains",
// the median time of a call over the reference's. Goal: under 100 microseconds a call.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <vector>

#include "browser/SourceManager.h"
#include "platform/Bundle.h"
#include "support/BenchTiming.h"

namespace {

constexpr int kStationTitles = 10000;

// Titles as station lists show them: a name, a number, a word or two that may name a genre.
QStringList StationTitles() {
  static const char* const names[] = {"KXRT", "Radio Nova", "The Wave", "Sunrise FM", "Metro", "Harbour Radio",
                                      "Studio 7", "Pulse", "Big City", "Valley Sound"};
  static const char* const words[] = {"Rock", "Jazz & Blues", "News/Talk", "Classic Hits", "Top 40",
                                      "Live", "Country Roads", "Electronica", "Ambient Dreams", "Community",
                                      "Variety", "Hip-Hop", "Greatest", "Folk Café", "Weekend"};
  QStringList titles;
  titles.reserve(kStationTitles);
  for (int i = 0; i < kStationTitles; ++i)
    titles << QStringLiteral("%1 %2 %3")
                  .arg(QString::fromUtf8(names[i % std::size(names)]))
                  .arg(88000 + i)
                  .arg(QString::fromUtf8(words[(i / std::size(names)) % std::size(words)]));
  return titles;
}

QStringList Keywords() {
  SourceManager::ClearCache();
  SourceManager::LoadGenreList();
  QStringList keywords;
  for (const SourceManager::GenreKeyword& row : SourceManager::GenreTable) keywords << row.match;
  SourceManager::ClearCache();
  return keywords;
}

qint64 ContainsEachKeyword(const QStringList& titles, const QStringList& keywords) {
  qint64 found = 0;
  for (const QString& title : titles)
    for (const QString& keyword : keywords)
      if (title.contains(keyword, Qt::CaseInsensitive)) ++found;
  return found;
}

qint64 GenreImageOfEach(const QStringList& titles, int size) {
  qint64 pictures = 0;
  for (const QString& title : titles)
    if (SourceManager::GetGenreImage(title, size, true)) ++pictures;
  return pictures;
}

void BM_GetGenreImage_StationTitles(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  const QStringList titles = StationTitles();
  const QStringList keywords = Keywords();
  constexpr int kSize = 64;
  SourceManager::ClearCache();
  GenreImageOfEach(titles, kSize);  // every picture made and cached once
  std::vector<double> calls, references;
  for (auto _ : state) {
    calls.push_back(SecondsOf([&] { benchmark::DoNotOptimize(GenreImageOfEach(titles, kSize)); }));
    references.push_back(SecondsOf([&] { benchmark::DoNotOptimize(ContainsEachKeyword(titles, keywords)); }));
  }
  state.counters["us_per_call"] = Median(calls) / kStationTitles * 1e6;
  state.counters["x_contains"] = Median(calls) / Median(references);
  SourceManager::ClearCache();
}
BENCHMARK(BM_GetGenreImage_StationTitles)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
