// While SurpressDrawEvents is set (a transition plays over the window) the list's paints draw
// nothing; ending the suppression makes up for a paint it swallowed, and only then.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/LargeList.h"

namespace {

// Counts the whole repaints the list asks for.
class RefreshCountingList : public LargeList {
 public:
  void Refresh() override {
    ++refreshes;
    LargeList::Refresh();
  }
  int refreshes = 0;
};

TEST(LargeListDrawSuppression, APaintSwallowedWhileSuppressedIsMadeUpWhenItEnds) {
  RefreshCountingList list;
  list.resize(200, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  int draws = 0;
  QObject::connect(&list, &LargeList::DidDraw, &list, [&draws] { ++draws; });

  // No paint came meanwhile: nothing is owed.
  list.SurpressDrawEvents = true;
  int before = list.refreshes;
  list.EndDrawSuppression();
  EXPECT_FALSE(list.SurpressDrawEvents);
  EXPECT_EQ(list.refreshes, before);

  // The rows change and their paint comes while suppressed: it draws nothing, and the repaint is
  // asked for once the suppression ends (and only once).
  list.SurpressDrawEvents = true;
  list.AddRow(QStringLiteral("Library"), QVariant(), QVariant(), true, nullptr);
  const int drawsBefore = draws;
  list.repaint();
  EXPECT_EQ(draws, drawsBefore);
  before = list.refreshes;
  list.EndDrawSuppression();
  EXPECT_EQ(list.refreshes, before + 1);
  list.repaint();
  EXPECT_EQ(draws, drawsBefore + 1);
  list.SurpressDrawEvents = true;
  list.EndDrawSuppression();
  EXPECT_EQ(list.refreshes, before + 1);
}

// The row loader fills rows in while a transition covers the window (the home list's pictures at
// start) and asks for each row's repaint: those repaints are made up when the suppression ends,
// not dropped, or the rows show no pictures until the pointer passes over them.
TEST(LargeListDrawSuppression, RowRepaintsAskedForWhileSuppressedAreMadeUpWhenItEnds) {
  RefreshCountingList list;
  list.resize(200, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  for (const char* title : {"Library", "Artists", "Albums"}) {
    list.AddRow(QString::fromLatin1(title), QVariant(), QVariant(), true, nullptr);
  }
  list.repaint();  // the rows' places are known

  list.SurpressDrawEvents = true;
  for (int row = 0; row < 3; ++row) list.RequestDrawItem(row);
  list.FlushDrawItemQueue();
  const int before = list.refreshes;
  list.EndDrawSuppression();
  EXPECT_EQ(list.refreshes, before + 1);

  // Asked for once suppression is over, a row is repainted by itself, and nothing is owed after.
  list.RequestDrawItem(1);
  list.FlushDrawItemQueue();
  list.SurpressDrawEvents = true;
  list.EndDrawSuppression();
  EXPECT_EQ(list.refreshes, before + 1);
}

}  // namespace
