#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "platform/ReplyDeadline.h"

namespace {

// What a reply's bytes earn it. A long sound reply keeps the whole quiet limit from its latest
// bytes however fast it came, within its request's whole time; a longer first limit (a player
// coming up) is drawn in to the quiet limit and what the bytes earn at the least rate once a reply
// begins; without a quiet limit the first deadline holds. A reply of a few fields is whole by the
// run's own limit whatever it earns. (A dribble or a trickle running out of time is shown against
// a hostile peer on a socket.)
TEST(ReplyDeadline, AReplyKeepsTheQuietLimitWithinWhatItsBytesEarn) {
  constexpr qint64 kMillionSongs = 90 * 1024 * 1024;
  constexpr int kQuietMs = 3000;
  constexpr qint64 kSlackMs = 1000;  // a loaded machine between the reads and the look
  struct Case {
    const char* name;
    int firstMs;  // the limit for the first bytes
    int quietMs;
    std::vector<qint64> reads;
    qint64 atLeastMs, atMostMs;  // what is left of the deadline after the reads
    int wholeMs = -1;            // the request's whole time; -1: none
  } cases[] = {
      {"no bytes yet", 3000, kQuietMs, {}, 3000 - kSlackMs, 3000},
      {"a million songs at once", 3000, kQuietMs, {kMillionSongs}, kQuietMs - kSlackMs, kQuietMs},
      {"a million songs in frames", 500, kQuietMs, std::vector<qint64>(90, 1024 * 1024), kQuietMs - kSlackMs, kQuietMs},
      {"five bytes after a long first limit", 10000, kQuietMs, {5}, kQuietMs - kSlackMs, kQuietMs + 1},
      {"no quiet limit", 3000, 0, {kMillionSongs}, 3000 - kSlackMs, 3000},
      {"a list within its whole time", 500, kQuietMs, {kMillionSongs}, kQuietMs - kSlackMs, kQuietMs, 120000},
      {"a list's whole time nearly spent", 500, kQuietMs, {kMillionSongs}, 2000 - kSlackMs, 2000, 2000},
      {"fields whole by the run's limit", 2000, kQuietMs, std::vector<qint64>(90, 1024 * 1024), 2000 - kSlackMs, 2000,
       0},
      {"fields after a player's long first limit", 10000, kQuietMs, {5}, kQuietMs - kSlackMs, kQuietMs + 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplyDeadline deadline(QDeadlineTimer(c.firstMs), c.quietMs, c.wholeMs);
    for (const qint64 bytes : c.reads) deadline.Arrived(bytes);
    EXPECT_FALSE(deadline.Expired());
    EXPECT_GE(deadline.Deadline().remainingTime(), c.atLeastMs);
    EXPECT_LE(deadline.Deadline().remainingTime(), c.atMostMs);
  }
}

}  // namespace
