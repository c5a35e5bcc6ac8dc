#pragma once
#include <QFuture>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <vector>

// Every worker of the shared pool kept busy while it lives: work handed to the pool meanwhile
// waits, unless whoever waits for it runs it itself. Each worker lets go after 30 s at the latest,
// so a test that goes wrong fails instead of hanging.
class BusyWorkers {
 public:
  BusyWorkers() {
    for (int i = 0; i < QThreadPool::globalInstance()->maxThreadCount(); ++i) {
      held_.push_back(QtConcurrent::run([this] { release_.tryAcquire(1, 30000); }));
    }
  }
  ~BusyWorkers() {
    release_.release(int(held_.size()));
    for (QFuture<void>& f : held_) f.waitForFinished();
  }
  BusyWorkers(const BusyWorkers&) = delete;
  BusyWorkers& operator=(const BusyWorkers&) = delete;

 private:
  QSemaphore release_;
  std::vector<QFuture<void>> held_;
};
