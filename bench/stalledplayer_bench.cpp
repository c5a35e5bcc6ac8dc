// The window's event loop while the player is stopped (SIGSTOP): the status poll and the actions
// must never hold it for the runner's time limit. Reported is the longest gap between two turns
// of the loop (a 10 ms timer notes them) with the poll running every second, as a ratio to the
// same program with the player answering.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include <csignal>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/Preferences.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMain.h"
#include "support/BenchPlayer.h"

namespace {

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

void BM_LongestLoopGapWithStoppedPlayer(benchmark::State& state) {
  BenchPlayer& player = BenchPlayer::Instance();
  if (!player.Ready()) return state.SkipWithError("the player did not start");
  _x_iTunesAction(ScriptArguments::Action(1));  // playing: the poll runs every second
  Preferences::StatusUpdateDelay = 1;
  winMain* window = winMain::Make();
  window->tmrFinishInit()->SetMode(Timer::ModeOff);
  const int windowMs = int(state.range(0));
  double idleMs = 0, stalledMs = 0;
  // The first polls show the playing track (its transition, its artwork) before the idle watch.
  window->tmrCheckID()->SetPeriod(1);
  window->tmrCheckID()->SetMode(Timer::ModeSingle);
  LongestGapMs(3000);
  for (auto _ : state) {
    window->tmrCheckID()->SetPeriod(1);
    window->tmrCheckID()->SetMode(Timer::ModeSingle);
    idleMs = double(LongestGapMs(windowMs));
    ::kill(pid_t(player.ProcessId()), SIGSTOP);
    stalledMs = double(LongestGapMs(windowMs));
    // A key while stalled, as the user would press one.
    const QElapsedTimer key = [] {
      QElapsedTimer t;
      t.start();
      return t;
    }();
    window->playerBar().SendAction(3);
    stalledMs = std::max(stalledMs, double(key.elapsed()));
    ::kill(pid_t(player.ProcessId()), SIGCONT);
    LongestGapMs(windowMs);  // the player is found answering again
  }
  window->tmrCheckID()->SetMode(Timer::ModeOff);
  state.counters["idle_gap_ms"] = idleMs;
  state.counters["stalled_gap_ms"] = stalledMs;
  state.counters["stalled_vs_idle"] = stalledMs / std::max(1.0, idleMs);
  state.counters["responsive_after"] = GlobalModule::iTunesResponsive ? 1 : 0;
}
// Long enough for two polls to give up on the stopped player (each waits 3 s).
BENCHMARK(BM_LongestLoopGapWithStoppedPlayer)->Arg(8000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
