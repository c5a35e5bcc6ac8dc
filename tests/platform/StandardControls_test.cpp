// The framework's standard controls as the windows' designs use them: texts as designed, events
// for the program's own changes, answers asked of the owner, list column widths.
#include <gtest/gtest.h>

#include <map>

#include <QSignalSpy>
#include <QTest>

#include "platform/CheckBox.h"
#include "platform/DesignText.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/Listbox.h"
#include "platform/PagePanel.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"

namespace {

TEST(DesignText, AmpersandsShowAsDesigned) {
  struct Case {
    const char* design;
    const char* shown;
    const char* button;  // Qt's caption, whose single ampersand marks a mnemonic
  } cases[] = {
      {"TV && Movies", "TV & Movies", "TV && Movies"},
      {"A & B", "A & B", "A && B"},
      {"&&&", "&&", "&&&&"},
      {"plain", "plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesignText::Shown(c.design), c.shown) << c.design;
    EXPECT_EQ(DesignText::ForButton(c.design), c.button) << c.design;
  }
  QFont base;
  base.setPointSizeF(13);
  EXPECT_DOUBLE_EQ(DesignText::Font(base, 11, true, false).pointSizeF(), 11.0);
  EXPECT_DOUBLE_EQ(DesignText::Font(base, 0, false, true).pointSizeF(), 13.0);
  EXPECT_TRUE(DesignText::Font(base, 0, false, true).underline());
}

TEST(Listbox, ColumnWidths) {
  struct Case {
    const char* widths;
    int columns;
    int total;
    QList<int> pixels;
  } cases[] = {
      {"70,*", 2, 200, {70, 130}},
      {"", 2, 200, {100, 100}},
      {"50%,*,*", 3, 200, {100, 50, 50}},
      // More fixed width than room: what is left to share is none.
      {"150,100,*", 3, 200, {150, 100, 0}},
      {"x,40", 2, 100, {60, 40}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listbox::ColumnPixels(c.widths, c.columns, c.total), c.pixels) << c.widths;
}

// An owner drawing a cell's text gets the part of the cell right of its check box, with the text's
// start and baseline in it; a hidden column takes no share of the width.
TEST(Listbox, TheOwnerDrawsBesideTheCheckBoxOnTheTextsBaseline) {
  Listbox list;
  list.resize(150, 100);
  list.SetColumnWidths(QStringLiteral("*"));
  list.SetDefaultRowHeight(18);
  list.SetColumnCount(2);
  list.SetColumnHidden(1, true);
  EXPECT_EQ(list.columnWidth(0), list.viewport()->width());
  struct Seen {
    int width, height, x, y;
  };
  std::map<int, Seen> seen;
  list.CellTextPaint = [&seen](Graphics& g, int row, int column, int x, int y) {
    if (column == 0) seen[row] = {g.Width(), g.Height(), x, y};
    return true;
  };
  list.setRowCount(2);
  auto* ticked = new QTableWidgetItem(QStringLiteral("Ticked"));
  ticked->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  ticked->setCheckState(Qt::Checked);
  list.setItem(0, 0, ticked);
  list.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Plain")));
  list.grab();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].width, list.columnWidth(0));
  EXPECT_LT(seen[0].width, seen[1].width - 10);  // the check box keeps its room
  for (const auto& [row, cell] : seen) {
    EXPECT_EQ(cell.height, 18) << row;
    EXPECT_GE(cell.x, 0) << row;
    EXPECT_LT(cell.x, 10) << row;
    // A baseline: below the middle of the row and inside it.
    EXPECT_GT(cell.y, cell.height / 2) << row;
    EXPECT_LT(cell.y, cell.height) << row;
  }
}

TEST(StandardControls, ProgramChangesRaiseTheirEvents) {
  CheckBox box;
  QSignalSpy action(&box, &CheckBox::Action);
  box.SetValue(true);
  box.SetValue(true);  // no change, no event
  box.SetValue(false);
  EXPECT_EQ(action.count(), 2);

  PopupMenu menu;
  menu.SetInitialValue({"One", "-", "Two"});
  EXPECT_EQ(menu.count(), 3);
  EXPECT_TRUE(menu.IsSeparator(1));
  EXPECT_FALSE(menu.IsSeparator(2));
  EXPECT_EQ(menu.InitialValue(), QStringList({"One", "-", "Two"}));
  menu.SetListIndex(-1);
  QSignalSpy change(&menu, &PopupMenu::Change);
  menu.SetListIndex(2);
  EXPECT_EQ(change.count(), 1);
  EXPECT_EQ(menu.currentText(), "Two");

  PagePanel panel;
  panel.SetPanelCount(8);
  QSignalSpy page(&panel, &PagePanel::Change);
  panel.SetValue(7);
  EXPECT_EQ(page.count(), 1);
  panel.SetPanelCount(3);
  EXPECT_EQ(panel.PanelCount(), 3);
  EXPECT_EQ(panel.Value(), 2);
}

TEST(StandardControls, LabelPressTakenByItsOwnerEndsWithMouseUp) {
  Label label;
  label.SetText(QStringLiteral("Line one\rLine && two"));
  EXPECT_EQ(label.text(), "Line one\nLine & two");
  EXPECT_EQ(label.Text(), "Line one\rLine && two");
  label.resize(100, 20);
  QSignalSpy up(&label, &Label::MouseUp);
  bool take = false;
  QList<QPoint> presses;
  label.MouseDown = [&](int x, int y) {
    presses << QPoint(x, y);
    return take;
  };
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_EQ(up.count(), 0);
  take = true;
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(7, 8));
  EXPECT_EQ(up.count(), 1);
  EXPECT_EQ(presses, QList<QPoint>({QPoint(5, 6), QPoint(7, 8)}));
}

TEST(StandardControls, ButtonsShowOneAmpersand) {
  PushButton button;
  button.SetCaption(QStringLiteral("Save && Close"));
  EXPECT_EQ(button.Caption(), "Save && Close");
  EXPECT_EQ(button.text(), "Save && Close");  // Qt shows "&&" as one "&"
  EXPECT_FALSE(button.autoDefault());
  QSignalSpy action(&button, &PushButton::Action);
  button.click();
  EXPECT_EQ(action.count(), 1);
}

}  // namespace
