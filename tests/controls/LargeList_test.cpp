// The list control's rows, selection and single-row repaints.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "LargeListTestList.h"
#include "core/BrowserPreferences.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

class LargeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BrowserPreferences::ListScale = 150;
    list.OpenControl();
  }
  LargeListTestList list;
};

TEST(LargeListOpening, TheOpeningSetsTheStartingValuesThenRaisesOpen) {
  BrowserPreferences::ListScale = 80;
  LargeListTestList list;
  EXPECT_EQ(list.Progress, 0);  // everything is zero until the opening
  EXPECT_EQ(list.Scale, 0.0);
  int opened = 0;
  double scaleWhenOpened = 0;
  QObject::connect(&list, &LargeList::Open, [&] {
    ++opened;
    scaleWhenOpened = list.ScaleMultiplier;
  });
  list.OpenControl();
  EXPECT_EQ(opened, 1);
  EXPECT_DOUBLE_EQ(scaleWhenOpened, 0.8);
  EXPECT_DOUBLE_EQ(list.ScaleMultiplierForDisplay(), 0.8);
  EXPECT_EQ(list.ListUbound(), -1);
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Progress, -2);
  EXPECT_EQ(list.Scale, 1.0);
  EXPECT_EQ(list.retinaMultiple, 1);
  EXPECT_EQ(list.IconSize(), 0);
  EXPECT_FALSE(list.GridView());
  EXPECT_FALSE(list.isAnimating());
  EXPECT_FALSE(list.IsDrawing());
}

TEST_F(LargeListTest, ANewRowGetsItsDefaultsAndAFreshIconKey) {
  list.AddRow(QStringLiteral("First"));
  EXPECT_EQ(list.ListUbound(), 0);
  EXPECT_EQ(list.LastIndex, 0);
  const LargeListRows& r = list.rows;
  EXPECT_EQ(r.Title[0], "First");
  EXPECT_TRUE(r.Tag[0].isEmpty());
  EXPECT_TRUE(r.Tag2[0].isEmpty());
  EXPECT_FALSE(r.Kind.At(0).isValid());
  EXPECT_FALSE(r.Loaded[0]);
  EXPECT_EQ(r.pIcon[0], nullptr);
  EXPECT_EQ(r.pIconCache[0], nullptr);
  EXPECT_FALSE(r.IconID[0].isEmpty());
  EXPECT_TRUE(r.SubTitle[0].isEmpty());
  EXPECT_TRUE(r.Note[0].isEmpty());
  EXPECT_EQ(r.Indent[0], 0);
  EXPECT_FALSE(r.HasDivider[0]);
  EXPECT_FALSE(r.ButtonPlay[0]);
  EXPECT_TRUE(r.ButtonAdd.At(0).isEmpty());
  EXPECT_TRUE(r.Directory[0]);
  EXPECT_FALSE(r.Highlighted[0]);
  EXPECT_FALSE(r.Unplayed[0]);
  EXPECT_FALSE(r.RowChecked[0].has_value());
  EXPECT_TRUE(r.RowVisible[0]);
  EXPECT_FALSE(r.RowOnScreen[0]);
  EXPECT_EQ(r.RowBottom[0], -1);
  EXPECT_EQ(r.RowMaxX[0], -1);
  EXPECT_EQ(r.ColumnRow[0], 0);
  // Adding raises nothing and repaints nothing: the owner repaints once the level is filled.
  EXPECT_TRUE(list.log.isEmpty());
  EXPECT_TRUE(list.refreshedRects.empty());

  list.AddRow(QStringLiteral("Second"));
  EXPECT_EQ(list.LastIndex, 1);
  EXPECT_NE(r.IconID[1], r.IconID[0]);
}

TEST_F(LargeListTest, TheFullFormKeepsItsArgumentsAndKindDecidesDirectory) {
  const PicturePtr icon = Picture::Create(4, 4);
  list.AddRow(QStringLiteral("Song"), 42, QStringLiteral("sng"), true, icon);
  EXPECT_EQ(list.rows.Tag[0], "42");
  EXPECT_EQ(list.rows.Kind.At(0).toString(), "sng");
  EXPECT_TRUE(list.rows.Loaded[0]);
  EXPECT_EQ(list.Icon(0), icon);

  struct Case {
    QVariant kind;
    bool directory;
  } cases[] = {
      {QStringLiteral("sng"), false},
      {QStringLiteral("url"), false},
      {QStringLiteral("pls"), true},
      {QStringLiteral("art"), true},
      {QString(), true},
      {QVariant(), true},
      {7, true},
  };
  for (const Case& c : cases) {
    list.AddRow(QStringLiteral("x"), QVariant(), c.kind, false, nullptr);
    EXPECT_EQ(list.rows.Directory[list.LastIndex], c.directory) << c.kind.toString().toStdString();
  }
}

TEST_F(LargeListTest, ListIndexIsLimitedToTheRows) {
  struct Case {
    int rows, value, selected;
  } cases[] = {{3, 99, 2}, {3, -7, -1}, {3, 1, 1}, {3, 2, 2}, {3, -1, -1}, {0, 5, -1}, {0, 0, -1}};
  for (const Case& c : cases) {
    LargeListTestList l;
    l.OpenControl();
    l.AddRows(c.rows);
    l.SetListIndex(c.value, true, true);
    EXPECT_EQ(l.ListIndex(), c.selected) << c.rows << " rows, value " << c.value;
  }
}

// What a selection asks to repaint and when it tells the owner: the event follows the repaint
// request; the same row again repaints without an event; a selection that scrolled repaints all.
TEST_F(LargeListTest, SelectionRepaintsAndEvents) {
  struct Case {
    const char* what;
    int from, to;
    bool redraw, raiseEvent;
    double scrollTo;  // -1: selecting does not scroll
    QStringList log;
  } cases[] = {
      {"another row", 0, 1, true, true, -1, {"draw 0", "draw 1", "SelectionChanged"}},
      {"the same row", 1, 1, true, true, -1, {"draw 1", "draw 1"}},
      {"without redraw", 0, 2, false, true, -1, {"SelectionChanged"}},
      {"without event", 0, 2, true, false, -1, {"draw 0", "draw 2"}},
      {"none", 1, -1, true, true, -1, {"draw 1", "draw -1", "SelectionChanged"}},
      {"scrolling", 0, 2, true, true, 0.5, {"refresh", "SelectionChanged"}},
      {"scrolling without redraw", 0, 2, false, false, 0.5, {}},
  };
  for (const Case& c : cases) {
    LargeListTestList l;
    l.OpenControl();
    l.AddRows(3);
    l.SetListIndex(c.from, false, false);
    l.ClearRecords();
    l.scrollOnSelect = c.scrollTo;
    l.SetListIndex(c.to, c.redraw, c.raiseEvent);
    EXPECT_EQ(l.log, c.log) << c.what;
    EXPECT_EQ(l.ListIndex(), c.to) << c.what;
    if (c.scrollTo >= 0) {
      EXPECT_EQ(l.ScrollPosition(), c.scrollTo) << c.what;  // scrolled whatever redraw said
    }
  }
}

TEST_F(LargeListTest, AChangeOfSelectionCountsAsScrollingForHalfASecond) {
  Clock::UseManualClock(true);
  list.AddRows(3);
  Clock::AdvanceTicks(100);
  EXPECT_FALSE(list.IsScrolling());
  list.SetListIndex(1, false, false);
  // Whole ticks, not the exact edge: the manual clock keeps microseconds, so a tick count can
  // round either way (the edge itself is LargeListSelection's test).
  Clock::AdvanceTicks(28);
  EXPECT_TRUE(list.IsScrolling());
  Clock::AdvanceTicks(3);
  EXPECT_FALSE(list.IsScrolling());
  list.SetListIndex(1, false, false);  // the same row is no change
  EXPECT_FALSE(list.IsScrolling());
  Clock::UseManualClock(false);
}

TEST_F(LargeListTest, ClickingSelectsTheRowAtThePointOrNone) {
  list.AddRows(3);
  list.rowAtPoint = 2;
  list.ClickRow(0, 30, false);
  EXPECT_EQ(list.ListIndex(), 2);
  list.ClearRecords();
  list.rowAtPoint = -1;
  list.ClickRow(40, 500, false);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.log.count(QStringLiteral("SelectionChanged")), 1);
}

TEST_F(LargeListTest, AHiddenSelectedRowIsNotDisplayedAsSelected) {
  list.AddRows(2);
  list.SetListIndex(1, false, false);
  EXPECT_EQ(list.ListIndexAsDisplayed(), 1);
  list.rows.RowVisible[1] = false;
  EXPECT_EQ(list.ListIndexAsDisplayed(), -1);
  EXPECT_EQ(list.ListIndex(), 1);
}

// A row's repaint covers its place at the last paint, scrolled as that paint was; rows that are not
// there, and any repaint while the owner holds painting off, ask for nothing.
TEST_F(LargeListTest, DrawItemRepaintsTheRowsPlace) {
  list.AddRows(3);
  list.metrics.itemHeight = 20;
  list.metrics.itemWidth = 50;
  list.metrics.iScrollbarX = 180;
  list.rows.RowBottom[1] = 60;
  list.rows.RowMaxX[1] = 149;
  struct Case {
    const char* what;
    int row;
    bool grid, ignore, suppress;
    std::vector<QRect> rects;
    int scrollOffset = 0;
  } cases[] = {
      {"list", 1, false, false, false, {QRect(1, 40, 179, 20)}},
      {"list scrolled", 1, false, false, false, {QRect(1, 15, 179, 20)}, 25},
      {"grid", 1, true, false, false, {QRect(100, 41, 48, 18)}},
      {"grid scrolled", 1, true, false, false, {QRect(100, 16, 48, 18)}, 25},
      {"no row", -1, false, false, false, {}},
      {"past the last row", 3, false, false, false, {}},
      {"requests ignored", 1, false, true, false, {}},
      {"painting suppressed", 1, false, false, true, {}},
  };
  for (const Case& c : cases) {
    list.metrics.iScrollOffset = c.scrollOffset;
    list.SetGridView(c.grid);
    list.IgnoreRedrawRequest = c.ignore;
    list.SurpressDrawEvents = c.suppress;
    list.refreshedRects.clear();
    list.DrawItem(c.row);
    EXPECT_EQ(list.refreshedRects, c.rects) << c.what;
    EXPECT_FALSE(list.IsDrawing()) << c.what;
  }
}

TEST_F(LargeListTest, DeleteAllRowsResetsTheViewUnlessPrevented) {
  list.AddRows(3);
  list.SetListIndex(2, false, false);
  list.SetScrollPosition(0.7);
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  list.EmptyMessageSub = QStringLiteral("12 KB");
  list.Progress = 40;
  list.SetGridView(true);
  list.AlternatingRows = true;
  list.RequestDrawItem(1);
  const quint64 generation = list.RowsGeneration();

  list.PreventDeleteAllRows = true;
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(list.Progress, 40);
  EXPECT_EQ(list.RowsGeneration(), generation);
  EXPECT_TRUE(list.log.isEmpty());

  list.PreventDeleteAllRows = false;
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.LastIndex, -1);
  EXPECT_EQ(list.ScrollPosition(), 0.0);
  EXPECT_EQ(list.Scale, 0.5);
  EXPECT_EQ(list.Progress, -2);
  EXPECT_TRUE(list.EmptyMessage().isEmpty());
  EXPECT_TRUE(list.EmptyMessageSub.isEmpty());
  EXPECT_TRUE(list.GridView());
  EXPECT_TRUE(list.AlternatingRows);
  EXPECT_TRUE(list.RedrawQueue().Empty());  // its rows were the rows before
  EXPECT_NE(list.RowsGeneration(), generation);
  EXPECT_EQ(list.log, QStringList{"DeletedAllRows"});

  list.DeleteAllRows();  // an empty list is still reset and still reported
  EXPECT_EQ(list.log, (QStringList{"DeletedAllRows", "DeletedAllRows"}));
}

// A list that came in two parts: the rest is taken over behind the rows shown first, which keep
// what was filled in meanwhile; or, when the rest does not fit them, the list goes back to the
// rows it began with, as after an emptying for the rows removed.
TEST_F(LargeListTest, RowsAdoptedBehindTheShownOnesKeepThemAndRemovedRowsAreGone) {
  list.AddRows(3);
  list.rows.SubTitle[1] = QStringLiteral("filled in meanwhile");
  list.rows.Loaded[1] = true;
  list.SetListIndex(2, false, false);
  const QByteArray key = list.rows.IconID[1];
  LargeListRows whole;
  whole.Resize(6);
  for (int i = 0; i < 6; ++i) whole.Title[size_t(i)] = QStringLiteral("whole %1").arg(i);
  list.AdoptRowsBehind(std::move(whole));
  ASSERT_EQ(list.ListCount(), 6);
  EXPECT_EQ(list.LastIndex, 5);
  EXPECT_EQ(list.rows.Title[1], "row 1");
  EXPECT_EQ(list.rows.SubTitle[1], "filled in meanwhile");
  EXPECT_TRUE(list.rows.Loaded[1]);
  EXPECT_EQ(list.rows.IconID[1], key);
  EXPECT_EQ(list.rows.Title[3], "whole 3");
  EXPECT_EQ(list.rows.Title[5], "whole 5");
  for (size_t column :
       {list.rows.Tag.size(), list.rows.Loaded.size(), list.rows.RowBottom.size(), list.rows.ColumnRow.size()}) {
    EXPECT_EQ(column, 6u);
  }
  EXPECT_EQ(list.ListIndex(), 2);

  const quint64 generation = list.RowsGeneration();
  list.RemoveRowsFrom(2);
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.LastIndex, 1);
  EXPECT_EQ(list.ListIndex(), -1);  // the selected row went
  EXPECT_EQ(list.rows.SubTitle[1], "filled in meanwhile");
  EXPECT_NE(list.RowsGeneration(), generation);
  list.RemoveRowsFrom(5);  // past the end: nothing
  EXPECT_EQ(list.ListCount(), 2);
}

TEST_F(LargeListTest, LoadingARowMarksItLoadedOnlyIfItIsStillThere) {
  list.AddRows(3);
  list.DoLoadRow(1);  // nobody completes rows: still loaded
  EXPECT_TRUE(list.rows.Loaded[1]);

  std::vector<int> asked;
  QObject::connect(&list, &LargeList::LoadRow, [&](int row) { asked.push_back(row); });
  list.DoLoadRow(3);  // outside the rows: ignored, and the list is not indexed past its end
  list.DoLoadRow(-1);
  EXPECT_TRUE(asked.empty());

  // An owner that empties and refills the list while completing a row: the number now names a
  // row of the new list, which was not loaded.
  QObject::connect(&list, &LargeList::LoadRow, [&](int) {
    list.DeleteAllRows();
    list.AddRows(3);
  });
  list.DoLoadRow(2);
  EXPECT_EQ(asked, std::vector<int>{2});
  EXPECT_FALSE(list.rows.Loaded[2]);
}

TEST_F(LargeListTest, SettingAnIconDropsItsScaledCopyAndCachesItUnderTheLevel) {
  QHash<QByteArray, PicturePtr> cache;
  list.fake.addIcon = [&](const QByteArray& key, const PicturePtr& p) { cache.insert(key, p); };
  list.fake.pathKey = [] { return QByteArrayLiteral("/lib/pls7"); };
  list.AddRows(2);
  list.rows.pIconCache[1] = Picture::Create(2, 2);
  const PicturePtr icon = Picture::Create(8, 8);
  list.SetIcon(1, icon);
  EXPECT_EQ(list.Icon(1), icon);
  EXPECT_EQ(list.rows.pIconCache[1], nullptr);
  const QByteArray key = list.rows.IconID[1] + "/lib/pls7";
  ASSERT_TRUE(cache.contains(key));
  EXPECT_EQ(cache[key], icon);

  list.SetIcon(1, nullptr);  // no picture is stored as such
  EXPECT_EQ(list.Icon(1), nullptr);
  ASSERT_TRUE(cache.contains(key));
  EXPECT_EQ(cache[key], nullptr);

  list.SetIcon(5, icon);  // outside the rows: ignored
  EXPECT_EQ(list.Icon(5), nullptr);
  EXPECT_EQ(cache.size(), 1);
}

TEST_F(LargeListTest, TheEmptyMessageDecidesTheLaunchButtonAtEverySet) {
  bool running = false;
  list.fake.playerRunning = [&] { return running; };
  list.SetEmptyMessage(QStringLiteral("Empty"));
  EXPECT_TRUE(list.ShowLaunchButton);
  running = true;
  list.SetEmptyMessage(QStringLiteral("Empty"));  // the same text decides again
  EXPECT_FALSE(list.ShowLaunchButton);
  EXPECT_EQ(list.EmptyMessage(), "Empty");
  EXPECT_EQ(list.property("EmptyMessage").toString(), "Empty");  // the design's property reaches it too
}

TEST(LargeListMeasures, TheBaseTextSizeGrowsWithTheWindow) {
  QWidget window;
  window.resize(1280, 800);
  auto* list = new LargeList(&window);
  list->resize(100, 50);
  QImage image(300, 100, QImage::Format_ARGB32);
  QPainter painter(&image);
  Graphics g(&painter, 300, 100);
  EXPECT_EQ(list->GetTextScaled(&g), 31);  // the window counts, not the surface
  window.resize(1024, 768);
  EXPECT_EQ(list->GetTextScaled(nullptr), 26);

  LargeList alone;
  EXPECT_EQ(alone.GetTextScaled(nullptr), 0);
  EXPECT_EQ(alone.GetTextScaled(&g), 6);
}

}  // namespace
