#pragma once
#include <coroutine>
#include <vector>

// Where coroutines on the main thread wait for a piece of work under way to end (the browser's
// rebuild of its path, the reading of the playlists). The work keeps its own flag, which the gate
// reads: `co_await gate.Idle()` goes on at once when the flag is down, else once the work has
// ended and woken the gate. The waiters go on from the event loop, never inside the call that
// wakes them: the work that ended is still on the stack then.
class IdleGate {
 public:
  // `busy` is the work's own flag; it outlives the gate (both are namespace-scope state).
  explicit IdleGate(const bool& busy) : busy_(busy) {}
  IdleGate(const IdleGate&) = delete;
  IdleGate& operator=(const IdleGate&) = delete;

  struct Awaiter {
    IdleGate& gate;
    bool await_ready() const noexcept { return !gate.busy_; }
    void await_suspend(std::coroutine_handle<> waiting) { gate.waiting_.push_back(waiting); }
    void await_resume() const noexcept {}
  };
  Awaiter Idle() { return Awaiter{*this}; }

  // Called by the work once it has ended: every coroutine waiting goes on at the event loop's next
  // turn, or at once when there is no event loop (the application object is gone).
  void WakeWaiters();

 private:
  const bool& busy_;
  std::vector<std::coroutine_handle<>> waiting_;
};
