#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <coroutine>
#include <functional>
#include <vector>

// Thrown at the next yield point of a thread that was killed; the thread's runner catches it,
// so the body unwinds (destructors run) and no statement after that yield point executes.
struct ThreadKilled {};

// A thread in the sense of the original program: cooperative, on the main thread. Its body is a
// coroutine that gives way only where it awaits Sleep() or Yield() (or another awaitable such as a
// script reply), so at most one body runs at any moment and shared state needs no locks.
class CooperativeThread : public QObject {
  Q_OBJECT
 public:
  // The framework's thread states.
  enum ThreadState { Running = 0, Waiting = 1, Suspended = 2, Sleeping = 3, NotRunning = 4 };
  using Body = std::function<QCoro::Task<>(CooperativeThread& thread)>;

  explicit CooperativeThread(QObject* parent = nullptr);
  ~CooperativeThread() override;

  void SetBody(Body body) { body_ = std::move(body); }

  // Starts the body now; it runs until its first yield point before Run returns. The task ends
  // when the body ends or is killed; callers may keep it to await the end, or drop it.
  // Running a thread that already runs does nothing.
  QCoro::Task<> Run();

  // Stops the thread: its body never resumes past the yield point at which it waits.
  void Kill();

  int State() const { return state_; }
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  int StackSize() const { return stackSize_; }
  void SetStackSize(int bytes) { stackSize_ = bytes; }

  // Awaitable yield points for the body.
  class Pause {
   public:
    Pause(CooperativeThread* thread, int ms);
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

   private:
    CooperativeThread* thread_;
    int ms_;
    quint64 generation_;
  };
  // Gives way to other work for at least `ms` milliseconds.
  Pause Sleep(int ms) { return Pause(this, ms); }
  // Gives way to other work once, resuming on the next pass of the event loop.
  Pause Yield() { return Pause(this, 0); }

  // For a body that waits on something other than Sleep or Yield, such as a reply of the player:
  // `start` makes the awaitable task (`[&] { return _x_Op.CallAsync(args); }`). What arrives after
  // Kill is dropped: ThreadKilled is thrown instead of returning it, so the body goes no further.
  // The thread is read again after the wait: its owner must keep it until the body has ended.
  template <typename Start>
  auto Await(Start start) -> decltype(start()) {
    const quint64 generation = generation_;  // before start(), which may already run the work
    auto value = co_await start();
    if (generation_ != generation) throw ThreadKilled{};
    co_return value;
  }

 Q_SIGNALS:
  void Finished();

 private:
  // A body waiting at one of our yield points, and the timer that will wake it.
  struct Suspension {
    QTimer* wake;
    std::coroutine_handle<> handle;
  };
  void Wake(QTimer* wake);

  Body body_;
  int state_ = NotRunning;
  int priority_ = 5;
  int stackSize_ = 0;
  quint64 generation_ = 0;
  std::vector<Suspension> suspended_;
};
