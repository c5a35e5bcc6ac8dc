#pragma once
#include <QtGlobal>

// The program's notion of "now" for intervals: a monotonic clock that tests can stop and move by hand.
// Ticks are sixtieths of a second, the unit in which much of the program measures short delays.
namespace Clock {

// Milliseconds since an arbitrary fixed start; never goes backwards.
qint64 Milliseconds();
// Microseconds on the same scale.
qint64 Microseconds();

// Hand control of the clock to a test: the clock stops and moves only by Advance*.
void UseManualClock(bool manual);
bool IsManual();
void AdvanceMilliseconds(qint64 ms);
void AdvanceTicks(qint64 ticks);

}  // namespace Clock

// Sixtieths of a second since the clock's start.
qint64 Ticks();

// Waits n ticks while timers, sockets and coroutines go on; the user's input waits until the end
// (it is not lost). For short blocking effects whose callers read the state right after. Under the
// manual clock it moves the clock on by n ticks and handles the pending events once.
void WaitTicks(qint64 n);
