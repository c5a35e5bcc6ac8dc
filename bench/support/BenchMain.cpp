// Entry point of every benchmark program: a headless application for code that needs one.
#include <benchmark/benchmark.h>
#include <QApplication>

#include "platform/MemoryRelease.h"

int main(int argc, char** argv) {
  // The heap as the program sets it at start: the benches measure its code as it runs there.
  MemoryRelease::KeepFreedBlocksUntilQuiet();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
