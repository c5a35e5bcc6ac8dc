// The bounded hand-over of the remote's keys to the window's thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <utility>

#include "remote/RemoteCommandQueue.h"

namespace {

struct QueueOnAFakeClock {
  qint64 now = 1000;
  QStringList performed;
  RemoteCommandQueue queue{[this](const QString& action) { performed << action; }, [this] { return now; }};

  // Pushes `count` copies of `action`; how many were taken.
  int Push(const QString& action, int count = 1) {
    int taken = 0;
    for (int i = 0; i < count; ++i) taken += queue.Push(action);
    return taken;
  }
  // Lets the window's thread come round.
  QStringList Performed() {
    QCoreApplication::processEvents();
    return std::exchange(performed, {});
  }
};

TEST(RemoteCommandQueue, TakesABurstThenAFewASecondAndNeverLosesARelease) {
  QueueOnAFakeClock q;
  const int burst = RemoteCommandQueue::kMaxWaiting;
  // A flood while the window is busy: a burst is taken, the rest dropped, and a release that finds
  // no room is performed after them. Nothing is performed inside a push.
  EXPECT_EQ(q.Push("left_start", 3 * burst), burst);
  EXPECT_TRUE(q.queue.Push("up_end"));
  EXPECT_TRUE(q.performed.isEmpty());
  QStringList expected(burst, QStringLiteral("left_start"));
  EXPECT_EQ(q.Performed(), expected << "up_end");

  // The burst is spent: until time passes only releases are taken, and releases in a row are one.
  EXPECT_EQ(q.Push("right_start", 5), 0);
  EXPECT_EQ(q.Push("right_end", 3), 3);
  EXPECT_EQ(q.Performed(), QStringList({"right_end"}));
  q.now += 3 * 1000 / RemoteCommandQueue::kPerSecond;
  EXPECT_EQ(q.Push("down_start", 5), 3);
  // A long pause gives back the burst, no more; the room counts the keys still waiting.
  q.now += 60000;
  EXPECT_EQ(q.Push("menu", 3 * burst), burst - 3);
  EXPECT_EQ(q.Performed().size(), burst);
  EXPECT_EQ(q.Push("menu", 3 * burst), 3);  // what is left of the burst
}

TEST(RemoteCommandQueue, AKeyWaitingWhenTheQueueGoesIsNeverPerformed) {
  QStringList performed;
  {
    RemoteCommandQueue queue([&](const QString& action) { performed << action; });
    EXPECT_TRUE(queue.Push("play_start"));
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(performed.isEmpty());
}

}  // namespace
