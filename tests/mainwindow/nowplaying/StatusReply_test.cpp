// Reading the player's status text: whole texts, fields, escapes, the position report, the
// comparison key and the track kind.
#include <gtest/gtest.h>

#include "bridge/ReplyFields.h"
#include "mainwindow/nowplaying/StatusReply.h"

namespace {

using StatusReply::Whole;

// Checks how the player's status text becomes typed values. Classify first separates the closed
// and error replies from a text with fields; Field then takes a single tag's value out of it, and
// the other readers turn such values into numbers, a position or a track kind. ComparisonKey works
// on the whole text and tells whether two statuses describe the same thing. The tests share no
// state, and the tables print the input of a failing row.
TEST(StatusReply, WholeTextsIgnoreLetterCase) {
  const struct {
    const char* text;
    Whole whole;
  } cases[] = {
      {"closed", Whole::Closed},
      {"CLOSED", Whole::Closed},
      {"error", Whole::Error},
      {"Error", Whole::Error},
      {"", Whole::Error},
      {"closed ", Whole::Fields},
      {"no tags at all", Whole::Fields},
      {"<state>play</state>", Whole::Fields},
  };
  // Only the exact words count. "closed " with a trailing space is treated as fields, as is text
  // without a single tag, while an empty text is an error.
  for (const auto& c : cases) EXPECT_EQ(StatusReply::Classify(QString::fromUtf8(c.text)), c.whole) << c.text;
}

// A player's status becomes text with no one field past its bound: a song named by megabytes keeps
// a line's worth, the playlists' names (one list) keep far more, and the fields after them read as
// sent.
TEST(StatusReply, AStatusFromThePlayerHasEachFieldBounded) {
  // The name is 1000 bytes over the line limit, and the lists are four times the limit, so one
  // must be cut and the other must not.
  const QByteArray name(ReplyFields::kLineLimit + 1000, 'n'), lists(ReplyFields::kLineLimit * 4, 'p');
  // The long fields stand between two short ones, which shows that cutting the name leaves the
  // tags around it intact.
  const QString status =
      StatusReply::FromPlayer("<trackid>7</trackid><nam>" + name + "</nam><pnm>" + lists + "</pnm><state>play</state>");
  EXPECT_EQ(StatusReply::Field(status, QStringLiteral("nam")).size(), ReplyFields::kLineLimit);
  EXPECT_EQ(StatusReply::Field(status, QStringLiteral("pnm")).size(), lists.size());
  EXPECT_EQ(StatusReply::Field(status, QStringLiteral("trackid")), QStringLiteral("7"));
  EXPECT_EQ(StatusReply::Field(status, QStringLiteral("state")), QStringLiteral("play"));
  // The two bytes C3 A9 are one UTF-8 character, so the player's bytes must be decoded as UTF-8
  // and not one by one.
  EXPECT_EQ(StatusReply::FromPlayer("<nam>Caf\xC3\xA9</nam>"), QString::fromUtf8("<nam>Caf\xC3\xA9</nam>"));
}

// The ampersand escape must not be undone before the others: "&amp;lt;" has to end as "&lt;", not
// "<". This is the opposite of StationFeed::CleanupRPtag, which undoes it first. An escaped tag
// inside a name becomes plain text only after the field has been cut out.
TEST(StatusReply, FieldsTakeTheFirstCompleteOccurrenceAndUndoTheEscapes) {
  const struct {
    const char* status;
    const char* tag;
    const char* value;
  } cases[] = {
      {"<nam>A</nam><nam>B</nam>", "nam", "A"},  // the first occurrence counts
      {"<nam>unterminated", "nam", ""},          // no closing tag reads empty
      {"<art>x</art>", "nam", ""},               // missing
      {"<NAM>Loud</NAM>", "nam", "Loud"},        // tags ignore case
      {"<nam>Rock &amp; Roll</nam>", "nam", "Rock & Roll"},
      {"<nam>&lt;trackid>9&lt;/trackid></nam>", "nam", "<trackid>9</trackid>"},
      {"<nam>&amp;lt; stays escaped once</nam>", "nam", "&lt; stays escaped once"},
      {"<nam>AT&T &amp</nam>", "nam", "AT&T &amp"},  // a bare "&" is plain text
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusReply::Field(QString::fromUtf8(c.status), QString::fromUtf8(c.tag)), QString::fromUtf8(c.value))
        << c.status;
}

// Surrounding spaces are skipped and reading stops at the first character that does not fit. Text
// without a number gives 0, so a caller cannot tell it from a real zero.
TEST(StatusReply, NumbersReadAsLeadingDecimals) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12.5", 12.5}, {" 200.9 ", 200.9}, {"-1", -1}, {"30abc", 30}, {"abc", 0},
               {"", 0},        {".5", 0.5},        {"7.", 7}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(StatusReply::LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(StatusReply, PollFieldsOfAStatusWithoutTagsAreEmptyAndVolumeZero) {
  const StatusReply::PollFields f = StatusReply::ReadPollFields(QStringLiteral("not a status"));
  EXPECT_TRUE(f.trackid.isEmpty());
  EXPECT_TRUE(f.state.isEmpty());
  EXPECT_EQ(f.vol, 0);
  // A negative volume passes through unchanged, so it stays distinct from the 0 of a missing
  // field; a fraction is cut off, not rounded.
  EXPECT_EQ(StatusReply::ReadPollFields(QStringLiteral("<vol>-1</vol>")).vol, -1);
  EXPECT_EQ(StatusReply::ReadPollFields(QStringLiteral("<vol>30.9</vol>")).vol, 30);
}

// The report holds position, start and end; the result holds start, length and position. For
// "75,30,230" the length is 230 - 30 = 200 and the position 75 - 30 = 45. The start loses its
// fraction before the subtraction, so 75.5 with start 30.7 gives 45.5. Length is whole seconds,
// while the position keeps its fraction.
TEST(StatusReply, PositionReportGivesLengthAndPositionFromTheStart) {
  const struct {
    const char* posi;
    StatusReply::Position position;
  } cases[] = {
      {"12.5, 0 , 200.9", {0, 200, 12.5}},
      {"75,30,230", {30, 200, 45}},
      {"75.5,30.7,230", {30, 200, 45.5}},  // start truncated to whole seconds
      {"", {0, 0, 0}},
      {"x,y,z", {0, 0, 0}},  // no numbers: not seekable
  };
  for (const auto& c : cases) EXPECT_EQ(StatusReply::ParsePosi(QString::fromUtf8(c.posi)), c.position) << c.posi;
}

TEST(StatusReply, ComparisonKeyIgnoresStateAndPosition) {
  const QString a = QStringLiteral("<trackid>1</trackid><state>play</state><posi>1,0,9</posi><nam>Song</nam>");
  const QString b = QStringLiteral("<trackid>1</trackid><state>pause</state><posi>5,0,9</posi><nam>Song</nam>");
  const QString c = QStringLiteral("<trackid>1</trackid><state>play</state><posi>1,0,9</posi><nam>Other</nam>");
  EXPECT_EQ(StatusReply::ComparisonKey(a), StatusReply::ComparisonKey(b));
  EXPECT_NE(StatusReply::ComparisonKey(a), StatusReply::ComparisonKey(c));
  // The two fields go together with their tags, and the rest stays as it was sent.
  EXPECT_EQ(StatusReply::ComparisonKey(a), QStringLiteral("<trackid>1</trackid><nam>Song</nam>"));
  // Only the first of each goes.
  EXPECT_EQ(StatusReply::ComparisonKey(QStringLiteral("<state>a</state><state>b</state>")),
            QStringLiteral("<state>b</state>"));
}

// Shared wins over URL, so "shared URL" is 3. The cd flag alone turns a file track into kind 2,
// and an unknown or empty class falls back to 0.
TEST(StatusReply, TrackKindFromClassAndCd) {
  const struct {
    const char* cls;
    const char* cd;
    qint64 kind;
  } cases[] = {
      {"file track", "false", 0}, {"URL track", "false", 1}, {"url track", "", 1},  {"SHARED track", "", 3},
      {"Audio CD track", "", 2},  {"file track", "TRUE", 2}, {"shared URL", "", 3}, {"", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusReply::TrackKind(QString::fromUtf8(c.cls), QString::fromUtf8(c.cd)), c.kind) << c.cls << c.cd;
}

TEST(StatusReply, AccentsBecomeApostrophes) {
  EXPECT_EQ(StatusReply::NormalizeAccents(QStringLiteral("a`b\u00B4c")), QStringLiteral("a'b'c"));
}

}  // namespace
