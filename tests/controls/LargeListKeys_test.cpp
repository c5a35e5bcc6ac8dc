// The list control's keys: the navigation table, acting on the selection, the keys handed to the
// player and to the owner, and type-ahead, sent as key presses under the manual clock.
#include <gtest/gtest.h>

#include "LargeListInputList.h"
#include "MouseEvents.h"
#include "platform/Clock.h"
#include "platform/PointerKeys.h"

namespace {

// Each test starts with ten rows of 20 pixels in a view of 100, so the scroll range is 100 pixels.
// The player's answers and the list's own signals go into the one log, which therefore shows who
// got a key and in what order.
class LargeListKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(1000);
    list.AddRows(10);
    // The return value says whether the player took the key. Plain Left, code 28, would be
    // accepted here too, yet the table expects it at the owner: the player is asked first only
    // with Command held.
    list.fake.handlePlayerKey = [this](const QString& key) {
      // The player takes space and the arrows.
      const bool taken =
          key == QStringLiteral(" ") || (key.size() == 1 && key.at(0).unicode() >= 28 && key.at(0).unicode() <= 31);
      if (taken) list.log << QStringLiteral("player %1").arg(key.at(0).unicode());
      return taken;
    };
    list.fake.resetIdleTimer = [this] { ++idleResets; };
  }
  // The manual clock and the held modifiers outlive the fixture, so both are put back or they
  // would leak into the next test.
  void TearDown() override {
    Clock::UseManualClock(false);
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
  }
  // Sends one key press per character, for letters only: the key code is the distance from 'A', so
  // "c" gives Qt::Key_A + 2. The call stands left of the && so that a refused key does not stop
  // the later ones from being sent.
  bool Type(const QString& text) {
    bool taken = true;
    for (const QChar c : text) taken = MouseEvents::Key(list, Qt::Key_A + (c.toUpper().unicode() - 'A'), c) && taken;
    return taken;
  }

  LargeListInputList list;
  int idleResets = 0;
};

TEST_F(LargeListKeysTest, NavigationKeysScrollAndMoveTheSelection) {
  // Scroll positions run from 0 to 1, and a selection of -1 means none. The log is compared whole,
  // so an unexpected extra event fails the case as well.
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers held;
    double from;
    int selected;
    double to;
    int nowSelected;
    QStringList log;
  };
  // Page Down moves 100 - 20 = 80 pixels of the range of 100, hence 0.8. Page Up from 0.5 would
  // reach 50 - 80 = -30 and is held at 0.
  const Case cases[] = {
      {"Home", Qt::Key_Home, {}, 0.5, -1, 0.0, -1, {}},
      {"End", Qt::Key_End, {}, 0.5, -1, 1.0, -1, {}},
      {"Page Down: a screen less a row", Qt::Key_PageDown, {}, 0.0, -1, 0.8, -1, {}},
      {"Page Up stops at the top", Qt::Key_PageUp, {}, 0.5, -1, 0.0, -1, {}},
      {"Down", Qt::Key_Down, {}, 0.0, 2, 0.0, 3, {"SelectionChanged"}},
      {"Down from nothing selects the first row", Qt::Key_Down, {}, 0.0, -1, 0.0, 0, {"SelectionChanged"}},
      {"Up", Qt::Key_Up, {}, 0.0, 2, 0.0, 1, {"SelectionChanged"}},
      {"Up on the first row leaves the list", Qt::Key_Up, {}, 0.0, 0, 0.0, 0, {"SelectionExitTop"}},
      {"Down on the last row leaves the list", Qt::Key_Down, {}, 1.0, 9, 1.0, 9, {"SelectionExitBottom"}},
      {"Return acts on the selection", Qt::Key_Return, {}, 0.0, 2, 0.0, 2, {"Action"}},
      {"Enter too", Qt::Key_Enter, {}, 0.0, 2, 0.0, 2, {"Action"}},
      {"Return without a selection does nothing", Qt::Key_Return, {}, 0.0, -1, 0.0, -1, {}},
      {"Option+Return on a row without a play button", Qt::Key_Return, Qt::AltModifier, 0.0, 2, 0.0, 2, {"Action"}},
      {"Option+Return on a row with one", Qt::Key_Return, Qt::AltModifier, 0.0, 4, 0.0, 4, {"ButtonAction 4 play"}},
      {"Tab goes to the owner", Qt::Key_Tab, {}, 0.0, 2, 0.0, 2, {"KeyDown 9"}},
      {"Escape goes to the owner", Qt::Key_Escape, {}, 0.0, 2, 0.0, 2, {"KeyDown 27"}},
      {"Left goes to the owner", Qt::Key_Left, {}, 0.0, 2, 0.0, 2, {"KeyDown 28"}},
      {"Right goes to the owner", Qt::Key_Right, {}, 0.0, 2, 0.0, 2, {"KeyDown 29"}},
      {"Command+Up is the player's", Qt::Key_Up, Qt::ControlModifier, 0.0, 2, 0.0, 2, {"player 30"}},
      {"Command+Space is the player's", Qt::Key_Space, Qt::ControlModifier, 0.0, 2, 0.0, 2, {"player 32"}},
      {"Command+Home scrolls and goes to the owner", Qt::Key_Home, Qt::ControlModifier, 0.5, 2, 0.0, 2, {"KeyDown 1"}},
      {"Command+a goes to the owner, not to type-ahead",
       Qt::Key_A,
       Qt::ControlModifier,
       0.0,
       2,
       0.0,
       2,
       {"KeyDown 97"}},
  };
  // Only row 4 has a play button; Option+Return on row 2 must fall back to the plain action.
  list.rows.ButtonPlay[4] = true;
  for (const Case& c : cases) {
    list.SetScrollPosition(c.from);
    list.LayOut();
    list.SetListIndex(c.selected, false, false);
    // Cleared after the selection is set up, so that only what the key causes is compared.
    list.log.clear();
    PointerKeys::SetHeldModifiersForTest(c.held);
    const QString text = c.key == Qt::Key_Space ? QStringLiteral(" ")
                         : c.key == Qt::Key_A   ? QStringLiteral("a")
                                                : QString();
    EXPECT_TRUE(MouseEvents::Key(list, c.key, text)) << c.what;  // every key is taken
    EXPECT_NEAR(list.ScrollPosition(), c.to, 1e-9) << c.what;
    EXPECT_EQ(list.ListIndex(), c.nowSelected) << c.what;
    EXPECT_EQ(list.log, c.log) << c.what;
  }
  // One reset per key press, including keys the player takes and keys that change nothing.
  EXPECT_EQ(idleResets, static_cast<int>(std::size(cases)));
}

TEST_F(LargeListKeysTest, ScrollKeysAnimateOverSevenTicksAndStayPutWhenTheRowsFit) {
  list.SetScrollPosition(0.0);
  list.LayOut();
  const qint64 start = Ticks();
  MouseEvents::Key(list, Qt::Key_End);
  // The key press returns only when the animation is over, having moved the manual clock on
  // itself.
  EXPECT_EQ(Ticks() - start, 7);
  EXPECT_EQ(list.refreshedAt.size(), 8u);

  list.DeleteAllRows();
  // Three rows take 60 pixels of the 100, which leaves a scroll range of 0.
  list.AddRows(3);
  list.refreshedAt.clear();
  for (const int key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
    EXPECT_TRUE(MouseEvents::Key(list, key));
    EXPECT_EQ(list.ScrollPosition(), 0.0);
  }
  EXPECT_TRUE(list.refreshedAt.empty());
}

TEST_F(LargeListKeysTest, TypingSelectsTheFirstShownRowByTitleAndArtistsWithoutTheirArticle) {
  const QStringList titles = {"Abbey Road", "The Bells", "The Bells", "Beck", "The Elms", "Hidden", "Elm Street"};
  const QStringList kinds = {"alb", "sng", "art", "art", "art", "alb", "alb"};
  list.DeleteAllRows();
  for (int i = 0; i < titles.size(); ++i) list.AddRow(titles[i], QVariant(), kinds[i], false, nullptr);
  list.rows.RowVisible[5] = false;
  list.LayOut();
  struct Step {
    const char* text;
    qint64 pauseBefore;
    int selected;
  };
  // A pause of 10 ticks continues the typed word and one of 100 starts a new one. Each search
  // begins at the top, not at the selection, so a repeated "e" stays on row 4 instead of moving on
  // to row 6.
  const Step steps[] = {
      {"b", 100, 2},  // the artist "The Bells", not the song of the same title
      {"e", 10, 2},   // "be": the artist "The Bells" still comes before "Beck"
      {"c", 10, 3},   // "bec"
      {"e", 100, 4},  // after a pause: "e" alone finds "The Elms", not "Elm Street" further down
      {"e", 100, 4},  // the same letter again finds the same row
      {"h", 100, 4},  // the hidden "Hidden" is never found; nothing changes
      {"a", 100, 0},
  };
  for (const Step& s : steps) {
    WaitTicks(s.pauseBefore);
    // The key counts as taken even when no row matches, as with "h".
    EXPECT_TRUE(Type(QString::fromUtf8(s.text)));
    EXPECT_EQ(list.ListIndex(), s.selected) << s.text;
  }
}

}  // namespace
