// The list control's repaint requests and its paint entry.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <stdexcept>
#include <vector>

#include "LargeListTestList.h"
#include "platform/Graphics.h"
#include "support/TestEnvironment.h"

namespace {

// Checks how the list gathers repaint requests and how a paint is carried out. RequestDrawItem
// queues a row and starts tmrUpdateItems, whose action flushes the queue; RequestRedraw starts
// tmrCallRedraw, whose action refreshes the whole list. Tests either call RefreshTimerAction or
// FlushDrawItemQueue directly, for an exact moment, or let the event loop fire the real timer. The
// paint tests go through PaintHandler or a widget render. LargeListTestList records what happened
// in drawnRows, drawCalls and log. The list must be opened before rows are added and requests
// made, and this fixture starts each test with 20 rows.
class LargeListRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    list.OpenControl();
    list.AddRows(20);
  }
  LargeListTestList list;
};

TEST_F(LargeListRedraw, OneFlushDrawsTheQueuedRowsNewestFirst) {
  struct Case {
    std::vector<int> requests;
    std::vector<int> drawn;
  } cases[] = {
      {{4, 9, 12}, {12, 9, 4}},
      {{4, 9, 4}, {4, 9, 4}},    // a row asked for twice is drawn twice
      {{3, 25, -4, 7}, {7, 3}},  // rows the list no longer has are left out (and logged)
  };
  for (const Case& c : cases) {
    // The same list serves all the cases, so what the case before drew has to be cleared first.
    list.ClearRecords();
    for (const int row : c.requests) list.RequestDrawItem(row);
    EXPECT_TRUE(list.tmrUpdateItems.isActive());
    // Runs the timer's action at once instead of waiting for it. The last case asks for 3, 25, -4
    // and 7 of rows 0 to 19, and only 7 and 3 are drawn.
    list.RefreshTimerAction(&list.tmrUpdateItems);
    EXPECT_EQ(list.drawnRows, c.drawn);
    EXPECT_TRUE(list.RedrawQueue().Empty());
    EXPECT_FALSE(list.tmrUpdateItems.isActive());
  }
}

// A Qt message handler is a plain function pointer and cannot carry a capture, so the lines reach
// the test through this pointer.
QStringList* loggedLines = nullptr;
// Uses the pointer unchecked: it must be set before the handler is installed and cleared only
// after the old one is back.
void CaptureLine(QtMsgType, const QMessageLogContext&, const QString& message) { loggedLines->append(message); }

// Repaints the row loader queued for rows of the level before are dropped when the rows change: a
// flush after the list holds fewer rows draws what is still there and logs nothing. A row number
// out of range queued after the change is a fault, and still says so.
TEST_F(LargeListRedraw, RowsQueuedBeforeTheRowsChangeAreDroppedWithThem) {
  // Rows 4, 12 and 19 are queued before each change. Cutting the list at 10 keeps the request for
  // 4 and drops the other two silently, while replacing all rows drops even 4, although the new
  // level has a row 4.
  struct Case {
    const char* what;
    std::function<void(LargeListTestList&)> change;
    std::vector<int> afterwards;  // queued after the change
    std::vector<int> drawn;
    int errors;
  } cases[] = {
      {"another level of fewer rows", [](LargeListTestList& l) { l.DeleteAllRows(), l.AddRows(9); }, {}, {}, 0},
      {"another level, then its own rows",
       [](LargeListTestList& l) { l.DeleteAllRows(), l.AddRows(9); },
       {2, 8},
       {8, 2},
       0},
      {"the rows from 10 on removed", [](LargeListTestList& l) { l.RemoveRowsFrom(10); }, {}, {4}, 0},
      {"a row out of range after the change", [](LargeListTestList& l) { l.RemoveRowsFrom(10); }, {12}, {4}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes the rows, so the 20 rows are built anew for the next one.
    list.DeleteAllRows();
    list.AddRows(20);
    list.ClearRecords();
    for (const int row : {4, 12, 19}) list.RequestDrawItem(row);
    c.change(list);
    for (const int row : c.afterwards) list.RequestDrawItem(row);
    QStringList lines;
    loggedLines = &lines;
    // Installed only around the flush, so lines logged while rows are changed or queued are not
    // counted.
    const QtMessageHandler before = qInstallMessageHandler(CaptureLine);
    list.FlushDrawItemQueue();
    qInstallMessageHandler(before);
    loggedLines = nullptr;
    EXPECT_EQ(list.drawnRows, c.drawn);
    // Only the flush's own error lines count; on failure all captured lines are printed.
    EXPECT_EQ(lines.filter(QStringLiteral("<Error> LargeList.FlushDrawItemQueue")).size(), c.errors)
        << lines.join('\n').toStdString();
  }
}

TEST_F(LargeListRedraw, TheQueueIsFlushedOnTheMainThreadShortlyAfterTheFirstRequest) {
  list.RequestDrawItem(4);
  list.RequestDrawItem(9);
  list.RequestDrawItem(12);
  // The real timer fires here, from the event loop. ASSERT ends the test when the two seconds run
  // out, as the checks below would then mean little.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return list.drawnRows.size() == 3; }, 2000));
  EXPECT_EQ(list.drawnRows, (std::vector<int>{12, 9, 4}));
  EXPECT_FALSE(list.tmrUpdateItems.isActive());
}

TEST_F(LargeListRedraw, RequestsWaitWhileATransitionRuns) {
  list.RequestDrawItem(5);
  list.RequestRedraw();
  // Set after both requests, so the timers are already running when the transition starts.
  list.bAnimationActive = true;
  for (QTimer* timer : {&list.tmrUpdateItems, &list.tmrCallRedraw}) {
    // While a transition runs, the action draws nothing, keeps the request and starts its timer
    // again. Were it not armed again, the held rows would wait for some later request.
    list.RefreshTimerAction(timer);
    EXPECT_TRUE(timer->isActive());  // armed again for the next look
  }
  list.RequestDrawItem(6);  // the held queue keeps growing
  EXPECT_TRUE(list.drawnRows.empty());
  EXPECT_TRUE(list.log.isEmpty());

  list.bAnimationActive = false;
  list.RefreshTimerAction(&list.tmrUpdateItems);
  list.RefreshTimerAction(&list.tmrCallRedraw);
  // Row 6, queued during the transition, joined 5 in the same queue, so one flush draws both,
  // newest first.
  EXPECT_EQ(list.drawnRows, (std::vector<int>{6, 5}));
  EXPECT_EQ(list.log.count(QStringLiteral("refresh")), 1);
}

TEST_F(LargeListRedraw, ABurstOfRedrawRequestsEndsInOneRedraw) {
  list.RequestRedraw();
  list.RequestRedraw();
  // Waits for the first refresh; the exact list and the idle timer then show that the second
  // request added none.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !list.log.isEmpty(); }, 2000));
  EXPECT_EQ(list.log, QStringList{"refresh"});
  EXPECT_FALSE(list.tmrCallRedraw.isActive());  // nothing further is pending
}

TEST_F(LargeListRedraw, AWholeRedrawIsDroppedWhileRequestsAreIgnored) {
  list.IgnoreRedrawRequest = true;
  list.RequestRedraw();
  // The flag is cleared only once the timer is idle, so nothing still pending can find it cleared
  // and redraw. Unlike a transition, which holds the request, this flag discards it.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !list.tmrCallRedraw.isActive(); }, 2000));
  list.IgnoreRedrawRequest = false;
  EXPECT_TRUE(list.log.isEmpty());
  EXPECT_FALSE(list.tmrCallRedraw.isActive());  // not tried again
}

// A row queued while the flush runs gets a flush of its own rather than waiting for a request.
TEST_F(LargeListRedraw, AFlushThatLeavesRowsQueuedArmsAnother) {
  class Requeuing : public LargeListTestList {
   public:
    // The base records the row first. Only row 2 asks for another, so drawing 8 queues nothing and
    // the chain ends.
    void DrawItem(int row) override {
      LargeListTestList::DrawItem(row);
      if (row == 2) RequestDrawItem(8);
    }
  } l;
  l.OpenControl();
  l.AddRows(10);
  l.RequestDrawItem(2);
  l.FlushDrawItemQueue();
  // The flush does not go on to rows added while it runs: 8 is still queued when it returns, and
  // the timer is armed for it.
  EXPECT_EQ(l.RedrawQueue().Rows(), std::vector<int>{8});
  EXPECT_TRUE(l.tmrUpdateItems.isActive());
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return l.drawnRows.size() == 2; }, 2000));
  EXPECT_EQ(l.drawnRows, (std::vector<int>{2, 8}));
}

// An empty result means the whole control is to be drawn, not that nothing is. Both an empty
// region and one covering all of 100 x 80 give it, even when the region was put together from two
// halves.
TEST(LargeListPaint, PaintAreasAreTheRegionsRectanglesUnlessItCoversTheControl) {
  const QSize size(100, 80);
  struct Case {
    const char* what;
    QRegion region;
    std::vector<QRect> areas;
  } cases[] = {
      {"nothing given", QRegion(), {}},
      {"the whole control", QRegion(0, 0, 100, 80), {}},
      {"more than the control", QRegion(-5, -5, 200, 200), {}},
      {"the control in two pieces", QRegion(0, 0, 100, 40) + QRegion(0, 40, 100, 40), {}},
      {"one row", QRegion(1, 20, 90, 20), {QRect(1, 20, 90, 20)}},
      {"two rows", QRegion(1, 0, 90, 20) + QRegion(1, 60, 90, 20), {QRect(1, 0, 90, 20), QRect(1, 60, 90, 20)}},
  };
  for (const Case& c : cases) EXPECT_EQ(LargeList::PaintAreas(c.region, size), c.areas) << c.what;
}

class LargeListPaintTest : public LargeListRedraw {
 protected:
  // Calls the handler directly, without a paint event, on an image of the list's own size. The
  // image is declared before the painter, so the painter is destroyed first, as Qt requires of a
  // paint device.
  void Paint(const QRegion& region) {
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(&painter, 100, 80);
    list.PaintHandler(g, region);
  }
  void SetUp() override {
    LargeListRedraw::SetUp();
    list.resize(100, 80);
  }
};

TEST_F(LargeListPaintTest, ThePaintDrawsTheWholeControlOnceOrEachArea) {
  Paint(QRegion(0, 0, 100, 80));
  // Four times -1 is how Draw is told to paint the whole control; partial paints get one call with
  // each area's real rectangle.
  EXPECT_EQ(list.drawCalls, std::vector<QRect>{QRect(-1, -1, -1, -1)});
  list.ClearRecords();
  Paint(QRegion(1, 0, 90, 20) + QRegion(1, 60, 90, 20));
  EXPECT_EQ(list.drawCalls, (std::vector<QRect>{QRect(1, 0, 90, 20), QRect(1, 60, 90, 20)}));
}

TEST_F(LargeListPaintTest, SuppressedPaintsNothingAndATransitionPaintsItsFrame) {
  // 7 is only a marker: if it is still there afterwards, the paint returned before setting the
  // scale.
  list.retinaMultiple = 7;
  list.SurpressDrawEvents = true;
  Paint(QRegion(0, 0, 100, 80));
  EXPECT_TRUE(list.drawCalls.empty());
  EXPECT_EQ(list.retinaMultiple, 7);  // not even looked at

  list.SurpressDrawEvents = false;
  list.bAnimationActive = true;
  Paint(QRegion(0, 0, 100, 80));
  EXPECT_TRUE(list.drawCalls.empty());
  EXPECT_EQ(list.animationFrames, 1);
  // The marker is gone: a transition frame skips Draw but still has the scale set.
  EXPECT_EQ(list.retinaMultiple, 1);
}

TEST_F(LargeListPaintTest, APaintEndsWithNoSingleRowRepaintRunning) {
  // Pretends that a single-row repaint was left running; after the paint IsDrawing must be false
  // whatever the counter held.
  list.iDoingDraw = 99;
  Paint(QRegion(0, 0, 100, 80));
  EXPECT_FALSE(list.IsDrawing());
}

// A failing painter ends that paint only: the window keeps running and the next paint happens.
TEST(LargeListPaint, AFailingPainterEndsOnlyThatPaint) {
  class Failing : public LargeList {
   public:
    int paints = 0;
    void Draw(Graphics&, int, int, int, int) override {
      // Counted before the throw, so a failed paint still counts.
      ++paints;
      throw std::runtime_error("painter failed");
    }
  } list;
  list.OpenControl();
  list.resize(40, 30);
  QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
  // render paints through the widget's own paint event, so the exception must be caught before it
  // reaches Qt. The second call shows that the failure left nothing behind that blocks later
  // paints.
  list.render(&image);
  list.render(&image);
  EXPECT_EQ(list.paints, 2);
}

}  // namespace
