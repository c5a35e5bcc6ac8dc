// The marquee's pure steps: turning a line, preparing a timer for a row, and one timer period.
#include <gtest/gtest.h>

#include "controls/LargeListTextScroll.h"

namespace {

// Until the turn is complete, offset k drops the first k - 1 characters of the text with its five
// blanks and appends the first k, so a moved line is one character longer than text and gap. For
// "abc" at 2, "a" leaves the front and "ab" follows the blanks. The empty text at 1 is its five
// blanks and the first of them again, six in all.
TEST(LargeListTextScrollRotate, TurnsTheLineWithItsGapByCodePoints) {
  using namespace LargeListTextScroll;
  // The literal is split before "b" because b is a hex digit: written together, the last escape
  // would read on into it.
  const QString emoji = QString::fromUtf8(
      "a\xF0\x9F\x98\x80"  // U+1F600, two UTF-16 units
      "b");
  const QString rare = QString::fromUtf8(
      "\xF0\xA0\x80\x80"  // U+20000, a CJK character outside the basic plane
      "x");
  struct Case {
    QString text;
    int offset;
    QString turned;
    bool complete;
  } cases[] = {
      {"abc", 0, "abc", false},  // not moved: the text as it is
      {"abc", -3, "abc", false},
      {"abc", 1, "abc     a", false},  // unmoved, the leading character standing at both ends
      {"abc", 2, "bc     ab", false},
      {"abc", 8, " abc     ", false},  // the last position of "abc" and its five blanks
      {"abc", 9, "abc     ", true},    // past the end: the turn is complete, the line unmoved
      {"abc", 40, "abc     ", true},
      {"", 1, "      ", false},
      {emoji, 2,
       QString::fromUtf8("\xF0\x9F\x98\x80"
                         "b     a\xF0\x9F\x98\x80"),
       false},
      {emoji, 3,
       QString::fromUtf8("b     a\xF0\x9F\x98\x80"
                         "b"),
       false},
      {emoji, 9, emoji + "     ", true},  // 8 characters with the gap (9 UTF-16 units): 9 is past the end
      {rare, 2,
       QString::fromUtf8("x     \xF0\xA0\x80\x80"
                         "x"),
       false},
  };
  for (const Case& c : cases) {
    // Several cases share a text, so a failure needs the offset to be told apart.
    SCOPED_TRACE(c.text.toStdString() + " @" + std::to_string(c.offset));
    const Rotation r = Rotate(c.text, c.offset);
    EXPECT_EQ(r.text, c.turned);
    EXPECT_EQ(r.turnComplete, c.complete);
    EXPECT_TRUE(r.text.isValidUtf16());
  }
}

TEST(LargeListTextScrollRotate, NoOffsetOfALineWithWideCharactersBreaksACharacter) {
  using namespace LargeListTextScroll;
  const QString title = QString::fromUtf8("\xF0\x9F\x8E\xB5 Song \xF0\x9F\x98\x80\xF0\xA0\x80\x80");
  // Counted in code points, 9 here, where size() would give 12 UTF-16 units. With the five blanks
  // the turn has 14 positions.
  const int characters = int(title.toStdU32String().size()) + kGapLength;
  // Goes one past the last position, to 15, so that the completing offset is checked too.
  for (int offset = 1; offset <= characters + 1; ++offset) {
    const Rotation r = Rotate(title, offset);
    EXPECT_TRUE(r.text.isValidUtf16()) << offset;
    EXPECT_EQ(r.turnComplete, offset > characters) << offset;
  }
}

// A timer's fields with both lines moved and counted, as a running timer might hold them.
LargeListTextScrollState Running() {
  // The tests below rely on these values differing from what a reset writes: offsets and counts
  // are not 0, and the pause steps are not the time passed in. The two lines hold different
  // offsets and counts so that mixing them up shows.
  LargeListTextScrollState s;
  s.ItemIndex = 4;
  s.ScrollTitle = true;
  s.ScrollSubTitle = true;
  s.TextScrollOffset = 7;
  s.TextScrollOffset_Line2 = 3;
  s.TextScrollPauseStep = 100;
  s.TextScrollPauseStep_Line2 = 100;
  s.TitleLoopCount = 1;
  s.SubTitleLoopCount = 2;
  s.ParentWidth = 300;
  return s;
}

// Only a new timer or another row returns true, and both lines then start over. A changed cut
// resets its own line and a changed width resets both, with false returned.
TEST(LargeListTextScrollPrepare, RestartsForANewTimerOrAnotherRowAndResetsChangedLines) {
  using namespace LargeListTextScroll;
  struct Case {
    const char* name;
    bool isNew;
    int row;
    bool title, subTitle;
    int width;
    bool restart;
    int titleOffset, subTitleOffset;  // afterwards; a reset line also has its count 0 and pause now
  } cases[] = {
      {"same row, same cuts, same width: untouched", false, 4, true, true, 300, false, 7, 3},
      {"new timer", true, 4, true, true, 300, true, 0, 0},
      {"another row", false, 5, true, true, 300, true, 0, 0},
      {"title no longer cut", false, 4, false, true, 300, false, 0, 3},
      {"second line no longer cut", false, 4, true, false, 300, false, 7, 0},
      {"list resized: both lines", false, 4, true, true, 280, false, 0, 0},
  };
  const qint64 now = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LargeListTextScrollState s = Running();
    EXPECT_EQ(Prepare(s, c.isNew, c.row, c.title, c.subTitle, c.width, now), c.restart);
    EXPECT_EQ(s.ItemIndex, c.row);
    EXPECT_EQ(s.ScrollTitle, c.title);
    EXPECT_EQ(s.ScrollSubTitle, c.subTitle);
    EXPECT_EQ(s.ParentWidth, c.width);
    EXPECT_EQ(s.TextScrollOffset, c.titleOffset);
    EXPECT_EQ(s.TextScrollOffset_Line2, c.subTitleOffset);
    // The title stood at 7, so an expected 0 marks a reset, which must also clear the count and
    // start the pause at now.
    const bool titleReset = c.titleOffset == 0;
    EXPECT_EQ(s.TitleLoopCount, titleReset ? 0 : 1);
    EXPECT_EQ(s.TextScrollPauseStep, titleReset ? now : 100);
    const bool subTitleReset = c.subTitleOffset == 0;
    EXPECT_EQ(s.SubTitleLoopCount, subTitleReset ? 0 : 2);
    EXPECT_EQ(s.TextScrollPauseStep_Line2, subTitleReset ? now : 100);
  }
}

// Both pauses began at 100: at 219, 119 later, the lines are held at their start; at 220, 120
// later, each moves by one. A line has made its turns at a count of 3, but keeps moving while the
// other scrolling line has fewer, so both end together.
TEST(LargeListTextScrollStep, MovesLinesPastTheirPauseUntilEveryScrollingLineHasMadeItsTurns) {
  using namespace LargeListTextScroll;
  struct Case {
    const char* name;
    bool shown, animating;
    qint64 now;
    int titleTurns, subTitleTurns;
    bool subTitleScrolls;
    StepResult expected;
    int titleOffset, subTitleOffset;
  } cases[] = {
      {"list not shown: give up the slot", false, false, 400, 0, 0, true, {true, false, false}, 7, 3},
      {"animating: nothing moves", true, true, 400, 0, 0, true, {false, false, false}, 7, 3},
      {"both past the pause", true, false, 220, 0, 0, true, {false, true, false}, 8, 4},
      {"still pausing: back to the start", true, false, 219, 0, 0, true, {false, true, false}, 0, 0},
      {"a finished title turns on with the other line", true, false, 400, 3, 2, true, {false, true, false}, 8, 4},
      {"every line finished: back to 0 and done", true, false, 400, 3, 3, true, {false, true, true}, 0, 0},
      {"the only scrolling line finished", true, false, 400, 3, 0, false, {false, true, true}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LargeListTextScrollState s = Running();
    // Only the counts and the second line's flag vary; the offsets stay at 7 and 3, which is what
    // a line left alone must still show.
    s.TitleLoopCount = c.titleTurns;
    s.SubTitleLoopCount = c.subTitleTurns;
    // A line that does not scroll cannot hold back done: its count of 0 is ignored and its offset
    // stays 3.
    s.ScrollSubTitle = c.subTitleScrolls;
    const StepResult r = Step(s, c.now, c.shown, c.animating);
    EXPECT_EQ(r.release, c.expected.release);
    EXPECT_EQ(r.changed, c.expected.changed);
    EXPECT_EQ(r.done, c.expected.done);
    EXPECT_EQ(s.TextScrollOffset, c.titleOffset);
    EXPECT_EQ(s.TextScrollOffset_Line2, c.subTitleOffset);
  }
}

// A pause reports a change only when it puts a line back. Here, 50 into the pause, both offsets
// are 0 already.
TEST(LargeListTextScrollStep, APauseWithTheLinesAtTheirStartRepaintsNothing) {
  using namespace LargeListTextScroll;
  LargeListTextScrollState s = Running();
  s.TextScrollOffset = 0;
  s.TextScrollOffset_Line2 = 0;
  const StepResult r = Step(s, 150, true, false);
  EXPECT_FALSE(r.changed);
  EXPECT_FALSE(r.done);
}

TEST(LargeListTextScrollApply, ACompletedTurnIsCountedAndStartsANewPause) {
  using namespace LargeListTextScroll;
  LargeListTextScrollState s = Running();
  QString text = "0123456789";
  // The line has 15 positions, ten digits and five blanks. At 6, five digits leave the front and
  // six follow the blanks.
  s.TextScrollOffset = 6;
  Apply(TitleLine(s), text, 900);
  EXPECT_EQ(text, "56789     012345");  // still turning: the pause step stays
  EXPECT_EQ(s.TextScrollPauseStep, 100);

  // Apply rewrites the text in place, so it must be set anew before the next call.
  text = "0123456789";
  // One past the 15 positions, which completes the turn.
  s.TextScrollOffset = 16;
  Apply(TitleLine(s), text, 900);
  EXPECT_EQ(text, "0123456789     ");
  EXPECT_EQ(s.TextScrollOffset, 0);
  EXPECT_EQ(s.TextScrollPauseStep, 900);
  EXPECT_EQ(s.TitleLoopCount, 2);
  EXPECT_EQ(s.SubTitleLoopCount, 2);  // the other line is its own

  // A line that does not scroll, or has not moved, draws its text as it is.
  text = "0123456789";
  // The offset of 5 would turn the text if the flag were not heeded. The title's offset is still 0
  // from the turn completed above, and both calls work on the same text, so one comparison covers
  // them.
  s.ScrollSubTitle = false;
  s.TextScrollOffset_Line2 = 5;
  Apply(SubTitleLine(s), text, 900);
  Apply(TitleLine(s), text, 900);
  EXPECT_EQ(text, "0123456789");
}

}  // namespace
