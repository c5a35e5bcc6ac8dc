// The preferences window: building it from its design tables (149 instances: create, register, apply
// the design values, connect the handlers, raise each control's Open) and destroying it, beside
// making the same classes' widgets in a plain loop, without the tables, and destroying them, in
// the same run (the counter "x_plain_loop" is the window's time divided by that reference, the
// window's own time is "window_ms", the goal under 100 ms); opening it to the General pane and
// closing it; one save with every pane filled; and the Browser pane's first fill with 1,000
// playlists.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QImage>
#include <QTableWidget>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bridge/iTunesAccessManager.h"
#include "browser/PlaylistManager.h"
#include "core/Preferences.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/ScriptRunner.h"
#include "prefs/RecordingPrefsHost.h"
#include "prefs/winPreferences.h"

namespace {

using Clock = std::chrono::steady_clock;

// The same widgets, class by class, in a plain window.
void PlainLoop() {
  QWidget window;
  auto* content = new QWidget(&window);
  auto* view = new PagePanel(content);
  view->SetPanelCount(8);
  QWidget* page = view->Page(0);
  for (int i = 0; i < 51; ++i) new Label(page);
  for (int i = 0; i < 41; ++i) new CheckBox(page);
  for (int i = 0; i < 18; ++i) new PopupMenu(page);
  for (int i = 0; i < 9; ++i) new PushButton(page);
  for (int i = 0; i < 9; ++i) new Separator(page);
  for (int i = 0; i < 8; ++i) new Canvas(page);
  for (int i = 0; i < 3; ++i) new Timer(&window);
  for (int i = 0; i < 2; ++i) new Listbox(page);
  for (int i = 0; i < 2; ++i) new ColorsPicker(content);
  new BevelButton(page);
  new Slider(page);
  new ProgressWheel(content);
  new ToolbarPrefs(&window);
  new SharingSocket(&window);
}

void BuildAndDestroyWindow() {
  winPreferences::Instance();
  winPreferences::DestroyInstance();
}

template <typename Run>
double MedianSeconds(Run run) {
  std::vector<double> runs;
  const auto until = Clock::now() + std::chrono::milliseconds(500);
  while (runs.size() < 5 || (Clock::now() < until && runs.size() < 100)) {
    const auto start = Clock::now();
    run();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

void BM_BuildPreferencesWindow(benchmark::State& state) {
  BuildAndDestroyWindow();  // the first window loads fonts and styles for all later ones
  const double reference = MedianSeconds(PlainLoop);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    BuildAndDestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double mean = total / double(state.iterations());
  state.counters["window_ms"] = mean * 1e3;
  state.counters["plain_loop_ms"] = reference * 1e3;
  state.counters["x_plain_loop"] = mean / reference;
}
BENCHMARK(BM_BuildPreferencesWindow)->Unit(benchmark::kMillisecond);

// Opening the window on the General pane as the user does (built, opened, shown and painted) and
// closing it with Cancel, beside building and destroying it hidden. The counter "x_build" is the
// opening's time over that reference; "open_close_ms" is the opening's own (the goal is under
// 150 ms).
void OpenAndClose() {
  Preferences::PrefPane = 0;
  winPreferences* window = winPreferences::Show();
  (void)window->grab();
  window->btnCancel()->click();
}

void BM_OpenToGeneralAndClose(benchmark::State& state) {
  RecordingPrefsHost host;
  PrefsHost::Use(&host);
  BuildAndDestroyWindow();
  const double reference = MedianSeconds(BuildAndDestroyWindow);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    OpenAndClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  PrefsHost::Use(nullptr);
  const double mean = total / double(state.iterations());
  state.counters["open_close_ms"] = mean * 1e3;
  state.counters["build_ms"] = reference * 1e3;
  state.counters["x_build"] = mean / reference;
}
BENCHMARK(BM_OpenToGeneralAndClose)->Unit(benchmark::kMillisecond);

// Save with all seven panes filled (the Presentation pane under both its codes) against the
// recording host, beside building the window; "x_build" is one save's time over that reference.
void BM_SaveAllPanes(benchmark::State& state) {
  RecordingPrefsHost host;
  PrefsHost::Use(&host);
  const double reference = MedianSeconds(BuildAndDestroyWindow);
  Preferences::PrefPane = 0;
  winPreferences* window = winPreferences::Instance();
  for (int page : {0, 4, 2, 3, 1, 6, 5}) window->Load(page);
  window->bvlTogglePresentationMore()->SetValue(true);
  window->Load(1);
  double total = 0;
  for (auto _ : state) {
    host.calls.clear();
    const auto start = Clock::now();
    window->Save();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  winPreferences::DestroyInstance();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  PrefsHost::Use(nullptr);
  const double mean = total / double(state.iterations());
  state.counters["save_us"] = mean * 1e6;
  state.counters["x_build"] = mean / reference;
}
BENCHMARK(BM_SaveAllPanes)->Unit(benchmark::kMicrosecond);

// Filling the font popup from every installed family (the preferred fonts first, regional cuts
// dropped, the stored font selected) beside asking the font database for its families alone;
// "x_families" is the fill's time over that reference.
void BM_LoadFonts(benchmark::State& state) {
  const double reference = MedianSeconds([] { benchmark::DoNotOptimize(QFontDatabase::families()); });
  Preferences::PrefPane = 0;
  winPreferences* window = winPreferences::Instance();
  double total = 0;
  for (auto _ : state) {
    window->popFont()->clear();
    const auto start = Clock::now();
    window->LoadFonts();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  winPreferences::DestroyInstance();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const double mean = total / double(state.iterations());
  state.counters["families"] = double(QFontDatabase::families().size());
  state.counters["load_fonts_us"] = mean * 1e6;
  state.counters["x_families"] = mean / reference;
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMicrosecond);

// One group header's backdrop (the Transitions header's size) at two pixels a point, beside a
// plain fill of a picture of the same pixels; "x_fill" is the backdrop's time over that fill.
void BM_GroupHeaderBackdrop(benchmark::State& state) {
  constexpr int kW = 342, kH = 220, kMultiple = 2;
  const double reference = MedianSeconds([] {
    QImage image(kW * kMultiple, kH * kMultiple, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    benchmark::DoNotOptimize(image.constBits());
  });
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(winPreferences::GroupHeaderBackdrop(kW, kH, kMultiple, QStringLiteral("Transitions")));
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double mean = total / double(state.iterations());
  state.counters["backdrop_us"] = mean * 1e6;
  state.counters["x_fill"] = mean / reference;
}
BENCHMARK(BM_GroupHeaderBackdrop)->Unit(benchmark::kMicrosecond);

// The Browser pane's first fill with 1,000 playlists in both playlist popups (the idle rows, the
// boxes, both popups filled through the host, the bit-rate row), beside filling two plain
// QComboBox with the same names; "x_two_combos" is the fill's time over that reference and
// "browser_fill_ms" its own (the goal is under 50 ms). The recording host fills the popups as the
// browser's filler does: one tagged row a playlist, the stored one selected.
void BM_BrowserPaneFirstFill(benchmark::State& state) {
  RecordingPrefsHost host;
  PrefsHost::Use(&host);
  QStringList names;
  for (int i = 0; i < 1000; ++i) {
    names << QStringLiteral("Playlist %1").arg(i);
    host.playlists.append({names.last(), QStringLiteral("%1").arg(i, 16, 16, QLatin1Char('0'))});
  }
  const double reference = MedianSeconds([&] {
    QComboBox search, target;
    for (const QString& name : names) search.addItem(name);
    for (const QString& name : names) target.addItem(name);
  });
  Preferences::PrefPane = 0;
  winPreferences* window = winPreferences::Instance();
  double total = 0;
  for (auto _ : state) {
    window->popBrowserTimeout()->clear();
    host.calls.clear();
    const auto start = Clock::now();
    window->LoadBrowser();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  winPreferences::DestroyInstance();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  PrefsHost::Use(nullptr);
  const double mean = total / double(state.iterations());
  state.counters["browser_fill_ms"] = mean * 1e3;
  state.counters["two_combos_ms"] = reference * 1e3;
  state.counters["x_two_combos"] = mean / reference;
}
BENCHMARK(BM_BrowserPaneFirstFill)->Unit(benchmark::kMillisecond);

// The Kiosk pane's playlist list with 1,000 playlists over five levels, icons included (each
// playlist's source picture at double size and its half), beside a QTableWidget filled with the same
// names alone; "kiosk_list_ms" is the list's own time (the goal is under 100 ms).
void BM_KioskPlaylistListOf1000(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
  const ScriptRunner::Fake previous =
      ScriptRunner::SetFake([](const QString&, const QVariantList&) { return ScriptReply{}; });
  PlaylistManager::PlaylistList playlists;
  QStringList names;
  for (int i = 0; i < 1000; ++i) {
    const int level = i % 5;
    names << QStringLiteral("Playlist %1").arg(i);
    playlists.sPlaylistID << QStringLiteral("%1").arg(i, 16, 16, QLatin1Char('0'));
    playlists.sPlaylistName << names.last();
    playlists.sPlaylistParentID << QString();
    playlists.iPlaylistKind.push_back(level < 4 ? 12 : 9);  // folders, and playlists in the deepest
    playlists.iPlaylistLevel.push_back(level);
  }
  const double reference = MedianSeconds([&] {
    QTableWidget table(0, 2);
    for (const QString& name : names) {
      const int row = table.rowCount();
      table.insertRow(row);
      table.setItem(row, 0, new QTableWidgetItem(name));
    }
  });
  winPreferences* window = winPreferences::Instance();
  double total = 0;
  for (auto _ : state) {
    PlaylistManager::SetList(playlists);
    PlaylistManager::sLastCheckHash = QStringLiteral("given");  // read just now: no player asked
    PlaylistManager::iLastPlaylistUpdate = ::Ticks();
    const auto start = Clock::now();
    window->LoadPlaylistList();
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  winPreferences::DestroyInstance();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ScriptRunner::SetFake(previous);
  iTunesAccessManager::LaunchOverride = nullptr;
  const double mean = total / double(state.iterations());
  state.counters["kiosk_list_ms"] = mean * 1e3;
  state.counters["table_of_names_ms"] = reference * 1e3;
  state.counters["x_table_of_names"] = mean / reference;
}
BENCHMARK(BM_KioskPlaylistListOf1000)->Unit(benchmark::kMillisecond);

}  // namespace
