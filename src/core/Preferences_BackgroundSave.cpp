// Saving the settings on a worker thread: the window's thread only takes the values.
#include <QDebug>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <utility>

#include "core/Preferences.h"
#include "core/Preferences_SaveSteps.h"
#include "platform/Dialogs.h"
#include "platform/WorkerPools.h"

namespace Preferences {

namespace {

struct Running {
  bool active = false;  // a save has begun and its outcome is not handled yet
  bool again = false;   // another was asked for meanwhile
  quint64 number = 0;   // of the latest save begun, so that a late outcome of a waited one is ignored
  std::optional<QFuture<SaveSteps::Outcome>> outcome;
};

Running& Current() {
  static Running running;
  return running;
}

// Where outcomes are handed back: an object of the main thread, made by the first background save
// (always made there) and kept for the run.
QObject& MainThreadHome() {
  static QObject* home = new QObject();
  return *home;
}

void BeginSave();

void SaveEnded(quint64 number, const SaveSteps::Outcome& outcome) {
  Running& r = Current();
  if (!r.active || r.number != number) return;  // already handled by WaitForBackgroundSave
  r.active = false;
  r.outcome.reset();
  SaveSteps::Report(outcome);
  if (std::exchange(r.again, false)) BeginSave();
}

void BeginSave() {
  std::optional<SaveSteps::Snapshot> snapshot = SaveSteps::Take();
  if (!snapshot) return;
  Running& r = Current();
  r.active = true;
  const quint64 number = ++r.number;
  r.outcome = QtConcurrent::run(WorkerPools::Background(), [s = std::move(*snapshot)] { return SaveSteps::Write(s); });
  auto* const watcher = new QFutureWatcher<SaveSteps::Outcome>(&MainThreadHome());
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, number] {
    watcher->deleteLater();
    SaveEnded(number, watcher->result());
  });
  watcher->setFuture(*r.outcome);
}

}  // namespace

void SaveInBackground() {
  // Once the program quits it ends as soon as its steps are done: a save asked for then (a change
  // during the quit's steps) is made at once rather than left on a worker the ending process would
  // not wait for.
  if (Dialogs::Quitting()) {
    Save();
    return;
  }
  Running& r = Current();
  if (r.active) {
    // Written after the running one, so the file never goes back to older values.
    r.again = true;
    return;
  }
  BeginSave();
}

bool BackgroundSaveRunning() { return Current().active; }

void WaitForBackgroundSave() {
  Running& r = Current();
  r.again = false;
  if (!r.active) return;
  r.outcome->waitForFinished();
  const SaveSteps::Outcome outcome = r.outcome->result();
  r.active = false;
  r.outcome.reset();
  if (!outcome.failure.isEmpty()) {
    qWarning().noquote() << "The settings could not be saved in the background to" << outcome.file << ":"
                         << outcome.failure;
  }
}

}  // namespace Preferences
