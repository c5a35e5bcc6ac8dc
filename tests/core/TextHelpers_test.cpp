/*
 * Checks the Text helpers against literal results, and the UTC time stamps against what QDateTime
 * writes for the same millisecond count. Positions and fields count from one, unlike QString's own
 * indexes, and a search or field past the end gives zero or an empty text. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/TextHelpers.h"

namespace {

TEST(TextHelpers, ComparisonsIgnoreLetterCase) {
  EXPECT_TRUE(Text::Equals(u"Playing", u"PLAYING"));
  EXPECT_FALSE(Text::Equals(u"Playing", u"Playin"));
  EXPECT_TRUE(Text::Contains(u"Radio Advertisement", u"advert"));
  EXPECT_TRUE(Text::BeginsWith(u"http://x", u"HTTP://"));
  EXPECT_TRUE(Text::EndsWith(u"cache.DBZ", u".dbz"));
  EXPECT_TRUE(Text::Equals(u"", u""));
}

// From position 3 of abcabc the search finds the b at 5: the result counts from the text's
// beginning, not from the start given. A start of 0 acts as 1.
TEST(TextHelpers, InStrCountsFromOneAndGivesZeroWhenAbsent) {
  struct Case {
    const char16_t* text;
    const char16_t* part;
    int start, expected;
  } cases[] = {
      {u"abcabc", u"B", 1, 2}, {u"abcabc", u"b", 3, 5}, {u"abc", u"x", 1, 0},
      {u"abc", u"", 1, 0},     {u"abc", u"a", 0, 1},    {u"abc", u"a", 9, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text::InStr(c.text, c.part, c.start), c.expected) << QString::fromUtf16(c.text) << c.start;
}

TEST(TextHelpers, FieldsCountFromOne) {
  struct Case {
    const char16_t* text;
    const char16_t* sep;
    int field;
    const char16_t* expected;
    int count;
  } cases[] = {
      {u"a</>b</>c", u"</>", 2, u"b", 3}, {u"a</>b</>c", u"</>", 4, u"", 3},
      {u"a</>b</>c", u"</>", 0, u"", 3},  {u"", u",", 1, u"", 0},
      {u"aXbxc", u"x", 3, u"c", 3},  // the separator's letter case does not matter
      {u"a,,b", u",", 2, u"", 3},         {u"abc", u",", 1, u"abc", 1},
  };
  // An empty field, field 0 and a field past the last all compare equal to the empty text, so only
  // the count tells them apart.
  for (const Case& c : cases) {
    EXPECT_EQ(Text::NthField(c.text, c.sep, c.field), QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.text) << c.field;
    EXPECT_EQ(Text::CountFields(c.text, c.sep), c.count) << QString::fromUtf16(c.text);
  }
}

TEST(TextHelpers, ReplaceAllIgnoresCaseAndEmptyPatterns) {
  EXPECT_EQ(Text::ReplaceAll(QStringLiteral("The the THE"), QStringLiteral("the"), QStringLiteral("a")),
            QStringLiteral("a a a"));
  EXPECT_EQ(Text::ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(TextHelpers, SubstringsClampToTheText) {
  const QString s = QStringLiteral("Varnolite");
  EXPECT_EQ(Text::Left(s, 4), QStringLiteral("Varn"));
  EXPECT_EQ(Text::Left(s, -1), QString());
  EXPECT_EQ(Text::Right(s, 4), QStringLiteral("lite"));
  EXPECT_EQ(Text::Right(s, 99), s);
  // Mid's start counts from one, so 5 is the o of Varnolite; a start of 0 reads from the first
  // letter with the full length.
  EXPECT_EQ(Text::Mid(s, 5), QStringLiteral("olite"));
  EXPECT_EQ(Text::Mid(s, 5, 2), QStringLiteral("ol"));
  EXPECT_EQ(Text::Mid(s, 0, 3), QStringLiteral("Var"));
  EXPECT_EQ(Text::Mid(s, 20), QString());
}

TEST(TextHelpers, CountsTakeTheSingularForOneOnly) {
  EXPECT_EQ(Text::CountOf(1, u"song", u"songs"), QStringLiteral("1 song"));
  EXPECT_EQ(Text::CountOf(0, u"song", u"songs"), QStringLiteral("0 songs"));
  EXPECT_EQ(Text::CountOf(15, u"song", u"songs"), QStringLiteral("15 songs"));
  EXPECT_EQ(Text::CountOf(-1, u"show", u"shows"), QStringLiteral("-1 shows"));
}

// Written as Qt's date-time writes it: month and leap-day boundaries, the ends of a second, a moment
// before 1970, and moments spread over eight centuries.
TEST(TextHelpers, UtcIsoTimeIsWhatQtsDateTimeWrites) {
  const auto qt = [](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); };
  const auto at = [](int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch();
  };
  const qint64 named[] = {0,
                          1,
                          999,
                          -1,
                          at(1969, 12, 31, 23, 59, 59, 0),
                          at(2024, 2, 29, 23, 59, 59, 999),
                          at(2024, 3, 1, 0, 0, 0, 0),
                          at(2100, 2, 28, 12, 0, 0, 5),
                          at(2100, 3, 1, 0, 0, 0, 50),
                          at(2026, 12, 15, 5, 23, 45, 123),
                          at(9999, 12, 31, 23, 59, 59, 999)};
  // For -1 the text must be 1969-12-31T23:59:59.999Z, which needs rounding down rather than
  // towards zero. Of the two years tested around the end of February, 2024 has a 29th and 2100 has
  // none.
  for (qint64 ms : named) EXPECT_EQ(Text::UtcIsoTime(ms), qt(ms)) << ms;
  EXPECT_EQ(Text::UtcIsoTime(at(2026, 12, 15, 5, 23, 45, 123)), QStringLiteral("2026-12-15T05:23:45.123Z"));

  const qint64 first = at(1900, 1, 1, 0, 0, 0, 0), span = at(9999, 12, 31, 0, 0, 0, 0) - first;
  quint64 seed = 12345;
  for (int i = 0; i < 5000; ++i) {
    // The fixed seed repeats the same moments on every run. The shift drops the generator's low
    // bits, which have short periods, and the remainder keeps each moment before 9999-12-31 00:00.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const qint64 ms = first + qint64((seed >> 11) % quint64(span));
    ASSERT_EQ(Text::UtcIsoTime(ms), qt(ms)) << ms;
  }
}

}  // namespace
