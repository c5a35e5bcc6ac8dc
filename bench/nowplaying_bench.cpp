// One status through the now-playing engine: read, parse into the pending track and hand over to
// the display, for a library track and for a stream with a long decorated title. Each is reported
// as a ratio to extracting the same status's fields with the bare tagged-text reader, timed side by
// side in the same iteration.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/PXMLmodule.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "platform/ProcessServices.h"

namespace {

// The reference looks up this whole list for both kinds of status, so it includes searches for
// tags a status lacks: "address" is in neither, "title" only in the stream's, "yer" only in the
// library's.
const char* const kTags[] = {"trackid", "id",  "pid",     "state", "vol", "posi", "pls", "pnm",  "class", "cd",
                             "video",   "url", "address", "note",  "nam", "art",  "alm", "rate", "yer",   "title"};

// A single arg() fills every %1, so n = 2 changes the ids, the file URL and the name together.
QString LibraryStatus(int n) {
  return QStringLiteral(
             "<trackid>%1</trackid><id>%1</id><pid>P1</pid><state>play</state><vol>-1</vol>"
             "<posi>12.5,0,200.9</posi><pls>abc</pls><pnm>LibraryMusicPodcasts</pnm>"
             "<class>file track</class><cd>false</cd><video>false</video>"
             "<url>file:///music/a%1.m4a</url><nam>Harbour Lights %1</nam><art>Juniper Hale</art>"
             "<alm>Northern Rooms</alm><rate>80</rate><yer>2014</yer>")
      .arg(n);
}

// Only the URL and the title vary with n; trackid stays 900 and id stays 1, so two stream statuses
// differ by their text alone.
QString StreamStatus(int n) {
  const QString title = QStringLiteral(
                            "@ Now Playing: The Very Long Named Artist Collective Featuring Guests - "
                            "An Extremely Long Song Title Number %1 (Extended Radio Edit) HE-AAC @")
                            .arg(n);
  return QStringLiteral(
             "<trackid>900</trackid><id>1</id><pid>P9</pid><state>play</state><vol>-1</vol>"
             "<posi>0,0,0</posi><pls>r</pls><pnm>Radio</pnm><class>URL track</class><cd>false</cd>"
             "<url>http://www.stream.example.com/live?x=1&amp;artist=Band&amp;n=%1</url>"
             "<note>Stream Example Radio</note><title>%2</title><nam>%2</nam><alm>Stream</alm>")
      .arg(n)
      .arg(title);
}

// The summed sizes give the caller one value that depends on every lookup, to pass to
// DoNotOptimize.
qsizetype ExtractAll(const QString& status) {
  qsizetype total = 0;
  for (const char* tag : kTags) total += PXMLmodule::GetPXML(status, QLatin1String(tag)).size();
  return total;
}

// The benchmark library may call this several times while it settles the iteration count, so each
// call makes its own window and destroys it at the end.
void RunCycle(benchmark::State& state, QString (*makeStatus)(int)) {
  ProcessServices::SetPlayerProbeForTest([] { return true; });
  TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
  TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
  TrackDisplayModule::sTrackLine3 = QStringLiteral("alm");
  TrackDisplayModule::sTrackLine4 = QStringLiteral("yer");
  winMain* window = winMain::Make();
  window->tmrFinishInit()->SetMode(Timer::ModeOff);
  // Both texts are built before the loop, which keeps their formatting out of the timings.
  const QString statuses[] = {makeStatus(1), makeStatus(2)};
  double cycleSeconds = 0, referenceSeconds = 0;
  int i = 0;
  for (auto _ : state) {
    const QString& status = statuses[i++ & 1];  // every status is a new track
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ExtractAll(status));
    // t1 ends the extraction and starts the cycle. The time the library itself reports covers
    // both, so the counter is what separates them.
    const auto t1 = std::chrono::steady_clock::now();
    window->nowPlaying().CheckID_Step2(status);
    const auto t2 = std::chrono::steady_clock::now();
    referenceSeconds += std::chrono::duration<double>(t1 - t0).count();
    cycleSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  // A ratio of sums, not a mean of ratios: cycles of 30 and 50 µs over extractions of 10 and 10
  // give 4.
  state.counters["cycle_vs_extraction"] = cycleSeconds / referenceSeconds;
  winMain::DestroyInstance();
  ProcessServices::SetPlayerProbeForTest({});
}

void BM_LibraryTrackCycle(benchmark::State& state) { RunCycle(state, &LibraryStatus); }
BENCHMARK(BM_LibraryTrackCycle)->Unit(benchmark::kMicrosecond);

void BM_StreamTitleCycle(benchmark::State& state) { RunCycle(state, &StreamStatus); }
BENCHMARK(BM_StreamTitleCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
