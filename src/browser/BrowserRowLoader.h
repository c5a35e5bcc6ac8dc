#pragma once
#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

class CooperativeThread;

// The browser's row loader: after the list has drawn, the rows drawn on screen and not loaded yet
// are loaded one at a time in random order, and their redraws are asked for three rows at a
// time. It runs as a cooperative thread on the main thread and gives way after every row, so the
// window paints and takes input while covers load.
//
// What it needs of the list and the window comes in as hooks, so the passes can be driven by tests.
namespace BrowserRowLoader {

// The rows to load in one pass: those on screen and not loaded, in increasing order.
std::vector<int> RowsToLoad(int lastIndex, const std::function<bool(int row)>& onScreen,
                            const std::function<bool(int row)>& loaded);

// Loaded rows waiting for their redraw. Every third row releases the three, newest first.
class RedrawBatch {
 public:
  // The rows to request now: none, or the three of a full batch (the one just added first).
  std::vector<int> Add(int row);
  // One or two rows left over, which one redraw of the whole list covers.
  bool HasRemainder() const { return !rows_.empty(); }
  void Clear() { rows_.clear(); }

 private:
  std::vector<int> rows_;
};

struct Hooks {
  std::function<int()> ListUbound;
  std::function<bool(int row)> RowOnScreen;
  std::function<bool(int row)> RowLoaded;
  std::function<QCoro::Task<>(int row)> LoadRow;  // fills the row and marks it loaded
  std::function<void(int row)> RequestDrawItem;
  std::function<void()> RequestRedraw;
  std::function<bool()> IsDoingAnimation;
  std::function<bool()> NeedsRestart;
  std::function<void(bool)> SetNeedsRestart;
  // The run was stopped (the rows replaced): checked after every wait, since a row's wait on the
  // player is not one of the thread's own yield points and outlives a kill. Unset: never.
  std::function<bool()> Cancelled;
  std::function<void(std::vector<int>& rows)> Shuffle;  // unset: ShuffleSource, else a random order
};

// The order of a pass's rows when the hooks give none; unset, a random one. Tests set their own.
inline std::function<void(std::vector<int>& rows)> ShuffleSource;

// One run of the thread: passes until one ends without a restart asked for. A row whose loading
// fails is logged and left not loaded, and ends the pass; the thread goes on.
QCoro::Task<> Run(CooperativeThread& thread, Hooks hooks);

}  // namespace BrowserRowLoader
