#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/PreferencesTable.h"

// A save of the settings in three steps, so that the encoding and writing can leave the window's
// thread (Preferences_BackgroundSave.cpp): the values taken on the main thread, where they live
// (cheap: texts are shared, long lists copied without being encoded); the file encoded and written
// from them on any thread; the outcome said on the main thread, where messages are shown.
namespace Preferences::SaveSteps {

using StoredValue = std::variant<bool, qint64, quint32, double, QString, ListEncoder>;

struct Snapshot {
  std::vector<std::pair<QByteArray, StoredValue>> values;  // in the file's order
  QString file;
  bool keepPrevious = false;  // the run's first save: the file it replaces is kept beside it
  QString oldFileToRemove;    // the older location the settings were loaded from, if any
};

struct Outcome {
  QString file;
  QString failure;  // empty when the new file is in place
};

// On the main thread. Nothing when no save may go ahead (before the load, or over a damaged file
// that could not be kept); a failure is said here then.
std::optional<Snapshot> Take();
// On any thread; touches nothing but the snapshot and the files.
Outcome Write(const Snapshot& snapshot);
// On the main thread: says a failure on screen; true when the file is in place.
bool Report(const Outcome& outcome);

}  // namespace Preferences::SaveSteps
