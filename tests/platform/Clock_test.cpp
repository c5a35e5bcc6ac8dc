#include <gtest/gtest.h>

#include <QTimer>

#include "platform/Clock.h"

namespace {

struct ManualClock {
  ManualClock() { Clock::UseManualClock(true); }
  ~ManualClock() { Clock::UseManualClock(false); }
};

TEST(Clock, TicksAreSixtiethsOfASecond) {
  ManualClock manual;
  const qint64 start = Ticks();
  Clock::AdvanceMilliseconds(1000);
  EXPECT_EQ(Ticks() - start, 60);
  Clock::AdvanceTicks(30);
  EXPECT_EQ(Ticks() - start, 90);
}

// Tests that pause "just over a second" rely on the count moving by exactly the ticks asked, from
// wherever inside a tick the clock stands.
TEST(Clock, AdvanceTicksMovesTheCountByExactlyTheTicksAsked) {
  ManualClock manual;
  for (int step = 0; step < 60; ++step) {
    Clock::AdvanceMilliseconds(step % 17);
    for (const qint64 n : {1, 59, 60, 61}) {
      const qint64 start = Ticks();
      Clock::AdvanceTicks(n);
      ASSERT_EQ(Ticks() - start, n) << "step " << step << ", " << n << " ticks";
    }
  }
}

TEST(Clock, ManualClockStandsStillAndIgnoresNegativeSteps) {
  ManualClock manual;
  const qint64 ms = Clock::Milliseconds();
  Clock::AdvanceMilliseconds(-500);
  EXPECT_EQ(Clock::Milliseconds(), ms);
}

TEST(Clock, LeavingManualModeNeverStepsBack) {
  qint64 before = 0;
  {
    ManualClock manual;
    Clock::AdvanceMilliseconds(3'600'000);  // an hour ahead of real time
    before = Clock::Milliseconds();
  }
  EXPECT_GE(Clock::Milliseconds(), before);
}

TEST(Clock, RealClockIsMonotonic) {
  qint64 last = Clock::Microseconds();
  for (int i = 0; i < 1000; ++i) {
    const qint64 now = Clock::Microseconds();
    ASSERT_GE(now, last);
    last = now;
  }
}

// Blocking effects wait a few ticks while timers go on; under the manual clock the wait moves the
// clock by exactly the ticks asked, whatever fraction of a tick it stood at.
TEST(Clock, WaitTicksUnderTheManualClockMovesItAndRunsWhatIsPending) {
  ManualClock manual;
  for (const qint64 n : {1, 2, 7, 10}) {
    Clock::AdvanceMilliseconds(7);  // somewhere inside a tick
    const qint64 start = Ticks();
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    WaitTicks(n);
    EXPECT_EQ(Ticks() - start, n);
    EXPECT_TRUE(timerRan) << n;
  }
  const qint64 start = Ticks();
  WaitTicks(0);
  WaitTicks(-3);
  EXPECT_EQ(Ticks(), start);
}

TEST(Clock, WaitTicksOnTheRealClockLetsTimersRunUntilTheTicksHavePassed) {
  const qint64 start = Ticks();
  int fired = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
  timer.start(0);
  WaitTicks(3);
  EXPECT_GE(Ticks() - start, 3);
  EXPECT_GT(fired, 0);
}

}  // namespace
