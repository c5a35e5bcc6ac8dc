// The feed station's record: its escapes, and what a record does to the song, the bar and the
// station clock offset, on a clock the test sets.
#include <gtest/gtest.h>

#include "mainwindow/nowplaying/StationFeed.h"

namespace {

QString Record(const QString& songFields, quint32 refresh) {
  return QStringLiteral("<playlist><song>%1</song><refresh_time>%2</refresh_time><songid>9</songid></playlist>")
      .arg(songFields)
      .arg(refresh);
}

QString FeedSong(const char* title, quint32 start, const char* rating = "7.5") {
  return QStringLiteral(
             "<title>%1</title><artist>Band</artist><album>Album</album><timestamp>%2</timestamp>"
             "<rating>%3</rating>")
      .arg(QString::fromUtf8(title))
      .arg(start)
      .arg(QString::fromUtf8(rating));
}

TEST(StationFeed, CleanupUndoesTheFeedsEscapesInOrder) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Simon &amp; Garfunkel", "Simon & Garfunkel"},
      {"&AMP;lt;b&gt;", "<b>"},  // "&amp;" goes first, so a doubly escaped "<" ends as "<"
      {"Don\\'t `Stop`", "Don't 'Stop'"},
      {"&apos;Round &quot;Midnight\\\"", "'Round \"Midnight\""},
      {"a\\\\b", "a\\b"},
      {"plain", "plain"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StationFeed::CleanupRPtag(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(StationFeed, ARecordReplacesTheSongAndRatesItOutOfAHundred) {
  const StationFeed::Input in{Record(FeedSong("Tom &amp; Jerry", 1000), 1300),
                              QStringLiteral("tom & jerry"),
                              QStringLiteral("Old"),
                              QStringLiteral("Band"),
                              0,
                              0,
                              0,
                              1100};
  const StationFeed::Result r = StationFeed::Apply(in);
  EXPECT_EQ(r.title, QStringLiteral("Tom & Jerry"));
  EXPECT_EQ(r.album, QStringLiteral("Album"));
  EXPECT_TRUE(r.changed);  // the album changed; the title only in letter case
  EXPECT_EQ(r.start, 1000u);
  EXPECT_EQ(r.end, 1300u);
  EXPECT_TRUE(r.setDuration);
  EXPECT_EQ(r.duration, 300);
  EXPECT_FALSE(r.learnOffset);  // the first record: nothing was followed before
  EXPECT_EQ(r.position, 100);
  EXPECT_EQ(r.rating, QStringLiteral("75"));
  EXPECT_FALSE(r.clearRating);
}

TEST(StationFeed, TheOffsetIsLearnedAtASongChangeWhileFollowingTheStation) {
  // A new song seen at 1003 that the station says began at 1000: the offset becomes -3, the
  // position starts at 0 and the next read is due 3 s after the refresh time.
  StationFeed::Input in{Record(FeedSong("New", 1000), 1200),
                        QStringLiteral("Old"),
                        QStringLiteral("Album"),
                        QStringLiteral("Band"),
                        990,
                        250,
                        0,
                        1003};
  StationFeed::Result r = StationFeed::Apply(in);
  EXPECT_TRUE(r.learnOffset);
  EXPECT_EQ(r.offset, -3);
  EXPECT_EQ(r.position, 0);
  in.now = 1063;
  in.offset = r.offset;
  in.title = r.title;
  in.barDuration = r.duration;
  in.previousEnd = r.end;
  r = StationFeed::Apply(in);  // the same song read again: nothing learned, position moves
  EXPECT_FALSE(r.changed);
  EXPECT_FALSE(r.setDuration);
  EXPECT_FALSE(r.learnOffset);
  EXPECT_EQ(r.position, 60);
  EXPECT_FALSE(StationFeed::RefreshDue(1203, -3, 1200));
  EXPECT_TRUE(StationFeed::RefreshDue(1204, -3, 1200));
}

TEST(StationFeed, RecordsWithoutUsableTimesTeachNoOffset) {
  // A failed read after a followed song: the fields stay, the times and the duration go to 0, the
  // rating is emptied, and the stored offset is kept.
  StationFeed::Input in{QString(), QStringLiteral("T"), QStringLiteral("Al"), QStringLiteral("Ar"), 1200, 200, 5, 5000};
  StationFeed::Result r = StationFeed::Apply(in);
  EXPECT_EQ(r.title, QStringLiteral("T"));
  EXPECT_EQ(r.start, 0u);
  EXPECT_EQ(r.end, 0u);
  EXPECT_TRUE(r.setDuration);
  EXPECT_EQ(r.duration, 0);
  EXPECT_FALSE(r.learnOffset);
  EXPECT_EQ(r.offset, 5);
  EXPECT_EQ(r.position, 0);
  EXPECT_TRUE(r.clearRating);
  // A refresh time before the start: the duration is unknown (0), not four billion seconds.
  in = {Record(FeedSong("New", 2000), 1500), QStringLiteral("Old"), QString(), QString(), 1200, 200, 5, 2010};
  r = StationFeed::Apply(in);
  EXPECT_EQ(r.duration, 0);
  EXPECT_FALSE(r.learnOffset);
}

TEST(StationFeed, RatingsAreClampedToTheStationsScale) {
  const struct {
    const char* rating;
    const char* text;
  } cases[] = {{"7.5", "75"}, {"10", "100"}, {"12", "100"}, {"0", "0"}, {"-2", "0"}, {"abc", "0"}};
  for (const auto& c : cases) {
    const StationFeed::Input in{Record(FeedSong("S", 10, c.rating), 20), QString(), QString(), QString(), 0, 0, 0, 15};
    EXPECT_EQ(StationFeed::Apply(in).rating, QString::fromLatin1(c.text)) << c.rating;
  }
}

TEST(StationFeed, AnEmptyTitleKeepsTheParsedOneButAChangedAlbumCounts) {
  const StationFeed::Input in{
      Record(QStringLiteral("<title></title><album>New Album</album><timestamp>5</timestamp>"), 9),
      QStringLiteral("Parsed"),
      QStringLiteral("Old Album"),
      QStringLiteral("A"),
      0,
      4,
      0,
      6};
  const StationFeed::Result r = StationFeed::Apply(in);
  EXPECT_EQ(r.title, QStringLiteral("Parsed"));
  EXPECT_EQ(r.album, QStringLiteral("New Album"));
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.clearRating);
}

}  // namespace
