#include "platform/MemoryRelease.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "platform/QuietMoment.h"
#include "platform/WorkerPools.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryRelease {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  // 0: keep no slack at the top of the heap; glibc also releases whole free pages inside the
  // heap, which is where a worker's conversion buffers end up (all threads share it).
  malloc_trim(0);
#endif
}

void ReturnFreedMemoryInBackground() { WorkerPools::Background()->start(&ReturnFreedMemory); }

void ReturnFreedMemoryWhenQuiet() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return ReturnFreedMemoryInBackground();
  if (QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, &ReturnFreedMemoryWhenQuiet, Qt::QueuedConnection);
    return;
  }
  static QuietMoment quiet(&ReturnFreedMemoryInBackground);
  quiet.Request();
}

void HandBackPeriodically() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QTimer*>(QStringLiteral("MemoryRelease.period"), Qt::FindDirectChildrenOnly)) return;
  auto* period = new QTimer(app);
  period->setObjectName(QStringLiteral("MemoryRelease.period"));
  period->setInterval(kHandBackPeriodMs);
  QObject::connect(period, &QTimer::timeout, app, &ReturnFreedMemoryWhenQuiet);
  period->start();
}

void ShareHeapsBetweenThreads() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

void KeepFreedBlocksUntilQuiet() {
#if defined(__GLIBC__)
  // The largest values glibc's own growing thresholds reach; setting them stops that growth.
  constexpr int kOwnMappingFrom = 32 * 1024 * 1024;
  constexpr int kTrimTopFrom = 2 * kOwnMappingFrom;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  mallopt(M_TRIM_THRESHOLD, kTrimTopFrom);
#endif
}

}  // namespace MemoryRelease
