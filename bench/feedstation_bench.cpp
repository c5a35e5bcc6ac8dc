// The window's event loop while the feed station's stream plays and its now-playing feed is slow
// (answers after 2.5 s, beyond the reader's 2 s limit) or unreachable (a loopback port where
// nothing listens): the status poll runs every second against the stand-in player, and each poll
// may start a read of the feed (the record's refresh time is always past). Reported is the longest gap between two
// turns of the loop (a 10 ms timer notes them), as a ratio to the same program with the feed answering at once (goal:
// no gap over 100 ms; the feed is read in the background).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StationFeedReader.h"
#include "mainwindow/winMain.h"
#include "support/BenchPlayer.h"
#include "support/LoopbackHttpServer.h"

namespace {

// Long enough for a few polls and a whole read that gives up.
constexpr int kWatchMs = 4000;

// Runs the event loop for `ms` and gives the longest time it went without a turn.
qint64 LongestGapMs(int ms) {
  QElapsedTimer since, total;
  since.start();
  total.start();
  qint64 longest = 0;
  QTimer tick;
  QEventLoop loop;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, since.restart());
    if (total.elapsed() >= ms) loop.quit();
  });
  tick.start(10);
  loop.exec();
  return longest;
}

// A record whose refresh time has passed: each poll asks for the next one, as it does when the
// feed gives nothing usable.
QByteArray OverdueRecord() {
  const qint64 now = qint64(GlobalModule::GetUnixTime());
  return QStringLiteral(
             "<playlist><song><title>Bench Song</title><artist>Bench Band</artist><album>Bench LP</album>"
             "<timestamp>%1</timestamp><rating>7.5</rating></song><refresh_time>%2</refresh_time>"
             "<songid>42</songid></playlist>")
      .arg(now - 300)
      .arg(now - 10)
      .toUtf8();
}

// The longest gap while the station plays with its feed at `feedHost`: a fresh reader, so no
// earlier failure's rest keeps it from asking.
qint64 GapWithFeedAt(winMain* window, const QString& feedHost) {
  delete StationFeedReader::Existing(window);
  ServiceAddresses::RadioParadiseFeedHost = feedHost;
  window->tmrCheckID()->SetPeriod(1);
  window->tmrCheckID()->SetMode(Timer::ModeSingle);
  return LongestGapMs(kWatchMs);
}

void BM_LongestLoopGapWithSlowOrUnreachableFeed(benchmark::State& state) {
  BenchPlayer& player = BenchPlayer::Instance();
  if (!player.Ready()) return state.SkipWithError("the player did not start");
  LoopbackHttpServer prompt, slow;
  if (!prompt.Ready() || !slow.Ready() || LoopbackHttpServer::ClosedPort() == 0)
    return state.SkipWithError("no loopback server");
  prompt.SetReply("/now_playing.xml", {.body = OverdueRecord()});
  slow.SetReply("/now_playing.xml", {.body = OverdueRecord(), .delayMs = 2500});

  ServiceAddresses::RadioParadiseDomain = QStringLiteral("feedstation.bench");
  _x_BrowserPlayStream(ScriptArguments::BrowserPlayStream(QStringLiteral("http://stream.feedstation.bench:8000/aac")));
  Preferences::StatusUpdateDelay = 1;
  winMain* window = winMain::Make();
  window->tmrFinishInit()->SetMode(Timer::ModeOff);
  // The stream's start (its title on the display, the face's transition) is over before any watch.
  GapWithFeedAt(window, prompt.HostAndPort());
  double idleMs = 0, slowMs = 0, unreachableMs = 0;
  for (auto _ : state) {
    idleMs = double(GapWithFeedAt(window, prompt.HostAndPort()));
    slowMs = double(GapWithFeedAt(window, slow.HostAndPort()));
    unreachableMs = double(GapWithFeedAt(window, QStringLiteral("127.0.0.1:%1").arg(LoopbackHttpServer::ClosedPort())));
  }
  window->tmrCheckID()->SetMode(Timer::ModeOff);
  state.counters["feed_station"] = window->nowPlaying().isRadioParadise() ? 1 : 0;
  state.counters["prompt_reads"] = prompt.Hits("/now_playing.xml");
  state.counters["slow_reads"] = slow.Hits("/now_playing.xml");
  state.counters["idle_gap_ms"] = idleMs;
  state.counters["slow_gap_ms"] = slowMs;
  state.counters["unreachable_gap_ms"] = unreachableMs;
  state.counters["slow_vs_idle"] = slowMs / std::max(1.0, idleMs);
  state.counters["unreachable_vs_idle"] = unreachableMs / std::max(1.0, idleMs);
}
BENCHMARK(BM_LongestLoopGapWithSlowOrUnreachableFeed)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
