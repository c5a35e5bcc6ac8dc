#include <gtest/gtest.h>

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

}  // namespace
