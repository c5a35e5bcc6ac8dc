// The player bar's pure decisions: reading numbers from replies, the rating menu's mark, the
// repeat steps, the key table and its repeat guard, the screen digits.
#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/playerbar/WindowKeys.h"
#include "mainwindow/playerbar/iTunesControls.h"

namespace {

using namespace PlayerBarLogic;

TEST(PlayerBarLogic, ReplyNumbersAreReadWithACheck) {
  struct Case {
    const char* text;
    std::optional<qint64> integer;
  };
  const Case cases[] = {
      {"42", 42},   {" 73 ", 73},  {"61.9", 61},    {"-1", -1},      {"+5", 5},        {".5", 0},
      {"12abc", 12}, {"", {}},     {"abc", {}},     {"nan", {}},     {"inf", {}},      {"-", {}},
      {"1e999", 1}, {"99999999999999999999", {}},  {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplyInteger(QString::fromLatin1(c.text)), c.integer) << c.text;
  EXPECT_DOUBLE_EQ(ReplyNumber(QStringLiteral("83.25")).value(), 83.25);
  EXPECT_FALSE(ReplyNumber(QStringLiteral("NaN")).has_value());
}

TEST(PlayerBarLogic, RatingMenuMarksWholeStarsNeverRoundingUp) {
  const std::pair<int, int> cases[] = {{100, 5}, {99, 4}, {80, 4}, {60, 3}, {59, 2}, {50, 2},
                                       {40, 2},  {39, 1}, {20, 1}, {19, 0}, {0, 0},  {-10, 0}};
  for (const auto& [rating, item] : cases) EXPECT_EQ(RatingMenuIndex(rating), item) << rating;
}

TEST(PlayerBarLogic, RepeatCyclesAndUnknownModesSendNoCommand) {
  EXPECT_EQ(NextLoopMode(0), 1);
  EXPECT_EQ(NextLoopMode(1), 2);
  EXPECT_EQ(NextLoopMode(2), 0);
  EXPECT_EQ(NextLoopMode(5), 0);
  EXPECT_EQ(LoopModeFromReply(QStringLiteral("one")), 2);
  EXPECT_EQ(LoopModeFromReply(QStringLiteral("all")), 1);
  EXPECT_EQ(LoopModeFromReply(QStringLiteral("off")), 0);
  EXPECT_FALSE(LoopModeFromReply(QStringLiteral("sometimes")).has_value());
  EXPECT_EQ(RepeatArgument(2, QStringLiteral("P9")), QVariantList{QStringLiteral("loop_one P9")});
  EXPECT_EQ(RepeatArgument(5, QStringLiteral("P9")), QVariantList{QStringLiteral(" P9")});
  EXPECT_EQ(RepeatArgument(0, QString()), QVariantList{QStringLiteral("loop_off ")});
}

TEST(PlayerBarLogic, PlayerKeysMapToActionsWithShift) {
  struct Case {
    QString key;
    bool shift;
    int action;
  };
  const Case cases[] = {
      {QStringLiteral(" "), false, 0},     {QStringLiteral(" "), true, 0},      {QString(QChar(30)), true, 7},
      {QString(QChar(31)), false, 8},      {QString(QChar(29)), false, 3},      {QString(QChar(29)), true, 5},
      {QString(QChar(28)), false, 4},      {QString(QChar(28)), true, 6},       {QStringLiteral("x"), false, -1},
      {QString(QChar(27)), false, -1},     {QString(), false, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(iTunesControls::ActionForKey(c.key, c.shift), c.action) << int(c.key.isEmpty() ? 0 : c.key[0].unicode());
}

// Key presses at given ticks and whether each acted.
struct Press {
  QString key;
  qint64 tick;
  bool acts;
};

void ExpectPresses(const std::vector<Press>& presses, const char* what) {
  WindowKeys::RepeatState state;
  for (const Press& p : presses) EXPECT_EQ(WindowKeys::Accept(state, p.key, p.tick), p.acts) << what << " at " << p.tick;
}

TEST(PlayerBarLogic, RepeatGuardLetsAHeldKeyActOnceAndTheVolumeFourTimesASecond) {
  const QString right(QChar(29)), up(QChar(30));
  // Right held with repeats every 5 ticks: each repeat pushes the guard on, so one skip only.
  ExpectPresses({{right, 100, true}, {right, 105, false}, {right, 110, false}, {right, 118, false}, {right, 130, false},
                 {right, 146, true}},
                "held right");
  // Up held with repeats every 5 ticks for one second: a step every 15 ticks at most.
  int steps = 0;
  WindowKeys::RepeatState state;
  for (qint64 t = 1000; t < 1060; t += 5) steps += WindowKeys::Accept(state, up, t) ? 1 : 0;
  EXPECT_LE(steps, 4);
  EXPECT_GE(steps, 3);
  // "s" twice quickly toggles once; "s" then "b" toggles twice; "S" counts as "s".
  ExpectPresses({{QStringLiteral("s"), 10, true}, {QStringLiteral("s"), 20, false}}, "s s");
  ExpectPresses({{QStringLiteral("s"), 10, true}, {QStringLiteral("b"), 12, true}}, "s b");
  ExpectPresses({{QStringLiteral("s"), 10, true}, {QStringLiteral("S"), 12, false}}, "s S");
}

TEST(PlayerBarLogic, DigitsChooseScreensWithZeroTheTenth) {
  EXPECT_EQ(WindowKeys::ScreenForDigit(QStringLiteral("0")), 9);
  EXPECT_EQ(WindowKeys::ScreenForDigit(QStringLiteral("1")), 0);
  EXPECT_EQ(WindowKeys::ScreenForDigit(QStringLiteral("9")), 8);
  EXPECT_FALSE(WindowKeys::ScreenForDigit(QStringLiteral("a")).has_value());
  EXPECT_FALSE(WindowKeys::ScreenForDigit(QStringLiteral("10")).has_value());
}

}  // namespace
