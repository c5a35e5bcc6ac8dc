/*
 * Checks the text and number handling behind building a playlist of tracks with lyrics, with plain
 * values and no player or window. A reply with track ids is parsed and split into batches, and
 * each batch's answers are matched back to its ids. The remaining tests cover the status and time
 * texts.
 */
#include <gtest/gtest.h>

#include "lyrics/LyricsPlaylistLogic.h"

namespace {

namespace L = LyricsPlaylistLogic;

TEST(LyricsPlaylistLogic, TrackListTellsAMissingListFromAnEmptyOne) {
  EXPECT_EQ(L::TrackIds("<id>1</>2</>3</id>"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(L::TrackIds("<id>77</id>"), QStringList{"77"});
  EXPECT_EQ(L::TrackIds("<id></id>"), QStringList());
  // No tag at all (an error text, a reply cut short): a failed read, never an empty playlist.
  EXPECT_EQ(L::TrackIds(""), std::nullopt);
  EXPECT_EQ(L::TrackIds("error: no such playlist"), std::nullopt);
  // The ids look usable, but the closing tag is missing, so the list may be incomplete and is
  // rejected whole.
  EXPECT_EQ(L::TrackIds("<id>1</>2"), std::nullopt);
}

TEST(LyricsPlaylistLogic, BatchesOfTenEachIdOnce) {
  QStringList ids;
  for (int i = 1; i <= 25; ++i) ids << QString::number(i);
  const QList<QStringList> batches = L::Batches(ids);
  ASSERT_EQ(batches.size(), 3);
  EXPECT_EQ(batches[0].size(), 10);
  EXPECT_EQ(batches[1].size(), 10);
  EXPECT_EQ(batches[2], (QStringList{"21", "22", "23", "24", "25"}));
  // No ids give no batches, rather than one empty batch.
  EXPECT_TRUE(L::Batches({}).isEmpty());
  EXPECT_EQ(L::Batches({"9"}), QList<QStringList>{QStringList{"9"}});
}

// Answers belong to ids by position, so a count that differs from the batch makes the whole reply
// unusable. In the first case, answers 1 and 4 are true in either letter case, giving ids 1 and 4;
// "err" counts as not found.
TEST(LyricsPlaylistLogic, AnswersPickTheIdsWithLyrics) {
  struct Case {
    const char* what;
    QStringList batch;
    QByteArray reply;
    std::optional<QStringList> found;
  };
  const Case cases[] = {
      {"true, false, err, TRUE", {"1", "2", "3", "4"}, "true</>false</>err</>TRUE", QStringList{"1", "4"}},
      {"none", {"1", "2"}, "false</>false", QStringList()},
      {"nine answers for ten ids",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       "true</>true</>true</>true</>true</>true</>true</>true</>true",
       std::nullopt},
      {"too many answers", {"1"}, "true</>true", std::nullopt},
      {"a repeated id counts twice", {"5", "5"}, "true</>true", QStringList{"5", "5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(L::FoundInBatch(c.batch, c.reply), c.found) << c.what;
}

TEST(LyricsPlaylistLogic, StatusTexts) {
  EXPECT_EQ(L::ProgressText(20, 250, 7), QStringLiteral("20 of 250\r7 with lyrics"));
  // With no failures the second line is left out.
  EXPECT_EQ(L::FinalText(3, 0), QStringLiteral("Building Playlist... ( 3 tracks )"));
  EXPECT_EQ(L::FinalText(3, 10), QStringLiteral("Building Playlist... ( 3 tracks )\r10 tracks could not be checked"));
  EXPECT_EQ(L::WithEstimate(QStringLiteral("Loading..."), QString()), QStringLiteral("Loading..."));
  EXPECT_EQ(L::WithEstimate(QStringLiteral("1 of 3"), QStringLiteral("Calculating...")),
            QStringLiteral("1 of 3\rCalculating... remaining"));
}

TEST(LyricsPlaylistLogic, SecondsToTime) {
  // Hours appear only from 3600 seconds, and minutes are padded only behind them: 3725 is 1 h, 2
  // min, 5 s, so "1:02:05".
  const std::pair<qint64, const char*> cases[] = {
      {0, "0:00"},    {45, "0:45"},    {59, "0:59"},      {60, "1:00"},      {138, "2:18"},
      {600, "10:00"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(L::SecondsToTime(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(LyricsPlaylistLogic, TimeEstimate) {
  // Arguments are batches done, batches in total and ticks elapsed. With none done there is no
  // average to divide out. At 60 ticks a second, 600 / 2 * 23 = 6900 ticks are 115 s, and a fifth
  // more is 138 s, or 2:18.
  EXPECT_EQ(L::TimeEstimate(0, 25, 0), QStringLiteral("Calculating..."));
  // 300 ticks a batch, 23 left: 115 s, shown a fifth longer.
  EXPECT_EQ(L::TimeEstimate(2, 25, 600), QStringLiteral("2:18"));
  // 90 ticks a batch, 2 left: 3 s, 3.6 cut to 3.
  EXPECT_EQ(L::TimeEstimate(1, 3, 90), QStringLiteral("0:03"));
  // Nothing is left, so the elapsed time no longer matters.
  EXPECT_EQ(L::TimeEstimate(3, 3, 900), QStringLiteral("0:00"));
}

}  // namespace
