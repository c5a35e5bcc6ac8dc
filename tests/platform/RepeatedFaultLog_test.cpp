/*
 * Drives a repeated-fault log on a hand-moved clock and compares the exact lines it writes. A
 * fault's first occurrence is written at once, and later ones are only counted until the period
 * has passed, the fault ends or another key comes. The first test's steps share one log and one
 * clock, so each starts where the one before it stopped and their order matters.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "platform/RepeatedFaultLog.h"
#include "support/CapturedLog.h"

namespace {

class RepeatedFaultLogTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::UseManualClock(true); }
  void TearDown() override { Clock::UseManualClock(false); }

  RepeatedFaultLog log{10000};
};

// What the log holds after each step of a fault's life.
TEST_F(RepeatedFaultLogTest, TellsAFaultOnceThenCountsItAPeriodAtATime) {
  struct Step {
    const char* name;
    std::function<void(RepeatedFaultLog&)> act;
    QStringList lines;  // what the step adds to the log
  };
  // The clock moves after each call, so a step leaves it one interval past its last occurrence.
  // The returned lambda copies line and key, since it runs after these arguments are gone.
  const auto happens = [](int times, qint64 everyMs, const QString& line, const QString& key = QString()) {
    return [=](RepeatedFaultLog& log) {
      for (int i = 0; i < times; ++i) {
        log.Happened(line, key);
        Clock::AdvanceMilliseconds(everyMs);
      }
    };
  };
  // Told at 0 s, "cut A" is counted at 1 to 9 s; the call at 10 s is the tenth and writes the
  // count. The next four fall at 11 to 14 s, so the end says 4 s though the clock reads 15: a span
  // stops at the last occurrence.
  const std::vector<Step> steps = {
      {"the first time is told at once", happens(1, 1000, "cut A"), {"cut A"}},
      {"the rest of the period is counted, not told", happens(9, 1000, "cut A"), {}},
      {"the first time past the period tells the count and the latest line",
       happens(1, 1000, "cut B"),
       {"Again 10 times in 10 s: cut B"}},
      {"counted again", happens(4, 1000, "cut B"), {}},
      {"the end tells what is left untold",
       [](RepeatedFaultLog& log) { log.Ended(); },
       {"Again 4 times in 4 s: cut B"}},
      {"after the end, the next time is told at once", happens(1, 1000, "cut C"), {"cut C"}},
      {"an end with nothing untold tells nothing", [](RepeatedFaultLog& log) { log.Ended(); }, {}},
      {"an end of no fault tells nothing", [](RepeatedFaultLog& log) { log.Ended(); }, {}},
      {"a fault of one key", happens(3, 1000, "level 1 silent", "1"), {"level 1 silent"}},
      {"one of another key ends it and is told at once",
       happens(2, 1000, "level 2 silent", "2"),
       {"Again 2 times in 2 s: level 1 silent", "level 2 silent"}},
      {"a fault back after a whole period without it is told afresh",
       [](RepeatedFaultLog& log) {
         Clock::AdvanceMilliseconds(10000);
         log.Happened("level 2 silent", "2");
       },
       {"Again once in 1 s: level 2 silent", "level 2 silent"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // A fresh capture per step, so only that step's lines are compared.
    const CapturedLog captured;
    step.act(log);
    EXPECT_EQ(captured.Lines(), step.lines);
  }
}

// The figure the issue gives: a fault every 10 ms for a minute, as a probe loop makes it.
TEST_F(RepeatedFaultLogTest, AFaultThousandsOfTimesAMinuteWritesTwoLines) {
  RepeatedFaultLog minute;
  const CapturedLog captured;
  // The bound is inclusive: call 0 is told, and call 6000, at exactly 60 s, writes the count of
  // 6000.
  for (int i = 0; i <= 6000; ++i) {
    minute.Happened("the folder belongs to another user");
    Clock::AdvanceMilliseconds(10);
  }
  EXPECT_EQ(captured.Lines(), (QStringList{"the folder belongs to another user",
                                           "Again 6000 times in 60 s: the folder belongs to another user"}));
}

}  // namespace
