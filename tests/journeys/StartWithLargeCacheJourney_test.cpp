// A start whose browser cache holds many large lists, the file sound and within every bound (what a
// library of 100,000 songs leaves once its big levels were browsed), under a real window manager:
// the window answers the window manager's pings as a start without a cache does, started beside it
// at the same moment. The start takes the lists in and compresses them on the program's workers;
// meanwhile the window draws its pictures, which Qt converts and scales in pieces on its own pool
// and waits for: a program that queued its compressions there held each such paint behind them,
// for seconds. The quit then leaves every list in the file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "journeys/JourneyHarness.h"
#include "journeys/PingThroughout.h"
#include "journeys/ReplyCacheFile.h"
#include "journeys/WindowPing.h"
#include "support/TestEnvironment.h"

namespace {

struct CacheSize {
  int lists;
  int mib;  // each
};

void PrintTo(const CacheSize& size, std::ostream* out) { *out << size.lists << " lists of " << size.mib << " MiB"; }

// How long both windows are pinged from the moment each is mapped: the start's compressions of the
// largest cache end within it on a loaded two-core machine.
constexpr int kPingingMs = 10000;
// How much longer than the start without a cache the window may leave a ping unanswered: far above
// what a loaded machine adds between two turns of a busy event loop, far below the seconds that
// the compressions held a paint for.
constexpr qint64 kMoreThanAPlainStartMs = 1000;

class StartWithLargeCacheJourney : public ::testing::TestWithParam<CacheSize> {};

TEST_P(StartWithLargeCacheJourney, TheWindowAnswersAsAStartWithoutACacheDoes) {
  VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(true));
  const CacheSize size = GetParam();
  QList<ReplyCacheFile::Entry> lists;
  for (int i = 0; i < size.lists; ++i)
    lists.append({QStringLiteral("plsLevel%1").arg(i), ReplyCacheFile::ListReply(qsizetype(size.mib) << 20, i)});

  // Everything but the programs first, so that the two start at the same moment, under the same load.
  JourneyHarness cached, plain;
  JourneyHarness::Options options;
  options.launchProgram = false;
  ASSERT_TRUE(plain.Start(options)) << plain.Error().toStdString();
  QString cacheFile;
  options.prepareHome = [&](const QString& home) {
    cacheFile = ReplyCacheFile::PathIn(home);
    ASSERT_TRUE(ReplyCacheFile::Write(cacheFile, lists));
  };
  ASSERT_TRUE(cached.Start(options)) << cached.Error().toStdString();
  ASSERT_TRUE(cached.LaunchProgram()) << cached.Error().toStdString();
  ASSERT_TRUE(plain.LaunchProgram()) << plain.Error().toStdString();

  // Each window pinged from its own thread from the moment it is there.
  WindowPing cachedPing(cached.Display()), plainPing(plain.Display());
  ASSERT_TRUE(cachedPing.Ready() && plainPing.Ready());
  std::optional<PingThroughout> cachedPings, plainPings;
  ASSERT_TRUE(JourneyHarness::WaitUntil(
      [&] {
        for (auto [journey, ping, pings] :
             {std::tuple{&cached, &cachedPing, &cachedPings}, std::tuple{&plain, &plainPing, &plainPings}}) {
          if (pings->has_value()) continue;
          if (const QString window = journey->MainWindow(); !window.isEmpty()) pings->emplace(*ping, window);
        }
        return cachedPings && plainPings;
      },
      30000))
      << "no main window: " << cached.ProgramState().toStdString() << ", " << plain.ProgramState().toStdString();
  std::this_thread::sleep_for(std::chrono::milliseconds(kPingingMs));
  const LongestPing withCache = cachedPings->Stop(), without = plainPings->Stop();
  RecordProperty("longest_ping_with_cache_ms", int(withCache.ms));
  RecordProperty("longest_ping_with_cache_sent_at_ms", int(withCache.sentAtMs));
  RecordProperty("longest_ping_without_cache_ms", int(without.ms));
  std::printf("%d lists of %d MiB: the longest ping %lld ms (sent at %lld ms); without a cache %lld ms\n", size.lists,
              size.mib, static_cast<long long>(withCache.ms), static_cast<long long>(withCache.sentAtMs),
              static_cast<long long>(without.ms));
  EXPECT_LT(withCache.ms, without.ms + kMoreThanAPlainStartMs)
      << "the window left a ping unanswered this long while the start took its cache in";

  // The start took every list in and the quit left them all: the file was sound, and stays so.
  QElapsedTimer quitting;
  quitting.start();
  EXPECT_TRUE(cached.Quit()) << cached.Error().toStdString() << cached.ProgramState().toStdString();
  RecordProperty("quit_ms", int(quitting.elapsed()));
  std::printf("the quit took %lld ms\n", static_cast<long long>(quitting.elapsed()));
  const QMap<QString, QByteArray> kept = ReplyCacheFile::Read(cacheFile);
  for (const ReplyCacheFile::Entry& list : lists)
    EXPECT_TRUE(kept.value(list.key) == list.reply) << list.key.toStdString();
  EXPECT_TRUE(plain.Quit()) << plain.Error().toStdString() << plain.ProgramState().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartWithLargeCacheJourney, ::testing::Values(CacheSize{30, 2}, CacheSize{10, 8}),
                         [](const ::testing::TestParamInfo<CacheSize>& info) {
                           return std::to_string(info.param.lists) + "Lists" + std::to_string(info.param.mib) + "MiB";
                         });

}  // namespace
