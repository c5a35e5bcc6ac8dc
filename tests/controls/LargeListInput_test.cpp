// The list control's pointer, wheel and scroll bar, sent as real events to a list laid out as a
// paint leaves it, under the manual clock.
#include <gtest/gtest.h>

#include "LargeListInputList.h"
#include "MouseEvents.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/ShellState.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/PointerKeys.h"

namespace {

using InputList = LargeListInputList;

class LargeListInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(1000);  // well past the start, as a running program is
    ShellState::KioskMode = false;
    BrowserPreferences::DisplayCheckboxes = false;
    BrowserPreferences::TouchMode = false;
    list.AddRows(10);  // 200 pixels of rows in a view of 100: the range is 100
  }
  void TearDown() override {
    Clock::UseManualClock(false);
    ShellState::KioskMode = false;
    BrowserPreferences::DisplayCheckboxes = false;
    BrowserPreferences::TouchMode = false;
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
  }
  void ScrollTo(double position) {
    list.SetScrollPosition(position);
    list.LayOut();
  }
  int Count(const QString& entry) const { return static_cast<int>(list.log.count(entry)); }

  InputList list;
};

TEST_F(LargeListInputTest, APressInTheLeftMarginDeselectsAndFromTwoPixelsOnHitsTheRow) {
  struct Case {
    int x;
    int selected;
  };
  for (const Case c : {Case{0, -1}, Case{1, -1}, Case{2, 1}, Case{100, 1}}) {
    list.SetListIndex(3, false, false);
    MouseEvents::Click(list, c.x, list.RowY(1));
    EXPECT_EQ(list.ListIndex(), c.selected) << c.x;
  }
}

TEST_F(LargeListInputTest, APressOnTheThumbGrabsItAndBesideItJumpsThereAnimated) {
  // The thumb is 50 high and travels 50: at 0.5 it spans 25..75.
  struct Case {
    int y;
    bool grabs;
    int heldAt;
    double jumpTo;
  };
  const Case cases[] = {{25, true, 0, 0}, {75, true, 50, 0}, {24, false, 25, 0.0}, {76, false, 25, 1.0}};
  for (const Case& c : cases) {
    ScrollTo(0.5);
    list.refreshedAt.clear();
    const qint64 start = Ticks();
    MouseEvents::Press(list, 190, c.y);
    EXPECT_EQ(list.input.iMouseOffsetY, c.heldAt) << c.y;
    if (c.grabs) {
      EXPECT_EQ(list.ScrollPosition(), 0.5) << c.y;
      EXPECT_TRUE(list.refreshedAt.empty());
      // Dragging the thumb moves the list at once.
      MouseEvents::Drag(list, 190, c.y + 10);
      EXPECT_DOUBLE_EQ(list.ScrollPosition(), 0.7) << c.y;
      EXPECT_EQ(list.refreshedAt.size(), 1u);
      EXPECT_EQ(Ticks(), start);
    } else {
      // The thumb's middle comes to the pointer in seven ticks, one repaint each.
      EXPECT_EQ(list.ScrollPosition(), c.jumpTo) << c.y;
      EXPECT_EQ(Ticks() - start, 7);
      ASSERT_EQ(list.refreshedAt.size(), 8u);
      for (int step = 0; step < 7; ++step) {
        EXPECT_NEAR(list.refreshedAt[step], 0.5 + (c.jumpTo - 0.5) * step / 7, 1e-9) << step;
      }
    }
    MouseEvents::Release(list, 190, c.y);
    EXPECT_EQ(list.ListIndex(), -1);  // the scroll bar selects nothing
  }
}

TEST_F(LargeListInputTest, AReleaseWithinAPixelOfThePressIsAClickAndTwoPixelsAwayIsNot) {
  BrowserPreferences::TouchMode = true;  // a tap opens the row, and only the release selects
  struct Case {
    int dx, dy;
    bool click;
  };
  for (const Case c : {Case{1, 1, true}, Case{-1, -1, true}, Case{0, 0, true}, Case{2, 0, false}, Case{0, -2, false},
                       Case{2, 2, false}}) {
    list.SetListIndex(-1, false, false);
    list.log.clear();
    MouseEvents::Press(list, 50, 30);
    MouseEvents::Release(list, 50 + c.dx, 30 + c.dy);
    EXPECT_EQ(list.ListIndex(), c.click ? 1 : -1) << c.dx << "," << c.dy;
    EXPECT_EQ(Count("Action"), c.click ? 1 : 0) << c.dx << "," << c.dy;
  }
}

TEST_F(LargeListInputTest, TwoClicksRaiseActionOnceAndAThirdStartsANewPair) {
  const qint64 interval = CarbonDeclares::GetDoubleClickTime();
  ASSERT_GT(interval, 1);
  struct Step {
    qint64 wait;
    int actions;
  };
  // A click within the interval after the last completes a pair; the one after a pair, or one a
  // whole interval after the last, starts anew.
  const Step steps[] = {{0, 0}, {1, 1}, {1, 1}, {1, 2}, {interval, 2}, {1, 3}, {interval, 3}, {interval, 3}};
  for (const Step& s : steps) {
    WaitTicks(s.wait);  // exactly that many ticks
    MouseEvents::Click(list, 50, list.RowY(2));
    EXPECT_EQ(Count("Action"), s.actions) << "after waiting " << s.wait;
  }
  EXPECT_EQ(Count("SelectionChanged"), 1);
}

// A pair is two clicks on one row: when the rows moved under the pointer between the clicks (a
// level filled or changed), the second lands on another row and only selects it.
TEST_F(LargeListInputTest, ASecondClickOnAnotherRowOnlySelectsIt) {
  MouseEvents::Click(list, 50, list.RowY(2));
  WaitTicks(1);
  MouseEvents::Click(list, 50, list.RowY(3));
  EXPECT_EQ(Count("Action"), 0);
  EXPECT_EQ(list.ListIndex(), 3);
  WaitTicks(1);
  MouseEvents::Click(list, 50, list.RowY(3));  // with the one before, a pair on row 3
  EXPECT_EQ(Count("Action"), 1);
}

// The interval is the user's, from the window system's times of the clicks, not how long the
// program took between handling them (a level's transition holds the input back for a while).
TEST_F(LargeListInputTest, APairIsTimedByWhenTheClicksWereMade) {
  const quint64 intervalMs = quint64(CarbonDeclares::GetDoubleClickTime() * 1000 / 60);
  struct Case {
    const char* name;
    quint64 apartMs;      // between the clicks as made
    qint64 handledTicks;  // between the clicks as handled
    int actions;
  };
  const Case cases[] = {
      {"quick clicks handled late", 100, CarbonDeclares::GetDoubleClickTime() * 2, 1},
      {"slow clicks handled together", intervalMs + 50, 1, 0},
      {"quick clicks handled at once", 100, 1, 1},
  };
  quint64 ms = 50000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.log.clear();
    list.SetListIndex(-1, false, false);
    WaitTicks(CarbonDeclares::GetDoubleClickTime() + 1);
    ms += 10000;
    MouseEvents::StampedClick(list, 50, list.RowY(2), ms);
    WaitTicks(c.handledTicks);
    MouseEvents::StampedClick(list, 50, list.RowY(2), ms + c.apartMs);
    EXPECT_EQ(Count("Action"), c.actions);
  }
}

TEST_F(LargeListInputTest, ThePlayButtonFlashesOnlyARowThatWasAlreadySelected) {
  list.show();  // a flash shows only on screen
  list.playFrom = 150;
  list.playTo = 165;
  list.rows.ButtonPlay[2] = true;
  for (const bool selectedBefore : {true, false}) {
    list.SetListIndex(selectedBefore ? 2 : -1, false, false);
    list.log.clear();
    MouseEvents::Hover(list, 160, list.RowY(2));
    ASSERT_TRUE(list.input.bMouseInButtonPlay);
    const qint64 start = Ticks();
    MouseEvents::Click(list, 160, list.RowY(2));
    EXPECT_EQ(Ticks() - start, selectedBefore ? 20 : 0) << selectedBefore;  // off 10 ticks, on 10 ticks
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.log.last(), QStringLiteral("ButtonAction 2 play"));
    EXPECT_EQ(Count("Action"), 0);
    EXPECT_EQ(Count("SelectionChanged"), selectedBefore ? 0 : 1);  // the flash raises nothing
  }
}

TEST_F(LargeListInputTest, TheAddButtonOpensTheMenuOutsideKioskModeAndActsInKioskMode) {
  list.rows.Kind[2] = QStringLiteral("sng");
  list.rows.ButtonAdd[2] = QStringLiteral("add");
  list.secondFrom = 170;
  list.secondTo = 184;
  MouseEvents::Hover(list, 175, list.RowY(2));
  MouseEvents::Click(list, 175, list.RowY(2));
  EXPECT_EQ(list.menus.size(), 1u);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(list.log, QStringList{"SelectionChanged"});  // the press ended the gesture: no release

  ShellState::KioskMode = true;
  list.SetListIndex(-1, false, false);
  list.log.clear();
  MouseEvents::Click(list, 175, list.RowY(2));
  EXPECT_EQ(list.menus.size(), 1u);
  EXPECT_EQ(list.log, (QStringList{"SelectionChanged", "ButtonAction 2 add"}));
}

TEST_F(LargeListInputTest, TheCheckBoxBandRaisesItsActionAndKeepsTheSelection) {
  BrowserPreferences::DisplayCheckboxes = true;
  list.rows.RowChecked[1] = false;
  list.rows.RowChecked[3] = true;
  list.rows.Indent[3] = 3;  // the box moves right by a row height per three levels
  struct Case {
    int row, x;
    bool box;
  };
  const Case cases[] = {{1, 25, true}, {1, 21, true},  {1, 20, false}, {1, 30, false},
                        {3, 45, true}, {3, 25, false}, {2, 25, false}};  // row 2 has no box
  for (const Case& c : cases) {
    list.SetListIndex(5, false, false);
    list.log.clear();
    MouseEvents::Click(list, c.x, list.RowY(c.row));
    if (c.box) {
      EXPECT_EQ(list.log, QStringList{QStringLiteral("ButtonAction %1  checkbox").arg(c.row)}) << c.row << " " << c.x;
      EXPECT_EQ(list.ListIndex(), 5);
    } else {
      EXPECT_EQ(list.ListIndex(), c.row) << c.row << " " << c.x;
    }
  }
}

TEST_F(LargeListInputTest, APointerHeldBeyondAnEdgeWalksTheSelectionOneRowPerTenTicks) {
  struct Case {
    int pressRow, holdY, firstRow, direction;
  };
  // Below the view of rows 0..4, and (scrolled to the end) above the view of rows 5..9.
  for (const Case c : {Case{3, 150, 5, 1}, Case{6, -50, 4, -1}}) {
    ScrollTo(c.direction > 0 ? 0 : 1);
    list.SetListIndex(-1, false, false);
    MouseEvents::Press(list, 50, list.RowY(c.pressRow));
    ASSERT_EQ(list.ListIndex(), c.pressRow);
    MouseEvents::Drag(list, 50, c.holdY);
    EXPECT_EQ(list.ListIndex(), c.firstRow);
    int expected = c.firstRow;
    for (int tick = 1; tick <= 60; ++tick) {
      WaitTicks(1);
      list.LayOut();  // the paint after the scroll that the selection caused
      MouseEvents::Drag(list, 50, c.holdY);
      if (tick % 11 == 0) expected = std::clamp(expected + c.direction, 0, list.ListUbound());
      ASSERT_EQ(list.ListIndex(), expected) << "tick " << tick;
    }
    MouseEvents::Release(list, 50, c.holdY);
    EXPECT_EQ(Count("Action"), 0);  // a drag is no click
  }
}

TEST_F(LargeListInputTest, GridPressRightOfAShortLineSelectsNothingButADragThereTakesItsLastTile) {
  list.DeleteAllRows();
  for (int i = 0; i < 5; ++i) list.AddRow(QStringLiteral("tile %1").arg(i));
  list.LayOutGrid(3, 60, 50);
  list.SetListIndex(1, false, false);
  MouseEvents::Press(list, 150, 75);
  EXPECT_EQ(list.ListIndex(), -1);
  MouseEvents::Drag(list, 151, 75);
  EXPECT_EQ(list.ListIndex(), 4);
  MouseEvents::Release(list, 151, 75);
  MouseEvents::Click(list, 100, 20);
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(LargeListInputTest, TheWheelClampsToTheEndsTakesEveryTurnAndRepaintsOnce) {
  struct Case {
    double from;
    int angle, pixels;
    double to;
    size_t repaints;
  };
  const Case cases[] = {
      {0.0, -120, 0, 0.49, 1},  // a notch: 49 pixels of a range of 100
      {0.9, -120, 0, 1.0, 1},  {1.0, -120, 0, 1.0, 0},
      {0.3, 240, 0, 0.0, 1},   {0.5, 0, -30, 0.8, 1},  // a touchpad's 30 pixels
      {0.0, 120, 0, 0.0, 0},
  };
  for (const Case& c : cases) {
    ScrollTo(c.from);
    list.refreshedAt.clear();
    list.rowRepaints = 0;
    EXPECT_TRUE(MouseEvents::Wheel(list, 50, 50, c.angle, c.pixels));
    EXPECT_NEAR(list.ScrollPosition(), c.to, 1e-9) << c.from << " " << c.angle;
    EXPECT_EQ(list.refreshedAt.size(), c.repaints) << c.from << " " << c.angle;
    EXPECT_EQ(list.rowRepaints, 0);  // the hover's row repaints are folded into the one repaint
  }
  EXPECT_NE(list.input.iMouseInRow, -1);  // the hover followed

  // Rows that fit leave nothing to scroll; the turn is still taken.
  list.DeleteAllRows();
  list.AddRows(3);
  EXPECT_TRUE(MouseEvents::Wheel(list, 50, 50, -120));
  EXPECT_EQ(list.ScrollPosition(), 0.0);
}

TEST_F(LargeListInputTest, CommandClickDeselectsTheSelectedRowAndSuperClickOpensTheMenu) {
  PointerKeys::SetHeldModifiersForTest(Qt::ControlModifier);
  list.SetListIndex(2, false, false);
  MouseEvents::Click(list, 50, list.RowY(2));
  EXPECT_EQ(list.ListIndex(), -1);
  MouseEvents::Click(list, 50, list.RowY(3));  // on another row: a plain click
  EXPECT_EQ(list.ListIndex(), 3);
  PointerKeys::SetHeldModifiersForTest(Qt::NoModifier);

  list.rows.Kind[4] = QStringLiteral("alb");
  list.rows.Kind[1] = QStringLiteral("pls");
  list.rows.Tag[1] = QStringLiteral("P1");
  MouseEvents::Press(list, 50, list.RowY(4), Qt::LeftButton, Qt::MetaModifier);
  EXPECT_EQ(list.ListIndex(), 4);  // the menu's row is selected
  MouseEvents::Press(list, 50, list.RowY(1), Qt::RightButton);
  EXPECT_EQ(list.ListIndex(), 1);
  ASSERT_EQ(list.menus.size(), 2u);
  EXPECT_EQ(list.menus[0], QStringList{"Open|open"});
  EXPECT_EQ(list.menus[1], (QStringList{"Open|open", "-", "Show in iTunes|itunes"}));
  // Over the scroll bar a contextual click works the scroll bar.
  MouseEvents::Press(list, 190, 90, Qt::RightButton);
  EXPECT_EQ(list.menus.size(), 2u);
}

TEST_F(LargeListInputTest, LeavingForgetsTheHoveredRowAndFocusRepaints) {
  MouseEvents::Hover(list, 50, list.RowY(2));
  EXPECT_EQ(list.input.iMouseInRow, 2);
  list.rowRepaints = 0;
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&list, &leave);
  EXPECT_EQ(list.input.iMouseInRow, -1);
  EXPECT_EQ(list.rowRepaints, 1);

  list.refreshedAt.clear();
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QApplication::sendEvent(&list, &in);
  EXPECT_TRUE(list.input.hasFocus);
  list.SurpressDrawEvents = true;
  QApplication::sendEvent(&list, &out);
  EXPECT_FALSE(list.input.hasFocus);
  EXPECT_EQ(list.refreshedAt.size(), 1u);
}

}  // namespace
