// The grid view painted into images, the keyboard moves over its tiles, and the slide and fade
// between two looks of the list under the manual clock.
#include <gtest/gtest.h>

#include <functional>

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

#include "LargeListInputList.h"
#include "LargeListPaintedList.h"
#include "MouseEvents.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "platform/Clock.h"

namespace {

using L = LargeListPaintedList;

class LargeListGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(1000);
    uiScale_ = Preferences::UIScale;
    Preferences::UIScale = 100;
    list.SetGridView(true);
    ConnectExits();
  }
  void TearDown() override {
    Preferences::UIScale = uiScale_;
    Clock::UseManualClock(false);
  }
  void ConnectExits() {
    QObject::connect(&list, &LargeList::SelectionChanged, [this] { list.log << QStringLiteral("SelectionChanged"); });
    QObject::connect(&list, &LargeList::SelectionExitTop, [this] { list.log << QStringLiteral("ExitTop"); });
    QObject::connect(&list, &LargeList::SelectionExitBottom, [this] { list.log << QStringLiteral("ExitBottom"); });
  }
  // A grid paint at the control's own text scale: 800 x 200 gives a text unit of 15.
  std::unique_ptr<ScreenSurface> PaintGrid(int w = 800, int h = 200, int multiple = 1) {
    auto s = std::make_unique<ScreenSurface>(w, h, multiple);
    list.ScaleMultiplier = 1;
    list.retinaMultiple = multiple;
    list.Draw(s->g, -1, -1, -1, -1);
    s->painter.end();
    return s;
  }

  L list;
  double uiScale_ = 0;
};

TEST_F(LargeListGridTest, TilesFillLinesOfEightAndHiddenRowsTakeNoPlace) {
  list.AddRows(12);
  list.rows.RowVisible[2] = false;
  list.rows.HasDivider[5] = true;
  PaintGrid();
  EXPECT_EQ(list.metrics.itemWidth, 98);
  EXPECT_EQ(list.IconWH, 45);
  const std::vector<int> codes{1001, 1002, -1, 1003, 1004, 1005, 2001, 2002, 2003, 2004, 2005, 2006};
  EXPECT_EQ(list.rows.ColumnRow, codes);
  EXPECT_EQ(list.rows.RowMaxX[2], -1);
  EXPECT_EQ(list.RowMaxY(2), -1);
  EXPECT_FALSE(list.rows.RowOnScreen[2]);
  EXPECT_EQ(list.rows.RowMaxX[6], 98);
  EXPECT_EQ(list.RowMaxY(6), 2 * list.metrics.itemHeight);
  EXPECT_EQ(list.didDraw, 1);
}

TEST_F(LargeListGridTest, ANarrowControlHasOneColumnAndOneWithoutRoomNone) {
  list.AddRows(3);
  PaintGrid(60, 600);
  EXPECT_EQ(list.rows.ColumnRow, (std::vector<int>{1001, 2001, 3001}));
  const auto s = PaintGrid(12, 600);  // no room for a tile: background and border only
  EXPECT_EQ(list.rows.ColumnRow, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(list.rows.RowOnScreen, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(At(*s, 5, 300), L::kBack);
}

TEST_F(LargeListGridTest, ArtworkIsFittedIntoItsSquareAndTheHoveredTileKeepsItsButtons) {
  list.AddRow(QStringLiteral("wide"), QVariant(), QVariant(), true, Solid(600, 300, 0xFF0000));
  list.rows.ButtonPlay[0] = true;
  list.rows.ButtonAdd[0] = QStringLiteral("add");
  auto s = PaintGrid();
  // 45 x 22 points centred in the 98-point tile, in a 53 x 30 box.
  const QRect art(49 - 22, 16, 45, 22);
  EXPECT_EQ(At(*s, art.left(), art.top()), 0xFF0000u);
  EXPECT_EQ(At(*s, art.right(), art.bottom()), 0xFF0000u);
  EXPECT_NE(At(*s, art.left() - 1, art.top()), 0xFF0000u);
  EXPECT_NE(At(*s, art.right(), art.bottom() + 1), 0xFF0000u);
  EXPECT_EQ(list.metrics.ButtonPlayX, -1);  // no tile under the pointer

  list.pButtonPlay = Solid(40, 40, 0x00FF00);
  list.pButtonAdd = Solid(40, 40, 0x0000FF);
  list.input.iMouseInRow = 0;
  s = PaintGrid();
  // Both buttons: play left and add right of the line at 60 % of the artwork.
  const QRect play(int(art.x() + 45 * 0.6 - 22 - 2), int(art.y() + 11 - 11), 22, 22);
  const QRect add(int(art.x() + 45 * 0.6 + 2), int(art.y() + 11 - 7.5), 15, 15);
  EXPECT_EQ(
      QRect(list.metrics.ButtonPlayX, list.metrics.ButtonPlayY, list.metrics.ButtonPlayW, list.metrics.ButtonPlayH),
      play);
  EXPECT_EQ(QRect(list.metrics.ButtonAddX, list.metrics.ButtonAddY, list.metrics.ButtonAddW, list.metrics.ButtonAddH),
            add);
  EXPECT_EQ(list.pButtonAddRef, list.pButtonAdd);
  EXPECT_EQ(At(*s, play.left(), play.top() + 5), 0x00FF00u);
  EXPECT_EQ(At(*s, add.right(), add.bottom()), 0x0000FFu);
  // The hover test finds them from the rectangles and the pictures' shapes.
  list.HandleMouseMove(add.x() + 3, add.y() + 3);
  EXPECT_TRUE(list.input.bMouseInButtonAdd);
  list.HandleMouseMove(play.x() + 3, play.y() + 3);
  EXPECT_TRUE(list.input.bMouseInButtonPlay);
  EXPECT_FALSE(list.input.bMouseInButtonAdd);
  // Without a play picture the play button is skipped and no rectangle is kept.
  list.pButtonPlay = nullptr;
  PaintGrid();
  EXPECT_EQ(list.metrics.ButtonPlayX, -1);
}

// A click takes the buttons under its own point, not the hover flags of the last move: those may
// be another tile's, as when the pointer jumps onto a tile that was not yet painted with its buttons,
// presses with no move before it, or rests while the tiles move under it.
TEST_F(LargeListGridTest, AClickFindsTheTileButtonUnderItsOwnPoint) {
  list.AddRows(12);
  for (int row = 0; row < 12; ++row) list.rows.ButtonPlay[row] = true;
  list.pButtonPlay = Solid(40, 40, 0x00FF00);
  // Where each tile's play button is drawn while the tile is under the pointer.
  auto playOf = [this](int row) {
    list.input.iMouseInRow = row;
    PaintGrid();
    const LargeListMetrics& m = list.metrics;
    list.input.iMouseInRow = -1;
    return QRect(m.ButtonPlayX, m.ButtonPlayY, m.ButtonPlayW, m.ButtonPlayH);
  };
  const QRect play[3] = {playOf(0), playOf(1), playOf(2)};
  ASSERT_GT(play[1].left(), play[0].right());
  const QPoint titleOf1(list.rows.RowMaxX[1] - list.metrics.itemWidth / 2, list.RowMaxY(1) - 4);
  // The pointer rests on tile 0's button, painted: the flags say the play button.
  auto restOnTile0Button = [&] {
    MouseEvents::Hover(list, play[0].center().x(), play[0].center().y());
    PaintGrid();
    MouseEvents::Hover(list, play[0].center().x(), play[0].center().y());
    ASSERT_TRUE(list.input.bMouseInButtonPlay);
  };
  const struct {
    const char* what;
    std::function<void()> before;
    QPoint at;
    int row;           // the tile the click selects
    QString expected;  // the button event, or none
  } cases[] = {
      {"a jump from tile 0's button straight onto tile 1's",
       [&] {
         restOnTile0Button();
         MouseEvents::Hover(list, play[1].center().x(), play[1].center().y());
       },
       play[1].center(), 1, QStringLiteral("ButtonAction 1 play")},
      {"a press with no move before it", [&] { PaintGrid(); }, play[2].center(), 2,
       QStringLiteral("ButtonAction 2 play")},
      {"tile 1's title under a pointer left over tile 0's button", restOnTile0Button, titleOf1, 1, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list.input.iMouseInRow = -1;
    list.input.bMouseInButtonPlay = false;
    list.SetListIndex(-1, false, false);
    c.before();
    list.log.clear();
    Clock::AdvanceTicks(100);
    MouseEvents::Click(list, c.at.x(), c.at.y());
    EXPECT_EQ(list.log.filter(QStringLiteral("ButtonAction")),
              c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    EXPECT_EQ(list.ListIndex(), c.row);
  }
}

// A wheel turn under a resting pointer: the tile the pointer hovers is the one the turn brought
// under it, as the next paint places the tiles, not the one that was there before.
TEST_F(LargeListGridTest, AWheelTurnHoversTheTileItBringsUnderThePointer) {
  list.AddRows(48);
  // Tiles with buttons: their look follows the pointer, so the hover is recorded tile by tile.
  for (int row = 0; row < 48; ++row) list.rows.ButtonPlay[row] = true;
  list.pButtonPlay = Solid(40, 40, 0x00FF00);
  PaintGrid();
  ASSERT_GT(list.metrics.iScrollMax, 0);
  // Just above the foot of a tile of the second line: any step down brings the next line there.
  const QPoint pointer(list.rows.RowMaxX[9] - list.metrics.itemWidth / 2, list.RowMaxY(9) - 2);
  MouseEvents::Hover(list, pointer.x(), pointer.y());
  ASSERT_EQ(list.input.iMouseInRow, 9);
  EXPECT_TRUE(MouseEvents::Wheel(list, pointer.x(), pointer.y(), -120));
  const int hovered = list.input.iMouseInRow;
  PaintGrid();
  int under = -1;
  for (int row = 0; row < list.ListCount() && under < 0; ++row) {
    const int right = list.rows.RowMaxX[size_t(row)], bottom = list.RowMaxY(row);
    if (right - list.metrics.itemWidth < pointer.x() && pointer.x() <= right &&
        bottom - list.metrics.itemHeight <= pointer.y() && pointer.y() <= bottom) {
      under = row;
    }
  }
  EXPECT_NE(under, 9);
  EXPECT_EQ(hovered, under);
}

TEST_F(LargeListGridTest, VerticalMovesKeepTheColumnAndExitOnlyWhenNothingMoved) {
  // 7 tiles in lines of 3: a control 300 points wide has three tiles a line.
  list.AddRows(7);
  PaintGrid(300, 600);
  ASSERT_EQ(list.rows.ColumnRow, (std::vector<int>{1001, 1002, 1003, 2001, 2002, 2003, 3001}));
  struct Case {
    const char* what;
    int from;
    bool down;
    int to;
    QStringList log;
  } cases[] = {
      {"down to the shorter last line", 5, true, 6, {"SelectionChanged"}},
      {"down from the last line", 6, true, 6, {"ExitBottom"}},
      {"up from the first line", 1, false, 1, {"ExitTop"}},
      {"up keeps the column", 6, false, 3, {"SelectionChanged"}},
  };
  for (const Case& c : cases) {
    list.SetListIndex(c.from, false, false);
    list.log.clear();
    c.down ? list.SelectItemDown(false) : list.SelectItemUp(false);
    EXPECT_EQ(list.ListIndex(), c.to) << c.what;
    EXPECT_EQ(list.log.filter(QRegularExpression("Exit|Selection")), c.log) << c.what;
  }
  // A hidden selected tile: both moves take the first shown one.
  for (bool down : {true, false}) {
    list.rows.RowVisible[0] = false;
    PaintGrid(300, 600);
    list.SetListIndex(0, false, false);
    down ? list.SelectItemDown(false) : list.SelectItemUp(false);
    EXPECT_EQ(list.ListIndex(), 1) << down;
    list.rows.RowVisible[0] = true;
  }
  // Left and right walk the rows in order across lines and never exit.
  PaintGrid(300, 600);
  list.SetListIndex(2, false, false);
  list.log.clear();
  list.SelectItemRight(false);
  EXPECT_EQ(list.ListIndex(), 3);
  list.SelectItemLeft(false);
  list.SelectItemLeft(false);
  EXPECT_EQ(list.ListIndex(), 1);
  list.SetListIndex(0, false, false);
  list.SelectItemLeft(false);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_TRUE(list.log.filter(QRegularExpression("Exit")).isEmpty());
}

// A paint draws the tiles on screen and no other, however many rows the list holds: the owner is
// asked for the pictures of exactly the rows on screen (those the row loader then loads), wherever
// the list is scrolled, and a repaint of a small area inside one tile asks for that tile alone.
TEST_F(LargeListGridTest, APaintDrawsOnlyTheTilesOnScreen) {
  int keys = 0;
  list.fake.newIconKey = [&keys] { return QByteArray::number(++keys); };
  list.AddRows(20000);
  list.rows.RowVisible[5] = false;
  list.rows.HasDivider[9990] = true;
  QHash<QByteArray, int> rowOfKey;
  for (int row = 0; row < list.ListCount(); ++row) rowOfKey.insert(list.rows.IconID[size_t(row)], row);
  std::vector<int> asked;
  list.fake.getIcon = [&](const QByteArray& key) {
    asked.push_back(rowOfKey.value(key, -1));
    return PicturePtr();
  };
  const auto onScreen = [this] {
    std::vector<int> shown;
    for (int row = 0; row < list.ListCount(); ++row) {
      if (list.rows.RowOnScreen[size_t(row)]) shown.push_back(row);
    }
    return shown;
  };
  for (const double position : {0.0, 0.5, 0.4995, 1.0, 0.0}) {
    SCOPED_TRACE(testing::Message() << "scrolled to " << position);
    list.SetScrollPosition(position);
    asked.clear();
    PaintGrid();
    const std::vector<int> shown = onScreen();
    EXPECT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), 8u * size_t(200 / list.metrics.itemHeight + 2));
    EXPECT_EQ(asked, shown);
  }
  // Half way down, a small area inside the third tile wholly on screen.
  list.SetScrollPosition(0.5);
  PaintGrid();
  std::vector<int> whole;
  for (const int row : onScreen()) {
    if (list.RowMaxY(row) - list.metrics.itemHeight >= 0) whole.push_back(row);
  }
  const int row = whole.at(2);
  const QRect tile(list.rows.RowMaxX[size_t(row)] - list.metrics.itemWidth, list.RowMaxY(row) - list.metrics.itemHeight,
                   list.metrics.itemWidth, list.metrics.itemHeight);
  asked.clear();
  ScreenSurface s(800, 200, 1);
  list.Draw(s.g, tile.x() + 10, tile.y() + 10, 20, 10);
  s.painter.end();
  EXPECT_EQ(asked, std::vector<int>{row});
}

// ---- the slide and fade ----

class LargeListTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManualClock(true);
    Clock::AdvanceTicks(1000);
    list.resize(300, 100);
  }
  void TearDown() override { Clock::UseManualClock(false); }
  static QImage Plain(QRgb colour) {
    QImage image(300, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
  }
  // The frame at `elapsed` ticks of 15, from red to blue.
  std::unique_ptr<ScreenSurface> FrameAt(int elapsed, bool fade, bool slideLeft) {
    list.pAnimFrame1 = Plain(0xFFFF0000);
    list.pAnimFrame2 = Plain(0xFF0000FF);
    list.bAnimationActive = true;
    list.AnimIsFade = fade;
    list.bAnimationSlideLeft = slideLeft;
    list.iAnimationTargetTick = Ticks() + 15 - elapsed;
    auto s = std::make_unique<ScreenSurface>(300, 100, 1);
    s->image.fill(Qt::white);
    list.Draw(s->g, -1, -1, -1, -1);
    s->painter.end();
    return s;
  }
  L list;
};

TEST_F(LargeListTransitionTest, FramesAtChosenProgress) {
  // A third of the way: slid a hundred points, or faded a third in.
  auto s = FrameAt(5, false, true);
  EXPECT_EQ(At(*s, 199, 50), 0xFF0000u);
  EXPECT_EQ(At(*s, 200, 50), 0x0000FFu);
  s = FrameAt(5, false, false);
  EXPECT_EQ(At(*s, 99, 50), 0x0000FFu);
  EXPECT_EQ(At(*s, 100, 50), 0xFF0000u);
  s = FrameAt(5, true, true);
  const QColor mixed(At(*s, 150, 50));
  EXPECT_NEAR(mixed.red(), 170, 2);
  EXPECT_NEAR(mixed.blue(), 85, 2);
  EXPECT_TRUE(list.isAnimating());
  // The first slide frame and the last fade frame show only the border line; the last ends it.
  s = FrameAt(0, false, true);
  EXPECT_EQ(At(*s, 1, 50), 0xFFFFFFu);
  EXPECT_NE(At(*s, 0, 50), 0xFFFFFFu);
  s = FrameAt(15, true, true);
  EXPECT_EQ(At(*s, 150, 50), 0xFFFFFFu);
  EXPECT_FALSE(list.isAnimating());
  EXPECT_TRUE(list.pAnimFrame1.isNull());
  EXPECT_TRUE(list.pAnimFrame2.isNull());
}

TEST_F(LargeListTransitionTest, AnEmptyStartFadesAFullOneSlidesAndAMoveBackSlidesRight) {
  list.AnimationSetStartFrame();
  EXPECT_TRUE(list.AnimIsFade);
  EXPECT_TRUE(list.isAnimating());
  list.AddRows(3);
  list.AnimationDoAnimation(true);
  EXPECT_TRUE(list.AnimIsFade);
  EXPECT_FALSE(list.isAnimating());
  EXPECT_EQ(list.metrics.iAnimationEndAtTick, Ticks());
  EXPECT_TRUE(list.pAnimFrame1.isNull());

  list.AnimationSetStartFrame();
  EXPECT_FALSE(list.AnimIsFade);
  ASSERT_FALSE(list.pAnimFrame1.isNull());
  EXPECT_EQ(list.pAnimFrame1.size(), QSize(300, 100));
  list.AnimIsFade = true;
  list.AnimationDoAnimation(false);
  EXPECT_FALSE(list.AnimIsFade);
  EXPECT_FALSE(list.bAnimationSlideLeft);
}

// Rows that come later (a reply from the player): paints before they come show the start frame
// and keep the transition, which then plays from it; a second start frame taken meanwhile starts
// from that same look. Without a start frame the new look shows at once.
TEST_F(LargeListTransitionTest, PaintsBeforeTheRowsComeShowTheStartFrameAndKeepTheTransition) {
  list.AnimationSetStartLook(Plain(0xFFFF0000));
  for (int paint = 0; paint < 3; ++paint) {
    Clock::AdvanceTicks(20);  // past the end of any earlier transition
    ScreenSurface s(300, 100, 1);
    s.image.fill(Qt::white);
    list.Draw(s.g, -1, -1, -1, -1);
    EXPECT_EQ(QColor(s.image.pixel(150, 10)).rgb() & 0xFFFFFF, 0xFF0000u) << paint;
    EXPECT_NE(QColor(s.image.pixel(0, 10)).rgb() & 0xFFFFFF, 0xFF0000u);  // the border line
    ASSERT_TRUE(list.isAnimating());
    ASSERT_TRUE(list.AnimationPrepared());
  }
  list.AnimationSetStartFrame();
  EXPECT_EQ(QColor(list.pAnimFrame1.pixel(150, 10)).rgb() & 0xFFFFFF, 0xFF0000u);
  list.AddRows(3);
  list.AnimIsFade = false;  // the start was an empty list, which would fade
  int frames = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!list.isAnimating() || list.AnimationPrepared()) return;
    ScreenSurface s(300, 100, 1);
    list.Draw(s.g, -1, -1, -1, -1);
    // Mid-slide: part of the red start frame still shows.
    if ((QColor(s.image.pixel(10, 10)).rgb() & 0xFFFFFF) == 0xFF0000u) ++frames;
  });
  timer.start();
  list.AnimationDoAnimation(true);
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(list.isAnimating());

  const qint64 start = Ticks();
  list.AnimationDoAnimation(true);  // no start frame: over at once
  EXPECT_EQ(Ticks(), start);
  EXPECT_FALSE(list.isAnimating());

  // Frames are rendered at the pixel multiple of the last paint; one that no longer fits the list
  // is given up at the next paint.
  list.retinaMultiple = 2;
  list.AnimationSetStartFrame();
  EXPECT_EQ(list.pAnimFrame1.size(), QSize(600, 200));
  list.resize(200, 100);
  ScreenSurface s(200, 100, 1);
  list.Draw(s.g, -1, -1, -1, -1);
  EXPECT_FALSE(list.isAnimating());
}

// A look taken before the rows changed is the start frame as given; one of another size (the list
// was resized since) or none is replaced by the present look.
TEST_F(LargeListTransitionTest, AStartLookTakenEarlierIsKeptWhenItFitsTheList) {
  list.AddRows(3);
  const QImage earlier = Plain(0xFFFF0000);
  list.AnimationSetStartLook(earlier);
  EXPECT_EQ(list.pAnimFrame1, earlier);
  EXPECT_TRUE(list.isAnimating());
  list.AnimationCleanup();
  const QImage present = list.RenderAnimationFrame();
  for (const QImage& look : {QImage(), Plain(0xFFFF0000).scaled(200, 100)}) {
    list.AnimationSetStartLook(look);
    EXPECT_EQ(list.pAnimFrame1, present);
    list.AnimationCleanup();
  }
}

TEST_F(LargeListTransitionTest, EmptyingTheListWhileItPlaysEndsTheTransition) {
  list.AddRows(3);
  list.AnimationSetStartFrame();
  int turns = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (++turns == 3) list.DeleteAllRows();
  });
  timer.start();
  const qint64 start = Ticks();
  list.AnimationDoAnimation(true);
  EXPECT_FALSE(list.isAnimating());
  EXPECT_TRUE(list.pAnimFrame2.isNull());
  EXPECT_LT(Ticks() - start, 15);
}

TEST(LargeListTouchAfterTransition, ATapWithinTenTicksOfTheEndOnlySelects) {
  Clock::UseManualClock(true);
  Clock::AdvanceTicks(1000);
  BrowserPreferences::TouchMode = true;
  {
    LargeListInputList list;
    list.AddRows(10);
    list.AnimationSetStartFrame();
    list.AnimationDoAnimation(true);
    Clock::AdvanceTicks(10);
    MouseEvents::Click(list, 100, list.RowY(2));
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.log.count(QStringLiteral("Action")), 0);
    Clock::AdvanceTicks(1);
    MouseEvents::Click(list, 100, list.RowY(3));
    EXPECT_EQ(list.log.count(QStringLiteral("Action")), 1);
  }
  BrowserPreferences::TouchMode = false;
  Clock::UseManualClock(false);
}

}  // namespace
