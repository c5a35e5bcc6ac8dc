// Rendering a release note at the size limit the field accepts (64 KiB, about 2,000 tags) into the
// field, against Qt putting plain text of the same length into a text edit, measured in the same run.
// The goal is a whole Render under 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include <QCoreApplication>
#include <QEvent>
#include <QTextEdit>
#include <vector>

#include "support/BenchTiming.h"
#include "update/HTMLField.h"
#include "update/HTMLFieldRender.h"
#include "update/SoftwareUpdateManager.h"
#include "update/winUpdate.h"

namespace {

// Paragraphs with headings, bold and italic words, coloured and sized text, links, list items and
// an image, repeated up to the limit.
const QString& LargeNote() {
  static const QString note = [] {
    const QString block = QStringLiteral(
        "<h2>Version 2.%1</h2><p>This release brings <b>faster</b> start-up, <i>smoother</i> scrolling and "
        "<font color=#008000 size=+1>greener</font> pictures; see <a href=http://example.invalid/%1>the notes</a> "
        "or <a href=#top>the top</a>.</p><ul><li>Fixed a crash &amp; a hang<li>New &quot;Kiosk&quot; mode<br>"
        "<li>Caf&eacute; support<small>(beta)</small></ul><img src=pic%1.png alt=Shot>\n");
    QString out = QStringLiteral("<body bgcolor=#FFFFFF><a name=top></a>");
    for (int i = 0; out.size() + block.size() + 7 < HTMLFieldText::kMaxRenderLength; ++i) out += block.arg(i);
    return out + QStringLiteral("</body>");
  }();
  return note;
}

void BM_RenderHTML_PureLayer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HTMLFieldText::RenderHTML(LargeNote(), 12));
  state.counters["tags"] = LargeNote().count(u'<');
  state.counters["KiB"] = LargeNote().size() / 1024.0;
}
BENCHMARK(BM_RenderHTML_PureLayer)->Unit(benchmark::kMillisecond);

// Render into a shown field, and the reference side by side in each iteration.
void BM_RenderRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  HTMLField field;
  field.resize(600, 400);
  field.show();
  QTextEdit reference;
  reference.resize(600, 400);
  reference.show();
  double renderSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    field.Render(LargeNote());
    const auto t1 = Clock::now();
    reference.setPlainText(LargeNote());  // the note's own text, as plain text
    const auto t2 = Clock::now();
    renderSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["render_ms"] = 1000 * renderSeconds / state.iterations();
  state.counters["setPlainText_ms"] = 1000 * plainSeconds / state.iterations();
  state.counters["render_vs_setPlainText"] = renderSeconds / plainSeconds;
  state.counters["runs"] = field.bolds.size() + field.italics.size() + field.headers.size() + field.sizes.size() +
                           field.colors.size() + field.links.size();
}
BENCHMARK(BM_RenderRatio)->Unit(benchmark::kMillisecond);

// From a received reply announcing a newer build with a full 64 KiB of notes to the update window
// shown and laid out with those notes rendered, against rendering the same notes alone into a field
// of the same size, timed side by side in each iteration. The goal is the whole under 100 ms.
void BM_ReplyToWindowRatio(benchmark::State& state) {
  namespace SUM = SoftwareUpdateManager;
  const QByteArray reply = "<sv>35</sv><dv>2.0</dv><note>" + LargeNote().toUtf8() + "</note>";
  HTMLField reference;
  reference.resize(331, 221);  // the notes' size in the window
  reference.show();
  std::vector<double> window, alone;
  for (auto _ : state) {
    window.push_back(SecondsOf([&] {
      SUM::Event_PageReceived(reply);
      QCoreApplication::sendPostedEvents();
    }));
    alone.push_back(SecondsOf([&] { reference.Render(LargeNote()); }));
    state.PauseTiming();
    if (winUpdate::HasInstance()) winUpdate::Instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["reply_to_window_ms"] = 1000 * Median(window);
  state.counters["render_alone_ms"] = 1000 * Median(alone);
  state.counters["window_vs_render"] = Median(window) / Median(alone);
}
BENCHMARK(BM_ReplyToWindowRatio)->Unit(benchmark::kMillisecond);

}  // namespace
