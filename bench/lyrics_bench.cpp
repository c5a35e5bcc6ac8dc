// What the lyrics pane costs, each beside a reference taken in the same run:
// - one karaoke tick's repaint of a 1920 x 1080 pane holding 150 lines, beside drawing a finished
//   picture of the pane alone (goal: under 8 ms on one core; the lines are broken once per text
//   and size, not per paint). "x_ref" is the paint's time over the reference's.
// - cleaning a 256 KiB page of mark-up, beside one regular-expression replace pass over the same
//   page (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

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
    page += QStringLiteral("<p class=\"v\">Verse %1 &amp; chorus &#x41;&#66; <b>bold</b> <i>it</i>&nbsp;end</p>\n").arg(i);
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

}  // namespace

BENCHMARK(BM_KaraokeTickPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanupHtmlPage)->Unit(benchmark::kMillisecond);
