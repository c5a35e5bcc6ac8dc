// How long the window goes unanswered when the browser's Library level of a large collection is
// opened again in the grid view, the way a user goes back and forth: the built program under
// openbox on a virtual display, the stand-in player on a library of 200,000 tracks (and, as a second
// run, of a million, whose list crosses from the player in many frames), the Library
// opened once from the browser's home, then Home (ctrl+shift+h) and the Library again, a few times.
// Throughout each reopen a thread of this program asks the main window the window manager's ping
// every few milliseconds; the longest time it left a ping unanswered is that reopen's figure. The
// grid draws only the cells it shows, so the figure should not grow with the rows: the same
// journey on 1,000 tracks, in the same run, is the reference.
//
// BM_ReopenLibraryInGrid counters: longest_ping_ms (the longest over the large library's reopens),
// median_ping_ms (the median of each reopen's longest), reference_longest_ping_ms and
// reference_median_ping_ms (1,000 tracks), ratio (median against the reference's median: near 1
// when the rows cost nothing), x_goal (longest_ping_ms / 30: the window answers within 30 ms on a
// quiet machine), settled_ms and reference_settled_ms (median time from the key until the
// level's rows came to rest).
//
// While the pings go on, the list is read straight from the X server to tell when the level has
// come to rest: a screenshot tool would hold the server, and the pings with it, for up to a hundred
// milliseconds a shot. Screenshots of each level are taken once the pings are over (kept under
// build/bench/journeys/).
//
// Needs Xvfb, openbox, xdotool, xprop, xwininfo and import (tools/install-deps). Takes a few minutes,
// most of it the player reading the large library.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "core/Preferences.h"
#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"
#include "journeys/PingThroughout.h"
#include "journeys/WindowPing.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/BenchTiming.h"
#include "support/VirtualDisplay.h"

namespace {

// The large libraries, one run each: the argument of BM_ReopenLibraryInGrid.
constexpr int kLargeTracks = 200000;
constexpr int kMillionTracks = 1000000;
constexpr int kReferenceTracks = 1000;
constexpr int kReopens = 5;
constexpr double kGoalMs = 30;
// Pinging goes on this long after the level has shown: its pictures and the status poll that
// follows an opening come then.
constexpr qint64 kTailMs = 3000;
// The player reads 100,000 tracks in several seconds alone on a two-core machine.
// A million take it minutes.
constexpr int kPlayerAnswersWithinMs = 900000;
constexpr int kLevelShowsWithinMs = 120000;
// How long the list must look the same to count as at rest, and how many bands of drawing (rows of
// cells and their titles) it shows then; a page of "Loading..." is one.
constexpr qint64 kListStillMs = 500;
constexpr int kRowBands = 4;

struct Reopens {
  std::vector<double> longestPingMs;  // one per reopen
  std::vector<double> longestSentMs;  // when it was sent, from just before the key
  std::vector<double> settledMs;      // when the rows came to rest, from the key
  QString error;                      // why the journey stopped early (empty: all went through)
};

// The program on a library of `tracks`, its browser in the grid view.
class LibraryJourney {
 public:
  bool Start(int tracks) {
    const QString library = folder_.filePath(QStringLiteral("library.xml"));
    if (!folder_.isValid() || !player::WriteLibraryFile(player::MakeLargeLibrary(tracks), library))
      return Fail(QStringLiteral("the library could not be written"));
    JourneyHarness::Options options;
    options.playerArguments = {QStringLiteral("--library"), library};
    options.playerAnswersWithinMs = kPlayerAnswersWithinMs;
    // The browser's levels in the grid (the View menu's "View as Grid"), whatever the default.
    options.prepareHome = [](const QString& home) {
      JourneySettings::Write(home, [] { Preferences::BrowserDefaultView = QStringLiteral("hybrid"); });
    };
    if (!journey_.Start(options)) return Fail(journey_.Error());
    main_ = journey_.MainWindow();
    window_ = journey_.Geometry(main_);
    ping_ = std::make_unique<WindowPing>(journey_.Display());
    screen_ = std::make_unique<VirtualDisplay>(journey_.Display());
    if (!journey_.Focus(main_) || !ping_->Ready() || !screen_->Ready())
      return Fail(QStringLiteral("the main window cannot be reached"));
    home_ = Settled({});
    if (home_.isNull()) return Fail(QStringLiteral("no home list"));
    journey_.Screenshot(QStringLiteral("home"));
    return true;
  }

  // Opens the Library (the home's first cell) and waits until its rows show. With `reopens`, the
  // window is pinged from the key until kTailMs after the rows came to rest; the longest ping and
  // when they came go there.
  bool OpenLibrary(Reopens* reopens) {
    if (!journey_.Click(main_, BrowserScreen::GridCell(window_, 0, 0))) return Fail(QStringLiteral("no click"));
    std::unique_ptr<PingThroughout> pings;
    if (reopens) pings = std::make_unique<PingThroughout>(*ping_, main_);
    QElapsedTimer clock;
    clock.start();
    if (!journey_.Key(QStringLiteral("Return"))) return Fail(QStringLiteral("no key"));
    qint64 settled = 0;
    library_ = Settled(home_, &settled);
    if (library_.isNull()) return Fail(QStringLiteral("the Library level never showed"));
    if (reopens) {
      JourneyHarness::WaitUntil([&] { return clock.elapsed() >= settled + kTailMs; }, int(kTailMs) + 1000);
      const LongestPing longest = pings->Stop();
      reopens->longestPingMs.push_back(double(longest.ms));
      reopens->longestSentMs.push_back(double(longest.sentAtMs));
      reopens->settledMs.push_back(double(settled));
    }
    // A picture of the level to look at afterwards; the screenshot holds the X server a while, so
    // it is taken once the pings are over.
    journey_.Screenshot(QStringLiteral("library"));
    return true;
  }

  bool GoHome() {
    if (!journey_.Key(QStringLiteral("ctrl+shift+h"))) return Fail(QStringLiteral("no key"));
    const QImage home = Settled(library_);
    if (home.isNull() || !BrowserScreen::MostlyAlike(home, home_))
      return Fail(QStringLiteral("the home list did not come back"));
    return true;
  }

  bool Alive() const { return journey_.Alive(); }
  QString Error() const { return error_; }

 private:
  // The list's rows as the display shows them now, read straight from the X server: a little of
  // its time. The journeys' screenshot tool holds the server for as much as a hundred
  // milliseconds a shot (measured here on a loaded machine), which the pings would count against
  // the window.
  QImage List() { return screen_->Grab(BrowserScreen::ListArea(window_).translated(window_.topLeft())); }

  // Looks at the list until it shows rows other than `before`'s (when given) and has not changed
  // for kListStillMs: a slide or a fade in progress moves most of it, a program kept waiting draws
  // nothing for a while. The list then (null when it did not come), and through `settledMs` when
  // it came to rest, from the call.
  QImage Settled(const QImage& before, qint64* settledMs = nullptr) {
    QElapsedTimer clock;
    clock.start();
    QImage last;
    qint64 stillSince = 0;
    const bool settled = JourneyHarness::WaitUntil(
        [&] {
          const QImage now = List();
          if (last.isNull() || !BrowserScreen::MostlyAlike(now, last)) stillSince = clock.elapsed();
          last = now;
          return clock.elapsed() - stillSince >= kListStillMs && JourneyHarness::DrawnBands(now) >= kRowBands &&
                 (before.isNull() || !BrowserScreen::MostlyAlike(now, before));
        },
        kLevelShowsWithinMs);
    if (settledMs) *settledMs = stillSince;
    return settled ? last : QImage();
  }

  bool Fail(const QString& why) {
    error_ = why;
    return false;
  }

  QTemporaryDir folder_;
  JourneyHarness journey_;
  std::unique_ptr<WindowPing> ping_;
  std::unique_ptr<VirtualDisplay> screen_;
  QString main_;
  QRect window_;
  QImage home_, library_;
  QString error_;
};

// The Library opened once (the player's first answer for it, not counted), then Home and the
// Library again `kReopens` times.
Reopens MeasureReopens(int tracks) {
  Reopens reopens;
  LibraryJourney journey;
  bool ok = journey.Start(tracks) && journey.OpenLibrary(nullptr);
  for (int reopen = 0; ok && reopen < kReopens; ++reopen) ok = journey.GoHome() && journey.OpenLibrary(&reopens);
  if (!journey.Alive()) ok = false;
  if (!ok)
    reopens.error = QStringLiteral("%1 tracks: %2")
                        .arg(tracks)
                        .arg(journey.Alive() ? journey.Error() : QStringLiteral("the program ended"));
  // Each reopen's figures, for a look at how they spread.
  for (size_t i = 0; i < reopens.longestPingMs.size(); ++i)
    std::fprintf(stderr, "%d tracks, reopen %zu: longest ping %.0f ms (sent at %.0f ms), rows at rest after %.0f ms\n",
                 tracks, i + 1, reopens.longestPingMs[i], reopens.longestSentMs[i], reopens.settledMs[i]);
  return reopens;
}

void BM_ReopenLibraryInGrid(benchmark::State& state) {
  const QString missing = JourneyHarness::MissingTools(true);
  if (!missing.isEmpty()) {
    state.SkipWithError(qPrintable(QStringLiteral("missing tools: ") + missing));
    return;
  }
  for (auto _ : state) {
    const Reopens reference = MeasureReopens(kReferenceTracks);
    const Reopens large = MeasureReopens(int(state.range(0)));
    for (const Reopens* run : {&reference, &large}) {
      if (!run->error.isEmpty()) {
        state.SkipWithError(qPrintable(run->error));
        return;
      }
    }
    const double longest = *std::max_element(large.longestPingMs.begin(), large.longestPingMs.end());
    state.counters["longest_ping_ms"] = longest;
    state.counters["median_ping_ms"] = Median(large.longestPingMs);
    state.counters["reference_longest_ping_ms"] =
        *std::max_element(reference.longestPingMs.begin(), reference.longestPingMs.end());
    state.counters["reference_median_ping_ms"] = Median(reference.longestPingMs);
    state.counters["ratio"] = Median(large.longestPingMs) / std::max(1.0, Median(reference.longestPingMs));
    state.counters["x_goal"] = longest / kGoalMs;
    state.counters["settled_ms"] = Median(large.settledMs);
    state.counters["reference_settled_ms"] = Median(reference.settledMs);
  }
}
BENCHMARK(BM_ReopenLibraryInGrid)->Arg(kLargeTracks)->Arg(kMillionTracks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
