// The AirPlay drop-down: parsing a 16-device reply and laying out its rows (the hand-over the
// refresh runs on the main thread), against reading the reply's ten tags alone ("x_getpxml"); and,
// against the stand-in player, the longest the main thread is held during a 2 s refresh period
// with the drop-down open, against the same wait with it closed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "airplay/AirPlayReply.h"
#include "airplay/airplayMenuContainer.h"
#include "core/PXMLmodule.h"
#include "platform/Timer.h"
#include "support/BenchPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

QString SixteenDevices() {
  QStringList id, name, on, volume;
  for (int k = 0; k < 16; ++k) {
    id << QStringLiteral("A8F3C27E10B4%1").arg(k, 4, 10, QLatin1Char('0'));
    name << QStringLiteral("Speaker in room number %1").arg(k);
    on << QStringLiteral("true");
    volume << QString::number(40 + k);
  }
  const QString sep = QStringLiteral("</>");
  QString reply = QStringLiteral("<masterVolume>70</masterVolume>");
  auto add = [&](const char* tag, const QStringList& values) {
    reply += PXMLmodule::PXML(values.join(sep), QString::fromLatin1(tag));
  };
  add("nameList", name);
  add("idList", id);
  for (const char* flag : {"activeList", "availableList", "selectedList", "supportsAudioList", "protectedList"}) {
    add(flag, on);
  }
  add("kindList", QStringList(16, QStringLiteral("AirPlay device")));
  add("soundVolumeList", volume);
  return reply;
}

double GetPXMLSeconds(const QString& reply) {
  static const char* const kTags[] = {"masterVolume",      "nameList",       "idList",        "activeList",
                                      "availableList",     "kindList",       "protectedList", "selectedList",
                                      "supportsAudioList", "soundVolumeList"};
  std::vector<double> runs;
  qsizetype sink = 0;
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    for (const char* tag : kTags) sink += PXMLmodule::GetPXML(reply, QString::fromLatin1(tag)).size();
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  benchmark::DoNotOptimize(sink);
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

void BM_ParseAndLayout16(benchmark::State& state) {
  const QString reply = SixteenDevices();
  const double reference = GetPXMLSeconds(reply);
  QWidget host;
  host.resize(800, 600);
  auto* menu = new airplayMenuContainer(&host);
  host.show();
  menu->show();
  double total = 0;
  for (auto _ : state) {
    menu->airplayData = reply;
    const auto start = Clock::now();
    menu->tmrUpdateToNewAirPlayData_Action(menu->tmrUpdateToNewAirPlayData());
    total += std::chrono::duration<double>(Clock::now() - start).count();
    // The rows of the previous pass go away between passes, as they do between refreshes.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  const double each = total / double(state.iterations());
  state.counters["pass_ms"] = each * 1e3;
  state.counters["getpxml_us"] = reference * 1e6;
  state.counters["x_getpxml"] = each / reference;
  state.counters["rows"] = menu->ControlCount;
}

// The longest gap between the ticks of a 1 ms timer on the main thread while the event loop runs
// for `ms`.
double LongestGapMs(int ms) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed();
  double longest = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, (now - last) / 1e6);
    last = now;
  });
  probe.start(1);
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return longest;
}

// The longest the main thread is held while the open drop-down reads, hands over and lays out its
// rows (one 2 s refresh period and its read), against the same wait with the drop-down closed
// ("idle_block_ms", the machine's own jitter).
void BM_RefreshBlock(benchmark::State& state) {
  BenchPlayer& player = BenchPlayer::Instance();
  if (!player.Ready()) {
    state.SkipWithError("no stand-in player");
    return;
  }
  QWidget host;
  host.resize(800, 600);
  auto* menu = new airplayMenuContainer(&host);
  host.show();
  double longest = 0;
  double idle = 0;
  double handOver = 0;
  QObject::connect(menu->tmrUpdateToNewAirPlayData(), &Timer::Action, [&] {
    // Connected after the drop-down's own handler: times a second pass of the same work.
    const auto start = Clock::now();
    menu->tmrUpdateToNewAirPlayData_Action(nullptr);
    handOver = std::max(handOver, std::chrono::duration<double>(Clock::now() - start).count() * 1e3);
  });
  for (auto _ : state) {
    idle = LongestGapMs(2100);
    menu->ShowNow();
    longest = LongestGapMs(2100);
    menu->hide();
  }
  state.counters["longest_block_ms"] = longest;
  state.counters["idle_block_ms"] = idle;
  state.counters["handover_ms"] = handOver;
  state.counters["rows"] = menu->ControlCount;
}

BENCHMARK(BM_ParseAndLayout16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshBlock)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
