#pragma once
#include <QAction>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "FakeListDelegate.h"
#include "controls/LargeList.h"

// A list control with its real input handling, whose geometry a test lays out as the list painter
// leaves it after a paint: rows of one height from the top, scrolled by the scroll position, the
// scroll bar at the right edge. It records repaints, events and menus, and lets a test say where
// each row's buttons are and what to choose from a menu.
class LargeListInputList : public LargeList {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;
  static constexpr int kRowHeight = 20;
  static constexpr int kScrollbarX = 185;

  LargeListInputList() {
    resize(kWidth, kHeight);
    SetAcceptTabs(true);  // as the window's design makes it: Tab goes to the owner
    SetDelegate(&fake);
    OpenControl();
    connect(this, &LargeList::SelectionChanged, [this] { log << QStringLiteral("SelectionChanged"); });
    connect(this, &LargeList::Action, [this] { log << QStringLiteral("Action"); });
    connect(this, &LargeList::ButtonAction,
            [this](int row, const QString& type) { log << QStringLiteral("ButtonAction %1 %2").arg(row).arg(type); });
    connect(this, &LargeList::SelectionExitTop, [this] { log << QStringLiteral("SelectionExitTop"); });
    connect(this, &LargeList::SelectionExitBottom, [this] { log << QStringLiteral("SelectionExitBottom"); });
    KeyDown = [this](const QString& key) {
      log << QStringLiteral("KeyDown %1").arg(key.at(0).unicode());
      return true;
    };
  }

  using LargeList::RowAtXY;

  FakeListDelegate fake;
  // What happened, in order.
  QStringList log;
  // The scroll position at each whole repaint, and the number of single-row repaints.
  std::vector<double> refreshedAt;
  int rowRepaints = 0;
  // The play button and the second button of every row: x from..to (inclusive), on the row's height.
  int playFrom = -1, playTo = -1, secondFrom = -1, secondTo = -1;
  // The menus popped up, as "caption|tag" lines ("-" for a separator, "caption>" for a submenu),
  // and which item to choose: a tag, a submenu's playlist id, or nothing to dismiss.
  std::vector<QStringList> menus;
  std::function<QAction*(QMenu&)> choose;

  void AddRows(int count) {
    for (int i = 0; i < count; ++i) AddRow(QStringLiteral("row %1").arg(i));
    LayOut();
  }

  // The geometry a paint leaves behind at the present scroll position.
  void LayOut() {
    LargeListMetrics& m = metrics;
    m.itemHeight = kRowHeight;
    m.iScrollbarX = kScrollbarX;
    const int content = ListCount() * kRowHeight;
    m.iScrollMax = std::max(0, content + FooterSpace - height());
    const double shown = std::clamp(ScrollPosition(), 0.0, 1.0);
    m.iScrollOffset = static_cast<int>(shown * m.iScrollMax);
    m.iScrollBarHeight = content > 0 ? std::max(10, height() * height() / std::max(content, height())) : 0;
    m.iScrollMaxY = height() - m.iScrollBarHeight;
    m.iScrollPositionY = static_cast<int>(shown * m.iScrollMaxY);
    for (int row = 0; row < ListCount(); ++row) rows.RowBottom[row] = (row + 1) * kRowHeight;
  }

  // A grid of `columns` tiles a line, each tile w x h.
  void LayOutGrid(int columns, int w, int h) {
    SetGridView(true);
    metrics.itemHeight = h;
    metrics.itemWidth = w;
    metrics.iScrollbarX = kScrollbarX;
    metrics.iScrollMax = 0;
    metrics.iScrollOffset = 0;
    for (int row = 0; row < ListCount(); ++row) {
      rows.RowMaxX[row] = (row % columns + 1) * w;
      rows.RowBottom[row] = (row / columns + 1) * h;
      rows.ColumnRow[row] = 1000 * (row / columns + 1) + row % columns + 1;
    }
  }

  // The middle of a row as laid out.
  int RowY(int row) const { return RowMaxY(row) - kRowHeight / 2; }

 protected:
  void Refresh() override { refreshedAt.push_back(ScrollPosition()); }
  void RefreshRect(const QRect&) override { ++rowRepaints; }
  // A paint leaves the geometry of the moment, as the list painter does.
  void Draw(Graphics&, int, int, int, int) override {
    if (!GridView()) LayOut();
    iDoingDraw = 0;
  }
  RowButton RowButtonAt(int, int x, int) override {
    if (playFrom <= x && x <= playTo) return RowButton::Play;
    if (secondFrom <= x && x <= secondTo) return RowButton::Second;
    return RowButton::None;
  }
  QAction* ExecMenu(QMenu& menu, const QPoint&) override {
    menus.push_back(Describe(menu));
    return choose ? choose(menu) : nullptr;
  }

 private:
  static QStringList Describe(const QMenu& menu) {
    QStringList items;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) {
        items << QStringLiteral("-");
      } else if (action->menu()) {
        items << action->text() + QStringLiteral(">");
      } else {
        items << action->text() + QStringLiteral("|") + action->data().toString();
      }
    }
    return items;
  }
};
