// The program's own pools leave Qt's global pool to Qt: with every worker of theirs held, a large
// picture still converts, scales smoothly and draws on this thread, where Qt cuts that work into
// pieces on its global pool and waits for them. Work queued on a busy pool is run by whoever waits
// for it, and the quit's wait ends only once every task of both pools has.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

#include "platform/WorkerPools.h"
#include "support/BusyWorkers.h"

namespace {

// Large enough that Qt cuts each of the conversion, the smooth scaling and the scaled draw into
// pieces on its global pool: a cover or a backdrop at a large window's size.
QImage LargePicture() {
  QImage picture(3000, 2000, QImage::Format_RGB888);
  for (int y = 0; y < picture.height(); ++y) {
    uchar* line = picture.scanLine(y);
    for (int x = 0; x < picture.width() * 3; ++x) line[x] = uchar((x * 7 + y * 3) & 0xff);
  }
  return picture;
}

TEST(WorkerPools, ALargePictureDrawsWhileEveryWorkerOfTheProgramIsBusy) {
  const QImage picture = LargePicture();
  BusyWorkers busy;
  ASSERT_TRUE(busy.AllHeld());
  // A wait behind the held workers would last until they let go by themselves, which LetGo tells.
  const QImage converted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage scaled = picture.scaled(1500, 1000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage canvas(2400, 1600, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, 2400, 1600), picture);
  }
  EXPECT_TRUE(busy.LetGo()) << "the drawing waited for the program's workers";
  EXPECT_EQ(converted.size(), picture.size());
  EXPECT_EQ(scaled.size(), QSize(1500, 1000));
  EXPECT_NE(canvas.pixel(1200, 800), QColor(Qt::black).rgb());
}

TEST(WorkerPools, ThePoolsAreTheProgramsOwnAndSmall) {
  QThreadPool* const awaited = WorkerPools::Awaited();
  QThreadPool* const background = WorkerPools::Background();
  EXPECT_NE(awaited, QThreadPool::globalInstance());
  EXPECT_NE(background, QThreadPool::globalInstance());
  EXPECT_NE(awaited, background);
  EXPECT_GE(awaited->maxThreadCount(), 2);
  EXPECT_LE(awaited->maxThreadCount(), 4);
  EXPECT_GE(background->maxThreadCount(), 1);
  EXPECT_LE(background->maxThreadCount(), 2);
  EXPECT_EQ(WorkerPools::Awaited(), awaited);  // one pool each for the whole run
}

// A quit that needs a save queued behind other work (the cache's compressions) does not wait for
// that work: the save not yet begun runs on the thread that waits for it.
TEST(WorkerPools, WorkQueuedOnABusyPoolRunsOnTheThreadThatWaitsForIt) {
  BusyWorkers busy;
  ASSERT_TRUE(busy.AllHeld());
  for (QThreadPool* pool : {WorkerPools::Awaited(), WorkerPools::Background()}) {
    QFuture<QThread*> queued = QtConcurrent::run(pool, [] { return QThread::currentThread(); });
    EXPECT_EQ(queued.result(), QThread::currentThread());
  }
  EXPECT_TRUE(busy.LetGo());
}

TEST(WorkerPools, TheQuitsWaitEndsOnceEveryTaskOfBothPoolsHasEnded) {
  std::atomic<int> ended{0};
  constexpr int kTasks = 12;  // more than both pools have threads: some wait their turn
  for (int i = 0; i < kTasks; ++i) {
    QThreadPool* pool = i % 2 ? WorkerPools::Awaited() : WorkerPools::Background();
    pool->start([&ended] {
      QThread::msleep(20);
      ++ended;
    });
  }
  WorkerPools::WaitForDone();
  EXPECT_EQ(ended.load(), kTasks);
}

}  // namespace
