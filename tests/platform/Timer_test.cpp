#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/Timer.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Timer, OffNeverFires) {
  Timer timer(1, Timer::ModeOff);
  int fired = 0;
  QObject::connect(&timer, &Timer::Action, [&](Timer*) { ++fired; });
  Timer marker(30, Timer::ModeSingle);
  bool markerFired = false;
  QObject::connect(&marker, &Timer::Action, [&](Timer*) { markerFired = true; });
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return markerFired; }));
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(timer.IsRunning());
}

TEST(Timer, SingleFiresOnceAndTurnsItselfOff) {
  Timer timer(5, Timer::ModeSingle);
  int fired = 0;
  int modeSeenByHandler = -1;
  QObject::connect(&timer, &Timer::Action, [&](Timer* t) {
    ++fired;
    modeSeenByHandler = t->Mode();
  });
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return fired == 1; }));
  Timer marker(40, Timer::ModeSingle);
  bool markerFired = false;
  QObject::connect(&marker, &Timer::Action, [&](Timer*) { markerFired = true; });
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return markerFired; }));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(modeSeenByHandler, Timer::ModeOff);
  EXPECT_EQ(timer.Mode(), Timer::ModeOff);
}

// Only a lower bound is checked, measured from the last push the timer saw: a stalled test machine
// can make it fire later, or let it fire before a late push (which is then simply the last), but
// never make a countdown that really restarts fire early.
TEST(Timer, SettingSingleAgainRestartsTheCountdown) {
  constexpr int kPeriodMs = 200;
  QElapsedTimer sinceLastPush;  // started before each arming, so it never reads short
  sinceLastPush.start();
  Timer timer(kPeriodMs, Timer::ModeSingle);
  int pushesBeforeFiring = 0;
  qint64 firedAfter = -1;
  QObject::connect(&timer, &Timer::Action, [&](Timer*) {
    if (firedAfter < 0) firedAfter = sinceLastPush.elapsed();
  });
  // Push the timer back three times, half a period apart: without the restart it would fire half
  // a period after a push.
  int pushes = 0;
  QTimer pusher;
  pusher.setTimerType(Qt::PreciseTimer);
  QObject::connect(&pusher, &QTimer::timeout, [&] {
    if (firedAfter >= 0 || ++pushes > 3) return;
    sinceLastPush.restart();
    timer.SetMode(Timer::ModeSingle);
    ++pushesBeforeFiring;
  });
  pusher.start(kPeriodMs / 2);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return firedAfter >= 0; }, 5000));
  EXPECT_GE(pushesBeforeFiring, 1);
  EXPECT_GE(firedAfter, kPeriodMs - 1);  // a millisecond for the two clocks' rounding
}

TEST(Timer, MultipleRepeatsUntilTurnedOff) {
  Timer timer(5, Timer::ModeMultiple);
  int fired = 0;
  QObject::connect(&timer, &Timer::Action, [&](Timer* t) {
    if (++fired == 3) t->SetMode(Timer::ModeOff);
  });
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return fired >= 3; }));
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(fired, 3);
}

TEST(Timer, MultipleWithPeriodZeroDoesNotSpin) {
  Timer timer(0, Timer::ModeMultiple);
  int fired = 0;
  QObject::connect(&timer, &Timer::Action, [&](Timer*) { ++fired; });
  QElapsedTimer since;
  since.start();
  Timer stop(100, Timer::ModeSingle);
  bool done = false;
  QObject::connect(&stop, &Timer::Action, [&](Timer*) { done = true; });
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return done; }));
  // A spinning timer would fire thousands of times in 100 ms.
  EXPECT_LE(fired, int(since.elapsed() / Timer::kMinimumRepeatMs) + 1);
  EXPECT_GE(fired, 1);
}

TEST(Timer, ChangingThePeriodOfARunningTimerRearmsIt) {
  Timer timer(100000, Timer::ModeSingle);
  bool fired = false;
  QObject::connect(&timer, &Timer::Action, [&](Timer*) { fired = true; });
  timer.SetPeriod(5);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return fired; }, 2000));
}

}  // namespace
