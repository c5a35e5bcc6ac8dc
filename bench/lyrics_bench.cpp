// What the lyrics pane costs, each beside a reference taken in the same run:
// - one karaoke tick's repaint of a 1920 x 1080 pane holding 150 lines, beside drawing a finished
//   picture of the pane alone (goal: under 8 ms on one core; the lines are broken once per text
//   and size, not per paint). "x_ref" is the paint's time over the reference's.
// - cleaning a 256 KiB page of mark-up, beside one regular-expression replace pass over the same
//   page (goal: under 20 ms).
// - the lyrics playlist builder against a player serving a 100,000-track library: tracks checked
//   a second and the longest gap between two turns of the event loop (goal: under 16 ms), beside
//   as many bare lyrics questions of ten ids each ("x_ref": the build's time over theirs; the
//   build also sleeps 10 ms after each batch, so the ratio stays well above 1).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "lyrics/LyricsPlaylistLogic.h"
#include "lyrics/winBuildPlaylist.h"
#include "platform/ProcessServices.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/BenchPlayer.h"

#include "lyrics/LyricsText.h"
#include "lyrics/cLyricsView.h"
#include "platform/Graphics.h"
#include "support/BenchTiming.h"

namespace {

void Report(benchmark::State& state, const std::vector<double>& work, const std::vector<double>& reference) {
  state.counters["ms"] = Median(work) * 1e3;
  state.counters["ref_ms"] = Median(reference) * 1e3;
  state.counters["x_ref"] = Median(work) / std::max(1e-9, Median(reference));
}

QString Lyrics(int lines) {
  QStringList out;
  for (int i = 0; i < lines; ++i)
    out << QStringLiteral("Line %1 of the song, where the words run on a little longer than they should").arg(i);
  return out.join(QLatin1Char('\n'));
}

void BM_KaraokeTickPaint(benchmark::State& state) {
  const int W = 1920, H = 1080;
  cLyricsView view;
  view.retinaMultiple = 1;
  view.resize(W, H);
  view.KaraokeMode = true;
  view.SetText(Lyrics(150));
  QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  Graphics g(&painter, W, H);
  view.Draw(g, -1, -1, -1, -1);
  const PicturePtr finished = Picture::FromImage(image);
  std::vector<double> work, reference;
  double progress = 0;
  for (auto _ : state) {
    progress = progress >= 1 ? 0 : progress + 0.004;
    view.playbackProgress = progress;
    view.SetScroll(progress);
    work.push_back(SecondsOf([&] { view.Draw(g, -1, -1, -1, -1); }));
    reference.push_back(SecondsOf([&] { g.DrawPicture(finished, 0, 0); }));
  }
  Report(state, work, reference);
}

QString HtmlPage() {
  QString page;
  for (int i = 0; page.size() < 256 * 1024; ++i)
    page +=
        QStringLiteral("<p class=\"v\">Verse %1 &amp; chorus &#x41;&#66; <b>bold</b> <i>it</i>&nbsp;end</p>\n").arg(i);
  return page;
}

void BM_CleanupHtmlPage(benchmark::State& state) {
  const QString page = HtmlPage();
  const QRegularExpression tag(QStringLiteral("<[^<]+?>"));
  std::vector<double> work, reference;
  for (auto _ : state) {
    work.push_back(SecondsOf([&] { benchmark::DoNotOptimize(LyricsText::CleanupText(page)); }));
    reference.push_back(SecondsOf([&] {
      QString copy = page;
      benchmark::DoNotOptimize(copy.replace(tag, QString()));
    }));
  }
  Report(state, work, reference);
}

constexpr int kLargeLibraryTracks = 100000;

// The longest time between two turns of the event loop while it runs.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
    clock_.start();
    timer_.start();
  }
  double LongestSeconds() const { return longest_; }

 private:
  void Turn() {
    const qint64 now = clock_.nsecsElapsed();
    if (last_ >= 0) longest_ = std::max(longest_, double(now - last_) / 1e9);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;
  double longest_ = 0;
};

void BM_LyricsPlaylistBuild(benchmark::State& state) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("large-library.xml"));
  if (!QFile::exists(path) && !player::WriteLibraryFile(player::MakeLargeLibrary(kLargeLibraryTracks), path)) {
    state.SkipWithError("the large library could not be written");
    return;
  }
  if (!BenchPlayer::Instance({QStringLiteral("--library"), path}).Ready()) {
    state.SkipWithError("the player is not ready");
    return;
  }
  ProcessServices::SetPlayerProbeForTest([] { return true; });
  GlobalModule::iTunesResponsive = true;
  const std::optional<QStringList> ids =
      LyricsPlaylistLogic::TrackIds(_x_LyrScptGetTrackIDList(ScriptArguments::LyricsTrackIds(QString())));
  if (!ids || ids->isEmpty()) {
    state.SkipWithError("the player gave no track ids");
    return;
  }
  const QList<QStringList> batches = LyricsPlaylistLogic::Batches(*ids);
  std::vector<double> work, reference, gaps;
  for (auto _ : state) {
    QPointer<winBuildPlaylist> window = winBuildPlaylist::Instance();
    LoopWatch watch;
    work.push_back(SecondsOf([&] {
      window->btnOK()->click();
      while (window && (window->bBuilding || window->BuilderActive()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }));
    gaps.push_back(watch.LongestSeconds());
    if (window) window->close();
    reference.push_back(SecondsOf([&] {
      for (const QStringList& batch : batches)
        benchmark::DoNotOptimize(_x_LyrScptGetHasLyrics(ScriptArguments::LyricsAsk(batch)));
    }));
  }
  state.counters["tracks_per_s"] = double(ids->size()) / std::max(1e-9, Median(work));
  state.counters["longest_gap_ms"] = *std::max_element(gaps.begin(), gaps.end()) * 1e3;
  Report(state, work, reference);
}

}  // namespace

BENCHMARK(BM_LyricsPlaylistBuild)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_KaraokeTickPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanupHtmlPage)->Unit(benchmark::kMillisecond);
