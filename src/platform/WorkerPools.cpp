/*
 * Keeps two shared thread pools, each made on first use and never deleted, and a flag that
 * announces the program's end.
 */
#include "platform/WorkerPools.h"

#include <QString>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

namespace WorkerPools {

namespace {

std::atomic<bool> ending{false};

QThreadPool* Made(const char* name, int threads) {
  auto* pool = new QThreadPool;
  pool->setObjectName(QString::fromLatin1(name));
  pool->setMaxThreadCount(threads);
  return pool;
}

}  // namespace

QThreadPool* Awaited() {
  // One thread fewer than the ideal count, within 2 to 4: 4 gives 3, 16 gives 4.
  static QThreadPool* const pool = Made("WorkerPools.awaited", std::clamp(QThread::idealThreadCount() - 1, 2, 4));
  return pool;
}

QThreadPool* Background() {
  // A quarter, within 1 to 2: 2 gives 0, raised to 1.
  static QThreadPool* const pool = Made("WorkerPools.background", std::clamp(QThread::idealThreadCount() / 4, 1, 2));
  return pool;
}

void WaitForDone() {
  // No task of either starts another, so waiting for each once leaves both empty.
  Awaited()->waitForDone();
  Background()->waitForDone();
}

void EndAndWait() {
  // Set before the wait, so a running task that asks Ending can stop early.
  ending = true;
  WaitForDone();
}

bool Ending() { return ending; }

}  // namespace WorkerPools
