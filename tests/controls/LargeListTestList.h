#pragma once
#include <QStringList>
#include <vector>

#include "FakeListDelegate.h"
#include "controls/LargeList.h"

// A list that records what it repaints and paints, and lets a test say where rows are and how far
// selecting a row scrolls, standing in for the painters and the input handling.
class LargeListTestList : public LargeList {
 public:
  LargeListTestList() {
    // The owner's answers as the browser gives them: a fresh key for every row's icon, and only songs
    // and streams open no list of their own.
    fake.newIconKey = [] {
      static qint64 last = 0;
      return QByteArray::number(++last);
    };
    fake.isKindDirectory = [](const QString& kind) {
      return kind.compare(QLatin1String("sng"), Qt::CaseInsensitive) != 0 &&
             kind.compare(QLatin1String("url"), Qt::CaseInsensitive) != 0;
    };
    fake.playerRunning = [] { return false; };
    SetDelegate(&fake);
    connect(this, &LargeList::SelectionChanged, [this] { log << QStringLiteral("SelectionChanged"); });
    connect(this, &LargeList::DeletedAllRows, [this] { log << QStringLiteral("DeletedAllRows"); });
  }

  using LargeList::ClickRow;
  using LargeList::DrawItem;
  using LargeList::PaintHandler;

  FakeListDelegate fake;
  // What happened, in order: "draw N" per DrawItem, "refresh" per whole repaint, event names.
  QStringList log;
  std::vector<int> drawnRows;
  std::vector<QRect> refreshedRects;
  std::vector<QRect> drawCalls;  // Draw's rectangles; (-1, -1, -1, -1) stands for the whole control
  int animationFrames = 0;
  double scrollOnSelect = -1;  // when >= 0, selecting a row scrolls there
  int rowAtPoint = -1;

  void DrawItem(int row) override {
    log << QStringLiteral("draw %1").arg(row);
    drawnRows.push_back(row);
    LargeList::DrawItem(row);
  }
  void Refresh() override { log << QStringLiteral("refresh"); }
  void RefreshRect(const QRect& area) override { refreshedRects.push_back(area); }
  void ScrollToRow(int, bool) override {
    if (scrollOnSelect >= 0) SetScrollPosition(scrollOnSelect);
  }
  int RowAtXY(int, int, bool) override { return rowAtPoint; }
  void Draw(Graphics& g, int x, int y, int width, int height) override {
    drawCalls.emplace_back(x, y, width, height);
    LargeList::Draw(g, x, y, width, height);
  }
  void DrawAnimationFrame(Graphics&) override { ++animationFrames; }

  void AddRows(int count) {
    for (int i = 0; i < count; ++i) AddRow(QStringLiteral("row %1").arg(i));
  }
  void ClearRecords() {
    log.clear();
    drawnRows.clear();
    refreshedRects.clear();
    drawCalls.clear();
  }
};
