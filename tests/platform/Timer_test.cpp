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

TEST(Timer, SettingSingleAgainRestartsTheCountdown) {
  Timer timer(200, Timer::ModeSingle);
  QElapsedTimer since;
  since.start();
  qint64 firedAfter = -1;
  QObject::connect(&timer, &Timer::Action, [&](Timer*) { firedAfter = since.elapsed(); });
  // Push the timer back three times, 100 ms apart; it must fire only 200 ms after the last push.
  int pushes = 0;
  QTimer pusher;
  QObject::connect(&pusher, &QTimer::timeout, [&] {
    if (++pushes <= 3) timer.SetMode(Timer::ModeSingle);
  });
  pusher.start(100);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return firedAfter >= 0; }, 3000));
  EXPECT_GE(firedAfter, 300 + 200 - 20);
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
