#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

#include "browser/BrowserRowRecord.h"
#include "platform/MemoryRelease.h"

class TextScriptOperation;

// The second half of every list loader: the reply is waited for, turned into rows and put into the
// list while the window goes on painting and taking input. A library of 100,000 tracks makes a
// reply of megabytes that the player takes a while to build and that takes a while to read; none
// of that may freeze the window.
//
// A loader first shows its "Loading..." page, then starts a fill. The fill asks for the reply (the
// player's, or the cache's), turns it into rows (on a worker thread when the reply is large: the
// conversion is a plain function of the text), adds them in one step and runs the loader's
// finishing steps. Anything that empties the list meanwhile (another level opened, Back, a new
// search) or a newer fill drops the fill before it writes anything.
//
// With a fake player, or inside a SynchronousScope, nothing waits: the fill runs to its end before
// Start returns, exactly as a blocking loader would.
namespace BrowserListFill {

struct Steps {
  // The reply text. Ask() is the way to wait on the player from here.
  std::function<QCoro::Task<QByteArray>()> Reply;
  // The rows of the reply: a plain function of its text, safe to run on another thread.
  std::function<std::vector<BrowserRowRecord>(const QString& reply)> Rows;
  // On the window's thread once the rows are in the list: history, view, the list's look.
  std::function<void()> Finish;
};

// Starts filling the browser's list; a fill still running is dropped.
void Start(Steps steps);
// A fill has started and not yet finished or been dropped.
bool Pending();
// Drops the running fill, if any: it writes nothing more.
void Cancel();

// The operation's reply: waited for without blocking, or at once inside a SynchronousScope.
QCoro::Task<QByteArray> Ask(const TextScriptOperation& operation, QVariantList arguments);

// Every fill started while one lives runs to its end before Start returns: for a caller that
// replays several levels one after another and reads each one's rows.
class SynchronousScope {
 public:
  SynchronousScope();
  ~SynchronousScope();
  SynchronousScope(const SynchronousScope&) = delete;
  SynchronousScope& operator=(const SynchronousScope&) = delete;
};
bool Synchronous();
// The reply of a task made inside a SynchronousScope, which has it already.
QByteArray ReplyNow(QCoro::Task<QByteArray>&& task);

// Replies longer than this are converted on a worker thread; shorter ones at once.
inline qsizetype WorkerThresholdBytes = 256 * 1024;
// After a fill from a reply longer than this, the memory its conversion freed is given back to the
// system: the converted text and the split lists of a large reply are several times its size.
inline qsizetype ReleaseThresholdBytes = 1024 * 1024;
// What gives it back; tests count the calls.
inline std::function<void()> ReleaseFreedMemory = &MemoryRelease::ReturnFreedMemoryInBackground;

}  // namespace BrowserListFill
