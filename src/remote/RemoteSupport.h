#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "remote/KeyRepeatTimer.h"

class RemoteKeyTarget;
class RepeatTicker;

// The web remote's key repeat (one timer for every held key, made on first use and kept), and the
// listener operations of the infrared remote, which this program does not have.
namespace RemoteSupport {

// The repeat timer; absent until the first repeat starts.
inline std::unique_ptr<KeyRepeatTimer> tmr;
// What held keys act on: the main window's remote part, installed when the window is made.
inline RemoteKeyTarget* Target = nullptr;
// Makes the repeat's clock; the platform timer unless a test sets a fake.
inline std::function<std::unique_ptr<RepeatTicker>()> MakeTicker;

// (Re)starts the repeat of `key`, performing it at once when `runNow` is true. A start while
// another key repeats replaces that key and begins the timing afresh.
void StartKeyRepeat(const QString& key, bool runNow);
// Switches the repeat off; before the first start it does nothing and makes no timer.
void StopKeyRepeat();

void RemoteListenStop();
void CheckListenState();
bool isRemoteAvailable();
bool RemoteUsedRecently();

}  // namespace RemoteSupport
