#include "platform/CooperativeThread.h"

#include <QDebug>
#include <algorithm>
#include <exception>

CooperativeThread::CooperativeThread(QObject* parent) : QObject(parent) {}

// A body still suspended when its thread goes away is left suspended: waking it here would run
// code of an owner that is being destroyed.
CooperativeThread::~CooperativeThread() = default;

QCoro::Task<> CooperativeThread::Run() {
  if (state_ != NotRunning || !body_) co_return;
  const quint64 generation = ++generation_;
  state_ = Running;
  try {
    co_await body_(*this);
  } catch (const ThreadKilled&) {
    // The thread was killed at a yield point: nothing more to do.
  } catch (const std::exception& e) {
    qWarning() << "Thread" << objectName() << "ended by an error:" << e.what();
  } catch (...) {
    qWarning() << "Thread" << objectName() << "ended by an unknown error";
  }
  if (generation_ == generation) {
    state_ = NotRunning;
    Q_EMIT Finished();
  }
}

void CooperativeThread::Kill() {
  if (state_ == NotRunning) return;
  ++generation_;  // the suspended body sees a stale generation and unwinds
  state_ = NotRunning;
  if (pendingWake_) pendingWake_->start(0);  // let it unwind soon instead of after its full sleep
  Q_EMIT Finished();
}

CooperativeThread::Pause::Pause(CooperativeThread* thread, int ms)
    : thread_(thread), ms_(std::max(0, ms)), generation_(thread->generation_) {}

void CooperativeThread::Pause::await_suspend(std::coroutine_handle<> handle) {
  if (thread_->generation_ == generation_) thread_->state_ = ms_ > 0 ? Sleeping : Running;
  auto* wake = new QTimer(thread_);
  wake->setSingleShot(true);
  QObject::connect(wake, &QTimer::timeout, wake, [wake, handle] {
    wake->deleteLater();
    handle.resume();
  });
  thread_->pendingWake_ = wake;
  wake->start(ms_);
}

void CooperativeThread::Pause::await_resume() {
  if (thread_->generation_ != generation_) throw ThreadKilled{};
  thread_->state_ = Running;
}
