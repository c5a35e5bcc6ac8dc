// The list's marquee slots and their timers, under the hand-moved clock: the test plays the painter,
// handing a row's title through Draw_ScrollTitle and then starting the row's timer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "LargeListTestList.h"
#include "controls/LargeListTextScrollTimer.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

using LargeListTextScroll::Rotate;

const QString kTitle = QStringLiteral("0123456789");

void ReleaseDeletedObjects() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class LargeListMarquee : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(1000);
    list = new LargeListTestList;
    list->setParent(&window);
    window.resize(400, 300);
    list->setGeometry(0, 0, 300, 200);
    list->OpenControl();
    list->AddRows(6);
    window.show();
  }
  void TearDown() override { Clock::UseManualClock(false); }

  // What the painter draws for a row whose title was cut, in that slot.
  QString Paint(int slot, int row, const QString& title = kTitle) {
    QString text = title;
    list->Draw_ScrollTitle(text, 0, slot);
    list->CreateTextScrollerTimer(slot, row, true, false);
    return text;
  }
  LargeListTextScrollTimer* Timer(int slot) { return list->tmrTextScroller[size_t(slot)]; }
  // One timer period for the slot; true when it asked for its row (and only that row) to be repainted.
  bool Step(int slot) {
    Clock::AdvanceMilliseconds(LargeListTextScroll::kPeriodMs);
    LargeListTextScrollTimer* timer = Timer(slot);
    timer->HandleAction();
    const std::vector<int> queued = list->RedrawQueue().Rows();
    list->FlushDrawItemQueue();
    EXPECT_LE(queued.size(), 1u);
    if (!queued.empty()) {
      EXPECT_EQ(queued[0], timer->ItemIndex);
    }
    return !queued.empty();
  }

  QWidget window;
  LargeListTestList* list = nullptr;
};

TEST_F(LargeListMarquee, ATenCharacterTitlePausesTurnsThreeTimesAndStops) {
  EXPECT_EQ(Paint(0, 2), kTitle);
  LargeListTextScrollTimer* timer = Timer(0);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(timer->Period(), 200);
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    for (int quiet = 0; quiet < 9; ++quiet) {  // 120 ticks: nine periods rest, the tenth moves
      EXPECT_FALSE(Step(0));
      EXPECT_EQ(Paint(0, 2), kTitle);
    }
    for (int offset = 1; offset <= 15; ++offset) {
      EXPECT_TRUE(Step(0));
      EXPECT_EQ(Paint(0, 2), Rotate(kTitle, offset).text) << offset;
    }
    EXPECT_EQ(Rotate(kTitle, 6).text, "56789     012345");
    EXPECT_TRUE(Step(0));  // offset 16 has passed the end: drawn unmoved, and a new pause begins
    EXPECT_EQ(Paint(0, 2), kTitle + "     ");
    EXPECT_EQ(timer->TitleLoopCount, turn);
    EXPECT_EQ(timer->TextScrollOffset, 0);
    EXPECT_EQ(timer->TextScrollPauseStep, Ticks());
  }
  EXPECT_FALSE(Step(0));  // three turns: it stops where it is, with nothing to repaint
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
  EXPECT_EQ(Timer(0), timer);  // and stays in its slot

  // The same row drawn again is not started again.
  for (int i = 0; i < 20; ++i) {
    Clock::AdvanceMilliseconds(200);
    EXPECT_EQ(Paint(0, 2), kTitle);
  }
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
  EXPECT_EQ(timer->TitleLoopCount, 3);
}

TEST_F(LargeListMarquee, ANewSelectionGetsAFreshTimerAndAnotherRowRestartsTheSlot) {
  Paint(0, 2);
  QPointer<LargeListTextScrollTimer> first = Timer(0);
  first->TitleLoopCount = 3;  // as after its turns
  first->SetMode(Timer::ModeOff);

  list->SetListIndex(3, false, false);
  EXPECT_EQ(Timer(0), nullptr);
  EXPECT_EQ(first->parent, nullptr);
  ReleaseDeletedObjects();
  EXPECT_TRUE(first.isNull());

  Paint(0, 3);
  LargeListTextScrollTimer* fresh = Timer(0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(fresh->ItemIndex, 3);
  EXPECT_EQ(fresh->TitleLoopCount, 0);
  EXPECT_EQ(fresh->TextScrollPauseStep, Ticks());
  EXPECT_FALSE(Step(0));  // a pause first

  // The stopped timer of a slot starts over when its slot is drawn for another row.
  fresh->TitleLoopCount = 3;
  fresh->SetMode(Timer::ModeOff);
  Paint(0, 4);
  EXPECT_EQ(Timer(0), fresh);
  EXPECT_EQ(fresh->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(fresh->TitleLoopCount, 0);
  EXPECT_EQ(fresh->ItemIndex, 4);
}

TEST_F(LargeListMarquee, OffsetsHoldWhileTheListAnimatesButThePauseRunsOut) {
  Paint(0, 1);
  list->bAnimationActive = true;
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(Step(0));
  EXPECT_EQ(Timer(0)->TextScrollOffset, 0);
  list->bAnimationActive = false;
  EXPECT_TRUE(Step(0));
  EXPECT_EQ(Timer(0)->TextScrollOffset, 1);
}

TEST_F(LargeListMarquee, ResizingResetsTheLinesWithoutRestartingAStoppedTimer) {
  Paint(0, 1);
  LargeListTextScrollTimer* timer = Timer(0);
  for (int i = 0; i < 14; ++i) {
    Step(0);
    Paint(0, 1);
  }
  ASSERT_EQ(timer->TextScrollOffset, 5);
  list->resize(250, 200);
  Paint(0, 1);
  EXPECT_EQ(timer->TextScrollOffset, 0);
  EXPECT_EQ(timer->TextScrollPauseStep, Ticks());
  EXPECT_EQ(timer->ParentWidth, 250);
  EXPECT_EQ(timer->Mode(), Timer::ModeMultiple);

  timer->SetMode(Timer::ModeOff);
  list->resize(220, 200);
  Paint(0, 1);
  EXPECT_EQ(timer->ParentWidth, 220);
  EXPECT_EQ(timer->Mode(), Timer::ModeOff);
}

TEST_F(LargeListMarquee, ATimerWhoseListIsNoLongerShownClearsItsOwnSlot) {
  struct Case {
    const char* name;
    std::function<void(QWidget&, LargeList&)> hide;
  } cases[] = {
      {"list hidden", [](QWidget&, LargeList& l) { l.hide(); }},
      {"window hidden", [](QWidget& w, LargeList&) { w.hide(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.show();
    list->show();
    Paint(0, 1);
    Paint(2, 4);
    QPointer<LargeListTextScrollTimer> timer = Timer(0);
    LargeListTextScrollTimer* other = Timer(2);
    c.hide(window, *list);
    Clock::AdvanceMilliseconds(200);
    timer->HandleAction();
    EXPECT_EQ(Timer(0), nullptr);
    EXPECT_EQ(Timer(2), other);  // each timer clears only its own slot, at its own step
    EXPECT_EQ(timer->Mode(), Timer::ModeOff);
    EXPECT_EQ(timer->parent, nullptr);
    ReleaseDeletedObjects();
    EXPECT_TRUE(timer.isNull());
    list->ClearTextScrollerTimerAll();
  }
}

// A marquee whose moves no paint shows wakes the program five times a second for nothing, and
// never finishes its turns (a turn completes only as a paint draws it): a row that is highlighted
// and then selected is drawn in the selected row's slot, and the highlighted slot's timer kept
// moving for as long as the program ran. It gives up its slot instead; the painter starts a fresh
// one when it draws a row in that slot again.
TEST_F(LargeListMarquee, ATimerWhoseMovesNoPaintShowsGivesUpItsSlot) {
  constexpr int kUnseen = LargeListTextScroll::kMostUnseenMoves;
  struct Case {
    const char* name;
    int paintedSlot;  // the slot the painter draws row 2 in, -1 for none (the row is not drawn)
    int paintEvery;   // moves between two paints
    bool drawingHeld;
    bool givesUp;
  } cases[] = {
      {"its row drawn in its slot", 1, 1, false, false},
      {"a paint after every few moves (a busy event loop)", 1, kUnseen, false, false},
      {"its row drawn in the selected row's slot", 0, 1, false, true},
      {"its row not drawn (scrolled out of sight, the window not on screen)", -1, 1, false, true},
      {"the window holding the list's drawing through its transition", -1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->ClearTextScrollerTimerAll();
    ReleaseDeletedObjects();
    Paint(1, 2);
    QPointer<LargeListTextScrollTimer> timer = Timer(1);
    timer->TextScrollPauseStep = Ticks() - LargeListTextScroll::kPauseTicks;  // each step moves
    list->SurpressDrawEvents = c.drawingHeld;
    for (int move = 1; move <= 3 * kUnseen && Timer(1); ++move) {
      Clock::AdvanceMilliseconds(LargeListTextScroll::kPeriodMs);
      Timer(1)->HandleAction();
      if (c.paintedSlot >= 0 && move % c.paintEvery == 0) Paint(c.paintedSlot, 2);
    }
    list->SurpressDrawEvents = false;
    EXPECT_EQ(Timer(1) == nullptr, c.givesUp);
    EXPECT_EQ(timer->Mode(), c.givesUp ? Timer::ModeOff : Timer::ModeMultiple);
    ReleaseDeletedObjects();
    EXPECT_EQ(timer.isNull(), c.givesUp);
    if (c.paintedSlot == 0) {
      EXPECT_EQ(Timer(0)->Mode(), Timer::ModeMultiple);  // the selected row's own marquee runs on
    }
  }
}

TEST_F(LargeListMarquee, ClearingASlotStopsAndReleasesOnlyItsTimer) {
  list->ClearTextScrollerTimer(1);  // empty: nothing
  for (int slot = 0; slot < 3; ++slot) Paint(slot, slot);
  QPointer<LargeListTextScrollTimer> cleared = Timer(0);
  LargeListTextScrollTimer* one = Timer(1);
  LargeListTextScrollTimer* two = Timer(2);
  list->ClearTextScrollerTimer(0);
  list->ClearTextScrollerTimer(0);
  EXPECT_EQ(Timer(0), nullptr);
  EXPECT_EQ(cleared->Mode(), Timer::ModeOff);
  EXPECT_EQ(cleared->parent, nullptr);
  EXPECT_EQ(Timer(1), one);
  EXPECT_EQ(Timer(2), two);
  EXPECT_EQ(one->Mode(), Timer::ModeMultiple);
  ReleaseDeletedObjects();
  EXPECT_TRUE(cleared.isNull());
}

TEST_F(LargeListMarquee, SlotNumbersOutsideTheThreeAreIgnored) {
  for (const int slot : {-1, 3, 99}) {
    list->CreateTextScrollerTimer(slot, 1, true, true);
    list->ClearTextScrollerTimer(slot);
    QString text = kTitle;
    list->Draw_ScrollTitle(text, 0, slot);
    list->Draw_ScrollSubTitle(text, 0, slot);
    EXPECT_EQ(text, kTitle);
  }
  EXPECT_TRUE(std::all_of(list->tmrTextScroller.begin(), list->tmrTextScroller.end(),
                          [](const auto& timer) { return timer.isNull(); }));
  EXPECT_TRUE(list->findChildren<LargeListTextScrollTimer*>().isEmpty());
}

TEST_F(LargeListMarquee, EachLineDrawsWithItsOwnOffset) {
  list->CreateTextScrollerTimer(1, 0, false, true);  // only the second line is cut
  Clock::AdvanceTicks(LargeListTextScroll::kPauseTicks);
  Timer(1)->HandleAction();
  Timer(1)->HandleAction();
  QString title = kTitle, second = QStringLiteral("abcdef");
  list->Draw_ScrollTitle(title, 0, 1);
  list->Draw_ScrollSubTitle(second, 0, 1);
  EXPECT_EQ(title, kTitle);
  EXPECT_EQ(second, "bcdef     ab");
  list->Draw_ScrollSubTitle(second = "abcdef", 0, 2);  // an empty slot
  EXPECT_EQ(second, "abcdef");
}

TEST_F(LargeListMarquee, TheRunningTimerRepaintsItsRowFromTheEventLoop) {
  Paint(0, 2);
  Timer(0)->TextScrollPauseStep = Ticks() - LargeListTextScroll::kPauseTicks;  // the pause is over
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return std::find(list->drawnRows.begin(), list->drawnRows.end(), 2) != list->drawnRows.end(); }, 5000));
  EXPECT_GE(Timer(0)->TextScrollOffset, 1);
}

TEST_F(LargeListMarquee, TimersGoWithTheirList) {
  Paint(0, 2);
  QPointer<LargeListTextScrollTimer> timer = Timer(0);
  delete list;
  list = nullptr;
  EXPECT_TRUE(timer.isNull());
}

}  // namespace
