#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/QuietMoment.h"

namespace {

// A window busy turning its loop (a scroll painting, rows loading) for several stretches: the task
// waits; once the loop sleeps, it runs, once for every request made while it waited.
TEST(QuietMoment, WaitsWhileTheLoopIsBusyAndRunsOnceForRequestsThatJoined) {
  int runs = 0;
  QEventLoop* sleeping = nullptr;
  QuietMoment quiet([&] {
    ++runs;
    if (sleeping) sleeping->quit();
  });
  quiet.Request();
  QElapsedTimer busy;
  busy.start();
  int turns = 0;
  while (busy.elapsed() < 3 * QuietMoment::kStretchMs) {
    QCoreApplication::processEvents();
    if (++turns % 100 == 0) quiet.Request();
  }
  EXPECT_EQ(runs, 0) << "ran while the loop turned " << turns << " times";
  EXPECT_TRUE(quiet.Waiting());

  const auto sleepUntilRun = [&] {
    QEventLoop loop;
    sleeping = &loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    sleeping = nullptr;
  };
  sleepUntilRun();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(quiet.Waiting());

  quiet.Request();  // a later burst gets a walk of its own
  sleepUntilRun();
  EXPECT_EQ(runs, 2);
}

}  // namespace
