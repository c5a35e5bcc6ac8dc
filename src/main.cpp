#include <QApplication>
#include <QLoggingCategory>
#include <exception>

#include "app/App.h"
#include "core/GlobalModule_System.h"
#include "mainwindow/nowplaying/artwork/GenericArtAhead.h"
#include "platform/MemoryRelease.h"
#include "platform/SessionBusWarmUp.h"
#include "platform/WorkerPools.h"

namespace {

// An error that escapes an event handler is offered to the application object; when it declines,
// the error is logged and the program carries on with its next event instead of ending.
class VarnoliteApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      if (!App::Exists() || !App::Instance().Event_UnhandledException(error))
        qCritical("Unhandled error: %s", error.what());
    } catch (...) {
      qCritical("Unhandled error of unknown kind");
    }
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  MemoryRelease::ShareHeapsBetweenThreads();
  MemoryRelease::KeepFreedBlocksUntilQuiet();
  VarnoliteApplication qtApp(argc, argv);
  MemoryRelease::HandBackPeriodically();
  SessionBusWarmUp::Start();
  QApplication::setApplicationName(QStringLiteral("Varnolite"));
  QApplication::setApplicationVersion(QStringLiteral(VARNOLITE_VERSION));
  // The installed menu entry is named after the bundle identifier; naming it here lets the desktop
  // tie the running windows to that entry (its icon, its place in the window list).
  QGuiApplication::setDesktopFileName(GlobalModule::kBundleIdentifier);
  App app;
  const int exitCode = app.Run();
  // Workers still running paint and decode with the toolkit, which the application object takes
  // down when it goes: they end first. The window that holds the no-artwork worker's result may
  // never be deleted (closed while animating, or during start-up), so nothing else waits for it,
  // nor for the program's pools, which outlive the application object.
  GenericArtAhead::WaitForWorkers();
  WorkerPools::EndAndWait();
  return exitCode;
}
