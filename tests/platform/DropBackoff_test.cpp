#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/Clock.h"
#include "platform/DropBackoff.h"

namespace {

class DropBackoffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    backoff.SetWaits({100, 800});
  }
  void TearDown() override { Clock::UseManualClock(false); }

  DropBackoff backoff{"event sender"};
};

// A peer that reconnects the moment it is dropped meets a wait that doubles each time it comes
// back, up to the longest; a drop while a wait runs (a peer that was already queued) keeps that wait.
TEST_F(DropBackoffTest, EachDropAfterAWaitDoublesTheNextUpToTheLongest) {
  std::vector<qint64> waits;
  for (int i = 0; i < 6; ++i) {
    waits.push_back(backoff.Dropped("sent an unreadable message"));
    Clock::AdvanceMilliseconds(waits.back() - 10);
    EXPECT_EQ(backoff.Dropped("sent an unreadable message"), 10) << "a second drop within the wait";
    Clock::AdvanceMilliseconds(10);
  }
  EXPECT_EQ(waits, (std::vector<qint64>{100, 200, 400, 800, 800, 800}));
  EXPECT_EQ(backoff.DropCount(), 12);
}

TEST_F(DropBackoffTest, ASoundPeerOrAQuietSpellStartsTheWaitsAfresh) {
  for (int i = 0; i < 3; ++i) Clock::AdvanceMilliseconds(backoff.Dropped("x"));
  backoff.Heard();
  EXPECT_EQ(backoff.Dropped("x"), 100);

  for (int i = 0; i < 3; ++i) Clock::AdvanceMilliseconds(backoff.Dropped("x"));
  Clock::AdvanceMilliseconds(2 * 800 + 1);
  EXPECT_EQ(backoff.Dropped("x"), 100);
}

TEST_F(DropBackoffTest, WithoutWaitsNoPeerWaits) {
  backoff.SetWaits({});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(backoff.Dropped("x"), 0);
}

// The log gets the first drop at once and then one line a period with the number since, however
// many drops there were: a peer looping thousands of times a second wrote a line each time.
TEST_F(DropBackoffTest, TheLogTellsTheFirstDropAndThenOneCountAPeriod) {
  EXPECT_EQ(backoff.MsUntilLineDue(), -1);
  EXPECT_TRUE(backoff.TakeDueLine().isEmpty());

  backoff.Dropped("sent an unreadable message");
  EXPECT_EQ(backoff.TakeDueLine(),
            QStringLiteral("Closing a event sender that sent an unreadable message; new ones wait 100 ms"));

  for (int i = 0; i < 4350; ++i) {
    backoff.Dropped(i % 2 ? "sent an unreadable message" : "is not one we serve");
    Clock::AdvanceMilliseconds(1);
    EXPECT_TRUE(backoff.TakeDueLine().isEmpty());
  }
  EXPECT_EQ(backoff.MsUntilLineDue(), DropBackoff::kLogPeriodMs - 4350);
  Clock::AdvanceMilliseconds(backoff.MsUntilLineDue());
  EXPECT_EQ(backoff.TakeDueLine(), QStringLiteral("Closed 4350 event senders in the last 10.0 s, the last one "
                                                  "because it sent an unreadable message; new ones wait 800 ms"));
  EXPECT_EQ(backoff.MsUntilLineDue(), -1);
}

}  // namespace
