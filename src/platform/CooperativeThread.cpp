#include "platform/CooperativeThread.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

CooperativeThread::CooperativeThread(QObject* parent) : QObject(parent) {}

// A body still waiting at a yield point when its thread goes away is unwound now, as a killed one
// would be: its locals are destroyed and its frames freed, but no statement after the yield point
// runs and Finished is not emitted, so nothing of an owner that is going away is called.
CooperativeThread::~CooperativeThread() {
  ++generation_;
  const std::vector<Suspension> waiting = std::exchange(suspended_, {});
  for (const Suspension& suspension : waiting) {
    delete suspension.wake;
    suspension.handle.resume();
  }
}

QCoro::Task<> CooperativeThread::Run() {
  if (state_ != NotRunning || !body_) co_return;
  const quint64 generation = ++generation_;
  state_ = Running;
  // A body may wait on something other than this thread (a reply from the player) and be resumed
  // by it after the thread and its owner are gone: then nothing of them may be touched.
  const QPointer<CooperativeThread> self(this);
  try {
    co_await body_(*this);
  } catch (const ThreadKilled&) {
    // The thread was killed at a yield point: nothing more to do.
  } catch (const std::exception& e) {
    qWarning() << "Thread" << objectName() << "ended by an error:" << e.what();
  } catch (...) {
    qWarning() << "Thread" << objectName() << "ended by an unknown error";
  }
  if (self && generation_ == generation) {
    state_ = NotRunning;
    Q_EMIT Finished();
  }
}

void CooperativeThread::Kill() {
  if (state_ == NotRunning) return;
  ++generation_;  // the suspended body sees a stale generation and unwinds
  state_ = NotRunning;
  // Let it unwind soon instead of after its full sleep.
  for (const Suspension& suspension : suspended_) suspension.wake->start(0);
  Q_EMIT Finished();
}

CooperativeThread::Pause::Pause(CooperativeThread* thread, int ms)
    : thread_(thread), ms_(std::max(0, ms)), generation_(thread->generation_) {}

void CooperativeThread::Pause::await_suspend(std::coroutine_handle<> handle) {
  if (thread_->generation_ == generation_) thread_->state_ = ms_ > 0 ? Sleeping : Running;
  auto* wake = new QTimer(thread_);
  wake->setSingleShot(true);
  CooperativeThread* thread = thread_;
  QObject::connect(wake, &QTimer::timeout, thread, [thread, wake] { thread->Wake(wake); });
  thread_->suspended_.push_back({wake, handle});
  wake->start(ms_);
}

void CooperativeThread::Wake(QTimer* wake) {
  const auto it = std::find_if(suspended_.begin(), suspended_.end(),
                               [wake](const Suspension& suspension) { return suspension.wake == wake; });
  if (it == suspended_.end()) return;
  const std::coroutine_handle<> handle = it->handle;
  suspended_.erase(it);
  wake->deleteLater();
  handle.resume();
}

void CooperativeThread::Pause::await_resume() {
  if (thread_->generation_ != generation_) throw ThreadKilled{};
  thread_->state_ = Running;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_CooperativeThread.cpp"
