#pragma once
#include <QFuture>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <vector>

#include "platform/WorkerPools.h"

// Every worker of the program's pools (platform/WorkerPools.h) kept busy while it lives: work handed
// to them meanwhile waits, unless whoever waits for it runs it itself. Qt's global pool stays free,
// as the program leaves it. Each worker lets go after 30 s at the latest, so a test that goes wrong
// fails instead of hanging.
class BusyWorkers {
 public:
  static constexpr int kLetsGoAfterMs = 30000;

  BusyWorkers() {
    for (QThreadPool* pool : {WorkerPools::Awaited(), WorkerPools::Background()}) {
      for (int i = 0; i < pool->maxThreadCount(); ++i) {
        held_.push_back(QtConcurrent::run(pool, [this] {
          started_.release();
          if (!release_.tryAcquire(1, kLetsGoAfterMs)) ++letGoByThemselves_;
        }));
      }
    }
  }
  ~BusyWorkers() { LetGo(); }
  BusyWorkers(const BusyWorkers&) = delete;
  BusyWorkers& operator=(const BusyWorkers&) = delete;

  // Waits until every worker holds (false when they did not all start within the time they hold).
  bool AllHeld() { return started_.tryAcquire(int(held_.size()), kLetsGoAfterMs); }
  // Lets every worker go and waits for them: true when each was held until now, none having let go
  // by itself at the end of its time.
  bool LetGo() {
    release_.release(int(held_.size()));
    for (QFuture<void>& f : held_) f.waitForFinished();
    held_.clear();
    return letGoByThemselves_ == 0;
  }

 private:
  QSemaphore release_, started_;
  std::atomic<int> letGoByThemselves_{0};
  std::vector<QFuture<void>> held_;
};
