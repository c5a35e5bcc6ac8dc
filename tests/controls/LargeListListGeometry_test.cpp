#include "controls/LargeListListGeometry.h"

#include <gtest/gtest.h>

namespace geo = LargeListListGeometry;

TEST(LargeListListGeometry, RowHeightGrowsToShareTheHeightButNeverPastTheControl) {
  struct Case {
    int textScaled;
    double scale;
    bool autofit;
    int height, footer, rows;
    int expected;
  } cases[] = {
      {20, 1.0, true, 300, 0, 3, 100},                                   // autofit: 3 rows in 300
      {120, 1.0, true, 300, 0, 3, 120},                                  // a larger base stays
      {20, 1.0, true, 300, 60, 3, 80},                                   // the footer is kept free
      {20, 1.0, false, 300, 0, 3, 20},  {25, 1.0, false, 10, 0, 3, 10},  // lower than the base: as high as the control
      {8, 1.0, false, 12, 0, 3, 16},                                     // the minimum
      {10, 1.5, false, 300, 0, 3, 16},  {12, 2.0, false, 300, 0, 3, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geo::RowHeight(c.textScaled, c.scale, c.autofit, c.height, c.footer, c.rows), c.expected)
        << c.textScaled << " x" << c.scale << " in " << c.height;
  }
}

TEST(LargeListListGeometry, TheTextFitCountsUpThenStepsBackWhenItOvershot) {
  // Lines 1.2 times the size: 20 is the first size whose line (24) is not lower than a row of 24.
  auto lines = [](double size) { return size * 1.2; };
  EXPECT_EQ(geo::FitTextSize(24, lines), 20);
  // A row of 25: 21 gives 25.2, too high, so two back.
  EXPECT_EQ(geo::FitTextSize(25, lines), 19);
  // Never below 1.
  EXPECT_EQ(geo::FitTextSize(1, [](double) { return 5.0; }), 1);
  // A font whose line never reaches the row does not hold the paint.
  EXPECT_GT(geo::FitTextSize(30, [](double) { return 2.0; }), 1);
}

TEST(LargeListListGeometry, ScrollOffsetTakesThePositionAsLimitedToTheRange) {
  const geo::Scroll s = geo::ScrollFor(20, 30, 400, 0, 1.5);
  EXPECT_EQ(s.totalRowsHeight, 600);
  EXPECT_EQ(s.scrollMax, 200);
  EXPECT_EQ(s.scrollOffset, 200);
  EXPECT_EQ(geo::ScrollFor(20, 30, 400, 0, -0.5).scrollOffset, 0);
  EXPECT_EQ(geo::ScrollFor(20, 30, 400, 0, 0.5).scrollOffset, 100);
  EXPECT_EQ(geo::ScrollFor(20, 10, 400, 0, 0.5).scrollMax, 0);
  // A footer taller than the control makes a range even with no rows.
  EXPECT_EQ(geo::ScrollFor(0, 0, 100, 150, 0).scrollMax, 50);
  EXPECT_EQ(geo::ScrollBarWidth(10), 8);
  EXPECT_EQ(geo::ScrollBarWidth(25), 12);
}

TEST(LargeListListGeometry, TheThumbIsTheVisibleShareAndNeverShorterThanItsWidth) {
  struct Case {
    int height, total, width;
    double position;
    int length, travel, top;
  } cases[] = {
      {404, 800, 10, 0, 200, 200, 0},     {404, 800, 10, 0.5, 200, 200, 100},
      {404, 800, 10, 1.5, 200, 200, 200},                                   // drawn at the bottom
      {404, 800, 10, -1, 200, 200, 0},    {104, 100000, 10, 0, 10, 90, 0},  // very long lists: the shortest thumb
      {104, 0, 10, 0.5, 10, 90, 45},  // nothing to share the track: shortest, no division by zero
  };
  for (const Case& c : cases) {
    const geo::Thumb t = geo::ThumbFor(c.height, c.total, c.width, c.position);
    EXPECT_EQ(t.length, c.length) << c.total << " @ " << c.position;
    EXPECT_EQ(t.travel, c.travel) << c.total << " @ " << c.position;
    EXPECT_EQ(t.top, c.top) << c.total << " @ " << c.position;
  }
}

TEST(LargeListListGeometry, TheProgressBarIsClampedAndNeverNegative) {
  // 400 wide, 10 high below y 100: the outline is the middle half.
  EXPECT_FALSE(geo::ProgressBarFor(-2, 400, 100, 10).hasOutline);
  EXPECT_FALSE(geo::ProgressBarFor(-7, 400, 100, 10).hasOutline);
  for (int progress : {-1, 0}) {
    const geo::ProgressBar bar = geo::ProgressBarFor(progress, 400, 100, 10);
    EXPECT_TRUE(bar.hasOutline);
    EXPECT_EQ(bar.outline, QRect(100, 110, 200, 10));
    EXPECT_TRUE(bar.fill.isNull()) << progress;
  }
  EXPECT_EQ(geo::ProgressBarFor(50, 400, 100, 10).fill, QRect(102, 112, 96, 6));
  EXPECT_EQ(geo::ProgressBarFor(100, 400, 100, 10).fill.width(), 196);
  EXPECT_EQ(geo::ProgressBarFor(250, 400, 100, 10).fill.width(), 196);  // more than done is done
  EXPECT_EQ(geo::ProgressBarFor(1, 400, 100, 10).fill.width(), 0);      // less than the inset
  EXPECT_EQ(geo::ProgressBarFor(50, 400, 100, 2).fill.height(), 0);
}

TEST(LargeListListGeometry, IconsAreFittedAndCentredInTheIconSquare) {
  struct Case {
    QSize picture;
    int rowHeight, indent, top;
    QRect expected;
  } cases[] = {
      {{200, 100}, 24, 0, 0, {2, 7, 20, 10}},
      {{100, 200}, 24, 0, 0, {7, 2, 10, 20}},
      {{200, 100}, 24, 16, 48, {18, 55, 20, 10}},
      {{40, 40}, 24, 0, -10, {2, -8, 20, 20}},
      {{0, 100}, 24, 0, 0, {}},  // no proportions to fit: no icon
      {{100, 0}, 24, 0, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(geo::IconRect(c.picture, c.rowHeight, c.indent, c.top), c.expected) << c.picture.width();
  EXPECT_DOUBLE_EQ(geo::IconCacheFactor({200, 100}, 40), 0.2);
  EXPECT_EQ(geo::IconCacheFactor({0, 100}, 40), 0);
  for (auto [rowHeight, dot] : {std::pair{10, 4}, {16, 4}, {24, 7}, {30, 9}}) EXPECT_EQ(geo::DotSize(rowHeight), dot);
  for (auto [indent, width] : {std::pair{0, 0}, {1, 8}, {2, 16}, {3, 24}})
    EXPECT_EQ(geo::IndentWidth(indent, 24), width);
}

TEST(LargeListListGeometry, TheArrowTakesItsWidthFromTheArtwork) {
  const geo::Arrow a = geo::ArrowFor(24, {10, 16}, 300, 48);
  EXPECT_EQ(a.height, 12);
  EXPECT_EQ(a.width, 7);  // 14 x 24 pixels at a pixel multiple of 2
  EXPECT_EQ(a.x, 290);
  EXPECT_EQ(a.y, 54);
  EXPECT_EQ(a.rightLimit, 288);
  // Tall rows keep more room beside it.
  EXPECT_EQ(geo::ArrowFor(100, {10, 16}, 300, 0).rightLimit, int(int(300 - 31 - 9.0) - 3.5));
}

TEST(LargeListListGeometry, RowButtonsSitOverTheIconAndAgainstTheRightEdge) {
  struct Case {
    QSize pixels;
    int multiple, rowHeight;
    QRect play;
  } cases[] = {
      {{20, 20}, 2, 24, {8, 8, 10, 10}},
      {{20, 20}, 1, 24, {3, 3, 20, 20}},
      {{20, 20}, 1, 20, {1, 0, 20, 20}},  // it would reach below the row: at its top
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geo::PlayButtonRect(c.pixels, c.multiple, c.rowHeight, c.rowHeight, 0, 0), c.play) << c.rowHeight;
  }
  EXPECT_EQ(geo::PlayButtonRect({20, 20}, 2, 24, 24, 16, 100), QRect(24, 108, 10, 10));
  EXPECT_EQ(geo::AddButtonRect({20, 20}, 1, 24, 300, 48), QRect(278, 50, 20, 20));
  EXPECT_EQ(geo::AddButtonRect({40, 40}, 2, 24, 300, 48), QRect(278, 50, 20, 20));
  EXPECT_EQ(geo::RightLimitAfterAddButton(300, {20, 20}, 1), 276);
  EXPECT_EQ(geo::RightLimitAfterAddButton(288, {40, 40}, 2), 264);  // after an arrow
}

TEST(LargeListListGeometry, TheCheckBoxMovesTheRowsContentRight) {
  const geo::CheckBox box = geo::CheckBoxFor(24, 24, 0, 48);
  EXPECT_EQ(box.size, 12);
  EXPECT_EQ(box.indentWidth, 16);
  EXPECT_EQ(box.rect, QRect(26, 54, 12, 12));
  EXPECT_EQ(24 + 1 + box.indentWidth, 41);  // where the texts start
  const geo::CheckBox small = geo::CheckBoxFor(10, 10, 0, 0);
  EXPECT_EQ(small.size, 6);
  EXPECT_EQ(small.indentWidth, 8);
  EXPECT_EQ(small.rect, QRect(13, 2, 6, 6));
}

TEST(LargeListListGeometry, TheLayoutTablePlacesSubtitleAndNote) {
  const QString n = QStringLiteral("note"), s = QStringLiteral("sub"), none;
  struct Case {
    int size;
    QString note, sub;
    bool underTitle;
    QString expectSub, expectNote;
    bool singleLine;
  } cases[] = {
      {30, none, none, false, none, none, true},
      {30, none, none, true, none, none, true},
      {30, n, none, false, none, n, true},  // title alone, note right
      {30, n, none, true, n, none, false},  // the note under the title
      {30, none, s, false, s, none, false},
      {30, n, s, true, s, n, false},
      {23, n, none, false, none, n, true},
      {23, n, none, true, none, n, true},   // small rows undo the move under the title
      {23, none, s, false, none, s, true},  // a lone subtitle in the note's place
      {23, n, s, false, s, n, false},
  };
  for (const Case& c : cases) {
    const geo::TextLayout t = geo::ChooseTextLayout(c.size, c.note, c.sub, c.underTitle);
    EXPECT_EQ(t.subText, c.expectSub) << c.size << " " << c.note.size() << c.sub.size() << c.underTitle;
    EXPECT_EQ(t.noteText, c.expectNote) << c.size << " " << c.note.size() << c.sub.size() << c.underTitle;
    EXPECT_EQ(t.singleLine, c.singleLine) << c.size << " " << c.note.size() << c.sub.size() << c.underTitle;
  }
}

TEST(LargeListListGeometry, TextSizesAreRealAndHaveTheirFloors) {
  struct Case {
    int rowTextSize;
    double oneLine, twoLines, note;
  } cases[] = {
      {20, 11, 10, 11},     {22, 11, 11, 11}, {23, 11.5, 11.5, 11},   {24, 12, 12, 11},
      {33, 16.5, 16.5, 11}, {36, 18, 18, 12}, {40, 20, 20, 40 / 3.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(geo::OneLineTextSize(c.rowTextSize), c.oneLine) << c.rowTextSize;
    EXPECT_DOUBLE_EQ(geo::TwoLineTextSize(c.rowTextSize), c.twoLines) << c.rowTextSize;
    EXPECT_DOUBLE_EQ(geo::NoteTextSize(c.rowTextSize), c.note) << c.rowTextSize;
    EXPECT_DOUBLE_EQ(geo::TitleAloneTextSize(c.rowTextSize), c.rowTextSize);
  }
}

TEST(LargeListListGeometry, MarqueeSlotsAndDividerHalves) {
  EXPECT_EQ(geo::ScrollerSlot(3, 3, true, 3), 0);  // selected wins
  EXPECT_EQ(geo::ScrollerSlot(3, 1, true, 3), 1);  // highlighted under the pointer
  EXPECT_EQ(geo::ScrollerSlot(3, 1, false, 3), 2);
  EXPECT_EQ(geo::ScrollerSlot(3, 1, false, 4), -1);
  using D = geo::Divider;
  EXPECT_EQ(geo::DividerFor(3, 9, true, false), D::Bottom);
  EXPECT_EQ(geo::DividerFor(4, 9, false, true), D::Top);
  EXPECT_EQ(geo::DividerFor(4, 9, true, true), D::Bottom);  // only its own line
  EXPECT_EQ(geo::DividerFor(9, 9, true, false), D::None);   // nothing below the last row
  EXPECT_EQ(geo::DividerFor(0, 9, false, true), D::None);
}

TEST(LargeListListGeometry, ColoursMixHalfwayAndStripesByTheme) {
  EXPECT_EQ(geo::SubColor(Color::FromHex(0xFFFFFF), Color::FromHex(0x2B69D0)), Color::Rgb(149, 180, 231));
  EXPECT_EQ(geo::SubColor(Color::Rgb(1, 1, 1, 40), Color::Rgb(2, 2, 2)).transparency, 0);
  // 7 % of white or of the selection blue over the background.
  EXPECT_EQ(geo::StripeColor(true, Color::FromHex(0x000000)), Color::Rgb(17, 17, 17));
  EXPECT_EQ(geo::StripeColor(false, Color::FromHex(0xFFFFFF)), Color::Rgb(240, 244, 251));
}

TEST(LargeListListGeometry, HoverZonesOfThePlayAndAddButtons) {
  // Indent 3 at row height 30: the play zone runs from 1 to 59.
  for (auto [x, in] : {std::pair{0, false}, {1, true}, {59, true}, {60, false}}) {
    EXPECT_EQ(geo::InPlayZone(x, 3, 30), in) << x;
  }
  // A 24-point add button left of a scroll bar at 500, at either pixel multiple.
  for (auto [pixels, multiple] : {std::pair{24, 1}, {48, 2}}) {
    for (auto [x, in] : {std::pair{476, false}, {477, true}, {499, true}, {500, false}}) {
      EXPECT_EQ(geo::InAddZone(x, 500, pixels, multiple), in) << x << " at " << multiple;
    }
  }
}

TEST(LargeListListGeometry, TheLaunchCaptionShowsTheStartFor119TicksAndWhileThePlayerComesUp) {
  for (auto [ticks, starting] : {std::pair{0, false}, {1, true}, {119, true}, {120, false}, {5000, false}}) {
    EXPECT_EQ(geo::LaunchCaption(true, ticks), starting ? geo::kLaunchStartingCaption : geo::kLaunchCaption) << ticks;
  }
  EXPECT_EQ(geo::LaunchCaption(false, 10), geo::kLaunchCaption);  // not painted yet
  // A player launched and still coming up is never offered to be started again, not even on the
  // list's first paint (a program that launches its player as it starts paints the list first then).
  EXPECT_EQ(geo::LaunchCaption(true, 5000, true), geo::kLaunchStartingCaption);
  EXPECT_EQ(geo::LaunchCaption(false, 5000, true), geo::kLaunchStartingCaption);
  EXPECT_EQ(geo::LaunchButtonRect(QRect(0, 0, 300, 200), 100, 20), QRect(100, 90, 100, 20));
  EXPECT_EQ(geo::LaunchButtonRect(QRect(50, 10, 101, 21), 40, 10), QRect(80, 15, 40, 10));
}
