#pragma once

class QThreadPool;

// The program's own thread pools, for its heavy work: reading, compressing, converting, parsing,
// saving. Qt's global pool stays Qt's: Qt 6 cuts the conversion and smooth scaling of a large
// picture into pieces on it and waits for them on the thread that draws, so a long task of ours
// queued there would hold every paint that draws a large picture behind it. Hand one of these to
// every `QtConcurrent::run` (tests/layers refuses a run without a pool, and any use of
// `QThreadPool::globalInstance()`, in src/ and player/).
//
// Both are small, so that the window's thread and Qt's own pieces still find a core, and each
// lives for the whole run (never deleted: a worker may outlive every other static).
namespace WorkerPools {

// Work someone is waiting for, the result shown as soon as it comes: a list's rows, a cover, a
// long reply joined, the cache file read at the start, a store search's reply, a radio level, an
// import or an export. Up to four threads (one fewer than the cores, and at least two).
QThreadPool* Awaited();

// Work no one waits for: the cache's replies compressed, the settings and the radio cache saved,
// levels and memory let go. One or two threads: it may take its time, and a minute of compressing
// never stands between the user and a cover. A quit that needs a save waits for it (a save not yet
// begun is then run by the thread that waits).
QThreadPool* Background();

// Waits until every task of both pools has ended.
void WaitForDone();

// The program's last step, once its event loop has ended and before the toolkit that the workers
// draw and decode with goes: Ending() turns true, so that work whose result only the window's
// thread would take in (a reply's compression) ends at once, then both pools are waited for. What
// must be done whole (a save) never asks.
void EndAndWait();
bool Ending();

}  // namespace WorkerPools
