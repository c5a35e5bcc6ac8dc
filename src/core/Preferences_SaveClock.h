#pragma once
#include <QtGlobal>

// The times the settings' saves are reckoned by (Preferences_SaveSoon.cpp): Save reports each save
// here, so that a save asked for soon never follows another within the least gap, and so that a
// save of any kind answers the requests made before it.
namespace Preferences::SaveClock {

qint64 NowMs();        // a monotonic clock, in ms
qint64& LastSaveMs();  // -1 before the first save
void SaveStarted();

}  // namespace Preferences::SaveClock
