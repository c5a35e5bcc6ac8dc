// The speech text's embedded commands become segments with their loudness, emphasis and pauses.
#include <gtest/gtest.h>

#include "platform/SpeechCommands.h"

namespace {

using Segment = SpeechCommands::Segment;

// A pause belongs to the segment after it, so the first has 0. Loudness is half the volm value
// (1.42 gives 0.71) and holds until changed. Spaces around each segment's text are trimmed.
TEST(SpeechCommands, CommandsBecomeSegmentSettings) {
  const QList<Segment> segments = SpeechCommands::Parse(QStringLiteral(
      "[[volm 1.42]]Here is; Rock [[slnc 60]][[emph +]]slash[[emph -]][[slnc 60]] Roll[[slnc 60]] by: Band"));
  const QList<Segment> expected = {
      {QStringLiteral("Here is; Rock"), 0.71, false, 0},
      {QStringLiteral("slash"), 0.71, true, 60},
      {QStringLiteral("Roll"), 0.71, false, 60},
      {QStringLiteral("by: Band"), 0.71, false, 60},
  };
  EXPECT_EQ(segments, expected);
}

TEST(SpeechCommands, LoudnessIsClampedAndUnknownCommandsDropped) {
  // Half of 5 is 2.5, which is held to 1.0.
  EXPECT_EQ(SpeechCommands::Parse(QStringLiteral("[[volm 5]]loud")), (QList<Segment>{{QStringLiteral("loud"), 1.0}}));
  EXPECT_EQ(SpeechCommands::Parse(QStringLiteral("[[volm 0]]quiet")), (QList<Segment>{{QStringLiteral("quiet"), 0.0}}));
  // An unknown command doesn't split the text: the spaces on both sides of it stay, in one
  // segment.
  EXPECT_EQ(SpeechCommands::Parse(QStringLiteral("a [[rate 300]] b")), (QList<Segment>{{QStringLiteral("a  b"), 1.0}}));
  EXPECT_TRUE(SpeechCommands::Parse(QString()).isEmpty());
  // A command with only blanks around it yields no segment.
  EXPECT_TRUE(SpeechCommands::Parse(QStringLiteral(" [[volm 2]] ")).isEmpty());
}

}  // namespace
