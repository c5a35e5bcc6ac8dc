// The player bar's pure decisions: reading numbers from replies, the rating menu's mark, the
// repeat steps, the key table and its repeat guard, the screen digits.
#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/playerbar/WindowKeys.h"
#include "mainwindow/playerbar/iTunesControls.h"

namespace {

using PlayerBarLogic::MenuItem;

// Reading stops at the first character that does not fit, so "12abc" gives 12 and "1e999" gives 1,
// and a fraction is cut off: "61.9" gives 61. No value means that no number was found or that it
// does not fit 64 bits. It cannot be confused with -1, which is a valid reply.
TEST(PlayerBarLogic, ReplyNumbersAreReadWithACheck) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  struct Case {
    const char* text;
    std::optional<qint64> integer;
  };
  const Case cases[] = {
      {"42", 42}, {" 73 ", 73}, {"61.9", 61}, {"-1", -1},  {"+5", 5}, {".5", 0},    {"12abc", 12},
      {"", {}},   {"abc", {}},  {"nan", {}},  {"inf", {}}, {"-", {}}, {"1e999", 1}, {"99999999999999999999", {}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplyInteger(QString::fromLatin1(c.text)), c.integer) << c.text;
  EXPECT_DOUBLE_EQ(ReplyNumber(QStringLiteral("83.25")).value(), 83.25);
  EXPECT_FALSE(ReplyNumber(QStringLiteral("NaN")).has_value());
}

TEST(PlayerBarLogic, RatingMenuMarksWholeStarsNeverRoundingUp) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  // A star is worth 20 points and a started one does not count: 59 / 20 is 2.95 and marks item 2.
  // Negative ratings end at item 0.
  const std::pair<int, int> cases[] = {{100, 5}, {99, 4}, {80, 4}, {60, 3}, {59, 2}, {50, 2},
                                       {40, 2},  {39, 1}, {20, 1}, {19, 0}, {0, 0},  {-10, 0}};
  for (const auto& [rating, item] : cases) EXPECT_EQ(RatingMenuIndex(rating), item) << rating;
}

TEST(PlayerBarLogic, RepeatCyclesAndUnknownModesSendNoCommand) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  EXPECT_EQ(NextLoopMode(0), 1);
  EXPECT_EQ(NextLoopMode(1), 2);
  EXPECT_EQ(NextLoopMode(2), 0);
  // A mode outside 0 to 2 goes back to 0 instead of counting on.
  EXPECT_EQ(NextLoopMode(5), 0);
  EXPECT_EQ(LoopModeFromReply(QStringLiteral("one")), 2);
  EXPECT_EQ(LoopModeFromReply(QStringLiteral("all")), 1);
  EXPECT_EQ(LoopModeFromReply(QStringLiteral("off")), 0);
  EXPECT_FALSE(LoopModeFromReply(QStringLiteral("sometimes")).has_value());
  // The command word and the id travel as one argument with a space between them. An unknown mode
  // leaves the word empty and a missing id leaves the end empty, but the space stays in both
  // cases.
  EXPECT_EQ(RepeatArgument(2, QStringLiteral("P9")), QVariantList{QStringLiteral("loop_one P9")});
  EXPECT_EQ(RepeatArgument(5, QStringLiteral("P9")), QVariantList{QStringLiteral(" P9")});
  EXPECT_EQ(RepeatArgument(0, QString()), QVariantList{QStringLiteral("loop_off ")});
}

// Characters 29 and 30 are the right and up keys, as the repeat test below names them. Shift turns
// action 3 into 5 and 4 into 6 but makes no difference to the space key; -1 means that the key is
// not one of the player's.
TEST(PlayerBarLogic, PlayerKeysMapToActionsWithShift) {
  struct Case {
    QString key;
    bool shift;
    int action;
  };
  const Case cases[] = {
      {QStringLiteral(" "), false, 0}, {QStringLiteral(" "), true, 0}, {QString(QChar(30)), true, 7},
      {QString(QChar(31)), false, 8},  {QString(QChar(29)), false, 3}, {QString(QChar(29)), true, 5},
      {QString(QChar(28)), false, 4},  {QString(QChar(28)), true, 6},  {QStringLiteral("x"), false, -1},
      {QString(QChar(27)), false, -1}, {QString(), false, -1},
  };
  // These keys are mostly unprintable, so a failure shows the character code; the empty key has no
  // first character to read and shows 0.
  for (const Case& c : cases)
    EXPECT_EQ(iTunesControls::ActionForKey(c.key, c.shift), c.action) << int(c.key.isEmpty() ? 0 : c.key[0].unicode());
}

// Key presses at given ticks and whether each acted.
struct Press {
  QString key;
  qint64 tick;
  bool acts;
};

// One state runs through the whole list, so each result depends on the presses before it; every
// call starts with a fresh state.
void ExpectPresses(const std::vector<Press>& presses, const char* what) {
  WindowKeys::RepeatState state;
  for (const Press& p : presses)
    EXPECT_EQ(WindowKeys::Accept(state, p.key, p.tick), p.acts) << what << " at " << p.tick;
}

// The press at 130 is refused although the last accepted one was 30 ticks earlier, because the
// refused press at 118 counts too. At 146 the key has been quiet for 16 ticks and acts again.
TEST(PlayerBarLogic, RepeatGuardLetsAHeldKeyActOnceAndTheVolumeFourTimesASecond) {
  const QString right(QChar(29)), up(QChar(30));
  // Right held with repeats every 5 ticks: each repeat pushes the guard on, so one skip only.
  ExpectPresses({{right, 100, true},
                 {right, 105, false},
                 {right, 110, false},
                 {right, 118, false},
                 {right, 130, false},
                 {right, 146, true}},
                "held right");
  // Up held with repeats every 5 ticks for one second: a step every 15 ticks at most.
  int steps = 0;
  WindowKeys::RepeatState state;
  // Twelve presses, at 1000 to 1055. Refused ones must not push the guard on here, or a held
  // volume key would step only once.
  for (qint64 t = 1000; t < 1060; t += 5) steps += WindowKeys::Accept(state, up, t) ? 1 : 0;
  // Steps at 1000, 1015, 1030 and 1045 make four. If exactly 15 ticks were still too soon, they
  // would fall at 1000, 1020 and 1040, which makes three; both are accepted.
  EXPECT_LE(steps, 4);
  EXPECT_GE(steps, 3);
  // "s" twice quickly toggles once; "s" then "b" toggles twice; "S" counts as "s".
  ExpectPresses({{QStringLiteral("s"), 10, true}, {QStringLiteral("s"), 20, false}}, "s s");
  // The guard holds back only a repeat of the same key, so another one acts after just 2 ticks.
  ExpectPresses({{QStringLiteral("s"), 10, true}, {QStringLiteral("b"), 12, true}}, "s b");
  ExpectPresses({{QStringLiteral("s"), 10, true}, {QStringLiteral("S"), 12, false}}, "s S");
}

// The results are indexes from zero: "1" gives 0 and "0" gives 9. Only a single digit counts, so
// "10" does not reach the tenth screen.
TEST(PlayerBarLogic, DigitsChooseScreensWithZeroTheTenth) {
  EXPECT_EQ(WindowKeys::ScreenForDigit(QStringLiteral("0")), 9);
  EXPECT_EQ(WindowKeys::ScreenForDigit(QStringLiteral("1")), 0);
  EXPECT_EQ(WindowKeys::ScreenForDigit(QStringLiteral("9")), 8);
  EXPECT_FALSE(WindowKeys::ScreenForDigit(QStringLiteral("a")).has_value());
  EXPECT_FALSE(WindowKeys::ScreenForDigit(QStringLiteral("10")).has_value());
}

}  // namespace

namespace {

using PlayerBarLogic::MenuItem;

TEST(PlayerBarLogic, VolumeBandsOfTheUpsideDownSlider) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  // Volume 90 and 60 keep the full picture, 40 the half one, 0 the muted one.
  struct Case {
    int volume, band;
  } cases[] = {{100, 100}, {90, 100}, {60, 100}, {51, 100}, {50, 50}, {40, 50}, {1, 50}, {0, 0}};
  // The function takes the slider's value, which runs against the volume: volume 51 is passed as
  // 49 and gives band 100, volume 50 gives band 50. Volume 1 is passed as 99 and is not yet muted;
  // only 100 is.
  for (const Case& c : cases) EXPECT_EQ(VolumeBand(100 - c.volume), c.band) << c.volume;
}

// The second is the share of the slider's width times the duration: x 60 on 10 to 110 is 50 / 100
// of 200, so 100. An empty result is kept for a slider without width; a zero duration is a valid
// 0.
TEST(PlayerBarLogic, SeekSecondClampsToTheSliderAndRefusesAZeroWidthSlider) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  struct Case {
    int x, minX, maxX;
    double duration;
    std::optional<qint64> second;
  } cases[] = {
      {60, 10, 110, 200.0, 100},   // half way
      {0, 10, 110, 200.0, 0},      // left of the start: 0 s
      {500, 10, 110, 200.9, 200},  // right of the end: the whole duration, truncated
      {11, 10, 110, 200.0, 2},     // one pixel is two seconds here
      {50, 40, 40, 200.0, {}},     // no width: nothing to point at, no division by zero
      {50, 0, 100, 0.0, 0},        // no duration
  };
  for (const Case& c : cases) EXPECT_EQ(SeekSecond(c.x, c.minX, c.maxX, c.duration), c.second) << c.x << " " << c.minX;
}

// Type 1 rewrites the reply: the dash goes, and "0 of 0" becomes "Stream" or "Single" by the flag.
// Type 2 shows "0 of 0" as it is, even for a stream. An empty reply gives "--" for both.
TEST(PlayerBarLogic, TrackCountTexts) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  struct Case {
    const char* reply;
    int type;
    bool stream;
    const char* text;
  } cases[] = {
      {"3 of 12", 1, false, "3 of 12"},
      {"3 - 12", 1, false, "3 12"},
      {"0 of 0", 1, true, "Stream"},
      {"0 of 0", 1, false, "Single"},
      {"", 1, false, "--"},
      {"0 of 0", 2, true, "0 of 0"},
      {"", 2, false, "--"},
      {"7 of 9", 2, false, "7 of 9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackCountText(QString::fromUtf8(c.reply), c.type, c.stream), QString::fromUtf8(c.text)) << c.reply;
  }
}

// Only the top level is listed, so a submenu has to be passed in by itself. A checked item gets a
// star, and separators appear as "-".
QStringList Texts(const QList<MenuItem>& items) {
  QStringList out;
  for (const MenuItem& item : items) out << item.text + (item.checked ? QStringLiteral("*") : QString());
  return out;
}

TEST(PlayerBarLogic, ContextualMenuItemsPerMode) {
  using namespace PlayerBarLogic;
  using namespace PlayerBarLogic;
  // Shuffle and repeat are enabled here to show that kiosk mode leaves them out all the same.
  MenuState kiosk;
  kiosk.kioskMode = kiosk.shuffleEnabled = kiosk.loopEnabled = true;
  EXPECT_EQ(Texts(ContextualMenuItems(kiosk)), (QStringList{"Exit Kiosk...", "Preferences..."}));

  MenuState none;  // no player or no track: both bar buttons disabled
  EXPECT_EQ(Texts(ContextualMenuItems(none)), (QStringList{"Enter Fullscreen", "Show Info", "Show Browser", "-",
                                                           "Enter Kiosk...", "Preferences...", "-", "Quit"}));

  MenuState repeatOnly;
  repeatOnly.loopEnabled = true;
  repeatOnly.loopMode = 2;
  // Repeat has no mark of its own; its submenu marks the mode, with 2 being "One", the same number
  // that the reply "one" gives.
  const QList<MenuItem> repeat = ContextualMenuItems(repeatOnly);
  EXPECT_EQ(Texts(repeat).mid(0, 3), (QStringList{"Repeat", "-", "Enter Fullscreen"}));
  EXPECT_EQ(Texts(repeat[0].children), (QStringList{"Off", "All", "One*"}));

  // Repeat stays disabled, so shuffle stands alone before the separator. Info and browser change
  // only their wording when open, while full screen also gets a check mark.
  MenuState all;
  all.shuffleEnabled = all.shuffleMode = true;
  all.displayFullscreen = all.fullscreenSetting = all.showInfo = all.browserOpen = true;
  EXPECT_EQ(Texts(ContextualMenuItems(all)),
            (QStringList{"Shuffle*", "-", "Exit Fullscreen*", "Hide Info", "Hide Browser", "-", "Enter Kiosk...",
                         "Preferences...", "-", "Quit"}));
}

}  // namespace
