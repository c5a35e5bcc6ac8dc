// The import and export window and the keyboard-shortcuts overlay, each against a reference
// measured in the same run.
//
// Export and import of 10,000 radio favourites and 10,000 tunemarks through the import and export
// window (read the lists, build, compress and write the file; read, check and unpack it and merge
// both parts into lists that already hold every entry), against building and compressing the same
// KeyList bytes alone, measured in the same run. The goal is each under 200 ms.
#include <benchmark/benchmark.h>

#include <QGraphicsEffect>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>

#include "core/KeyList.h"
#include "core/TrackInfo.h"
#include "core/ZlibModule.h"
#include "platform/Dialogs.h"
#include "windows/winImportExport.h"
#include "windows/winShortcuts.h"

namespace {

constexpr int kEntries = 10000;

KeyList BinaryList() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  return list;
}

QByteArray Favorites() {
  KeyList list = BinaryList();
  for (int i = 0; i < kEntries; ++i) {
    KeyList station = BinaryList();
    station.AddItem("id", QByteArray::number(100000 + i));
    station.AddItem("data", "Station " + QByteArray::number(i) + " | http://radio.example/" + QByteArray::number(i));
    list.AddItem("item", station.GetData());
  }
  return list.GetData();
}

QByteArray Tunemarks() {
  KeyList list = BinaryList();
  for (int i = 0; i < kEntries; ++i) {
    TrackInfo song;
    song.RefID = i + 1;
    song.Title = QStringLiteral("Song %1").arg(i);
    song.Artist = QStringLiteral("Artist %1").arg(i % 300);
    song.Album = QStringLiteral("Album %1").arg(i % 900);
    song.AmazonURL = QStringLiteral("https://shop.example/p/%1").arg(i);
    list.AddItem("item", song.AsString());
  }
  return list.GetData();
}

// The window's own work on the lists the settings hold, and the reference on the same bytes.
void BM_ExportImportRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return file; });
  Dialogs::SetQuestionHook([](const Dialogs::Question&) { return 0; });
  const QByteArray favorites = Favorites(), tunemarks = Tunemarks();
  double exportSeconds = 0, importSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    winImportExport::Show(true);
    winImportExport::Instance()->btnOK_Action();
    const auto t1 = Clock::now();
    winImportExport::Show(false);
    winImportExport::Instance()->btnOK_Action();
    const auto t2 = Clock::now();
    KeyList list = BinaryList();
    list.AddItem("radio", favorites);
    list.AddItem("tunemark", tunemarks);
    benchmark::DoNotOptimize(zlib::zlibCompressWithHeader(list.GetData()));
    const auto t3 = Clock::now();
    exportSeconds += std::chrono::duration<double>(t1 - t0).count();
    importSeconds += std::chrono::duration<double>(t2 - t1).count();
    referenceSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["export_ms"] = 1000 * exportSeconds / state.iterations();
  state.counters["import_ms"] = 1000 * importSeconds / state.iterations();
  state.counters["build_and_compress_ms"] = 1000 * referenceSeconds / state.iterations();
  state.counters["export_vs_reference"] = exportSeconds / referenceSeconds;
  state.counters["import_vs_reference"] = importSeconds / referenceSeconds;
}
BENCHMARK(BM_ExportImportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// The overlay over a full-HD main window: the first frame of the window with the overlay at 0.85
// opacity, against the same frame with the overlay drawn opaque. The goal is under 16 ms.
void BM_ShortcutsOverlayFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  QWidget host;
  host.resize(1920, 1080);
  host.setAutoFillBackground(true);
  host.show();
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  double translucentSeconds = 0, opaqueSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    winShortcuts* overlay = winShortcuts::ShowOver(&host);
    host.render(&frame);
    const auto t1 = Clock::now();
    overlay->graphicsEffect()->setEnabled(false);
    const auto t2 = Clock::now();
    host.render(&frame);
    const auto t3 = Clock::now();
    overlay->close();
    translucentSeconds += std::chrono::duration<double>(t1 - t0).count();
    opaqueSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["open_and_paint_ms"] = 1000 * translucentSeconds / state.iterations();
  state.counters["opaque_paint_ms"] = 1000 * opaqueSeconds / state.iterations();
  state.counters["translucent_vs_opaque"] = translucentSeconds / opaqueSeconds;
}
BENCHMARK(BM_ShortcutsOverlayFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
