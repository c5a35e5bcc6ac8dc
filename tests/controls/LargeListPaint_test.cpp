// The list view's painters, checked on rendered images: where rows, icons, buttons, markers and
// texts land, what a paint leaves for the input handling, and the caches it keeps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LargeListPaintedList.h"
#include "core/BrowserPreferences.h"
#include "core/DrawStringTruncated.h"
#include "platform/Graphics.h"

namespace {

using L = LargeListPaintedList;

class LargeListViewPaintTest : public ::testing::Test {
 protected:
  void TearDown() override {
    BrowserPreferences::DisplayCheckboxes = false;
    BrowserPreferences::ListItemInfoUnderTitle = false;
  }
  L list;
};

TEST_F(LargeListViewPaintTest, AnIconIsFittedIntoItsSquareAndKeptScaledUntilTheSizeChanges) {
  list.AddRow(QStringLiteral("wide"), QVariant(), QVariant(), true, Solid(200, 100, 0xFF0000));
  for (int paint = 0; paint < 2; ++paint) {  // the second paint draws the scaled copy
    const auto s = list.Paint(300, 300);
    EXPECT_EQ(At(*s, 2, 7), 0xFF0000u) << paint;
    EXPECT_EQ(At(*s, 21, 16), 0xFF0000u) << paint;
    for (QPoint outside : {QPoint(1, 7), QPoint(22, 7), QPoint(2, 6), QPoint(2, 17)}) {
      EXPECT_NE(At(*s, outside.x(), outside.y()), 0xFF0000u) << paint << " " << outside.x() << "," << outside.y();
    }
  }
  const PicturePtr cached = list.rows.pIconCache[0];
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(QSize(cached->Width(), cached->Height()), QSize(20, 10));  // (24 - 4) pixels at multiple 1

  // A live resize keeps the icons as they were, whatever the new row height.
  list.FastResize = true;
  list.Paint(300, 300, 1, 30);
  EXPECT_EQ(list.rows.pIconCache[0], cached);
  EXPECT_EQ(list.iLastIconWH, 20);
  // The first paint after it drops them and scales anew.
  list.FastResize = false;
  list.Paint(300, 300, 1, 30);
  ASSERT_NE(list.rows.pIconCache[0], nullptr);
  EXPECT_EQ(list.rows.pIconCache[0]->Width(), 26);
  EXPECT_EQ(list.iLastIconWH, 26);
}

// A cover scaled on a worker for the list's icon size must show exactly as the list's own scaling
// would have shown it, and a copy made for a size the list no longer paints at must not show.
TEST(LargeListIconScaledAhead, APaintedRowEqualsTheRowWhoseCoverTheListScaledItself) {
  // Detail and a soft edge: another scaling or a missed premultiplied step changes pixels.
  const PicturePtr cover = Picture::CreateAlpha(90, 60);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 90; ++x) {
      cover->MutableImage().setPixel(x, y, qRgba(x * 2, y * 4, (x + y) % 3 == 0 ? 255 : 0, std::min(255, 40 + 3 * x)));
    }
  }
  const struct Case {
    const char* what;
    bool grid;
    int multiple;
    int sizeOff;  // the copy made for the list's size plus this
    bool liveResize;
    bool kept;
  } cases[] = {
      {"list", false, 1, 0, false, true},
      {"list at multiple 2", false, 2, 0, false, true},
      {"grid", true, 1, 0, false, true},
      {"made for another size", false, 1, 6, false, false},
      {"during a live resize", false, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    L direct, ahead;
    for (L* list : {&direct, &ahead}) {
      list->AddRows(4);
      list->SetGridView(c.grid);
      list->Paint(300, 200, c.multiple);  // the list's icon size is known from its first paint
      list->FastResize = c.liveResize;
    }
    const int iconWH = ahead.IconSize() + c.sizeOff;
    const PicturePtr scaled = LargeList::ScaledRowIcon(cover, iconWH);
    ASSERT_NE(scaled, nullptr);
    direct.SetIcon(1, cover);
    ahead.SetIconScaledAhead(1, cover, scaled, iconWH);
    EXPECT_EQ(ahead.Icon(1), cover);
    EXPECT_EQ(ahead.rows.pIconCache[1] == scaled, c.kept);
    const auto want = direct.Paint(300, 200, c.multiple);
    const auto got = ahead.Paint(300, 200, c.multiple);
    EXPECT_TRUE(got->image == want->image);
    // A row's picture set again drops the copy made for the old one.
    ahead.SetIcon(1, Solid(20, 20, 0x00FF00));
    EXPECT_EQ(ahead.rows.pIconCache[1], nullptr);
  }
}

// Rows keep their covers for as long as they live; the premultiplied form scaling makes of a cover
// must not stay with it (as much again as the cover), while one some other user made stays.
TEST(LargeListIconScaledAhead, ScalingACoverLeavesItsPremultipliedFormAsItWas) {
  for (const bool madeBefore : {false, true}) {
    SCOPED_TRACE(madeBefore ? "made before" : "not made before");
    const PicturePtr cover = Picture::CreateAlpha(90, 60);
    cover->MutableImage().fill(qRgba(200, 100, 50, 128));
    if (madeBefore) cover->Composite();
    const PicturePtr scaled = LargeList::ScaledRowIcon(cover, 20);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(cover->HoldsComposite(), madeBefore);
    EXPECT_TRUE(scaled->HoldsComposite());  // the copy is what paints draw
    EXPECT_EQ(LargeList::ScaledRowIcon(cover, 20)->Composite(), scaled->Composite());
  }
}

TEST_F(LargeListViewPaintTest, DirectoryRowsShowTheArrowAtThePixelMultiple) {
  list.AddRow(QStringLiteral("a"), QVariant(), QStringLiteral("pls"), true, nullptr);
  list.AddRow(QStringLiteral("b"), QVariant(), QStringLiteral("sng"), true, nullptr);
  list.AddRow(QStringLiteral("c"), QVariant(), QVariant(), true, nullptr);
  const auto s = list.Paint(300, 300, 2);
  ASSERT_NE(list.pDirectoryArrow, nullptr);
  EXPECT_EQ(QSize(list.pDirectoryArrow->Width(), list.pDirectoryArrow->Height()), QSize(14, 24));
  // Drawn 7 x 12 points at x 290, y 6, and nowhere else at the row's right end.
  EXPECT_TRUE(AnyOther(*s, QRect(290, 6, 7, 12), L::kBack));
  EXPECT_FALSE(AnyOther(*s, QRect(200, 0, 90, 24), L::kBack));
  EXPECT_FALSE(AnyOther(*s, QRect(297, 0, 3, 24), L::kBack));
  // Songs and rows without a kind have none.
  EXPECT_FALSE(AnyOther(*s, QRect(200, 24, 100, 48), L::kBack));
}

TEST_F(LargeListViewPaintTest, ButtonsShowOnlyOnTheHoveredRowAtTheirPlaces) {
  struct Case {
    int multiple;
    QRect play, add;
  } cases[] = {
      {1, {3, 3, 20, 20}, {278, 2, 20, 20}},
      {2, {8, 8, 10, 10}, {288, 7, 10, 10}},
  };
  for (const Case& c : cases) {
    L l;
    l.AddRows(2);
    for (int row : {0, 1}) {
      l.rows.ButtonPlay[size_t(row)] = true;
      l.rows.ButtonAdd[size_t(row)] = QStringLiteral("add");
    }
    l.Paint(300, 300, c.multiple);  // makes the button pictures, which a test then replaces
    l.pButtonPlay = Solid(20, 20, 0xFF0000);
    l.pButtonAdd = Solid(20, 20, 0x00FF00);
    l.input.iMouseInRow = 0;
    const auto s = l.Paint(300, 300, c.multiple);
    for (auto [rect, colour] : {std::pair{c.play, 0xFF0000u}, {c.add, 0x00FF00u}}) {
      EXPECT_EQ(At(*s, rect.left(), rect.top()), colour) << c.multiple;
      EXPECT_EQ(At(*s, rect.right(), rect.bottom()), colour) << c.multiple;
      EXPECT_NE(At(*s, rect.left() - 1, rect.top()), colour) << c.multiple;
      EXPECT_NE(At(*s, rect.right() + 1, rect.bottom()), colour) << c.multiple;
      EXPECT_NE(At(*s, rect.left(), rect.top() - 1), colour) << c.multiple;
      EXPECT_NE(At(*s, rect.left(), rect.bottom() + 1), colour) << c.multiple;
      // The row below, not under the pointer, has none.
      EXPECT_NE(At(*s, rect.left(), rect.top() + 24), colour) << c.multiple;
    }
  }
}

TEST_F(LargeListViewPaintTest, TheCheckBoxSitsBetweenIconAndTitle) {
  BrowserPreferences::DisplayCheckboxes = true;
  list.AddRows(2);
  list.rows.RowChecked[0] = true;
  const auto s = list.Paint(300, 300);
  EXPECT_TRUE(AnyOther(*s, QRect(26, 6, 12, 12), L::kBack));
  EXPECT_FALSE(AnyOther(*s, QRect(23, 0, 3, 24), L::kBack));
  EXPECT_FALSE(AnyOther(*s, QRect(38, 0, 3, 24), L::kBack));
  EXPECT_TRUE(AnyOther(*s, QRect(41, 0, 40, 24), L::kBack));  // the title, moved right
  // A row without a check box keeps its title right after the icon square.
  EXPECT_TRUE(AnyOther(*s, QRect(25, 24, 14, 24), L::kBack));
  ASSERT_NE(list.pCheckbox[0], nullptr);
  EXPECT_EQ(list.pCheckbox[1], nullptr);  // each look is made when first needed
}

TEST_F(LargeListViewPaintTest, DividerHalvesFollowTheRowIndexNotTheShownNeighbour) {
  // Rows 3 and 5 meet where row 4 is filtered out: row 3's bottom line is at 95, row 5's top at 96.
  struct Case {
    bool divider3, divider4;
    bool line95, line96;
  } cases[] = {
      {true, false, true, false},
      {false, true, false, true},
      {true, true, true, true},
  };
  for (const Case& c : cases) {
    L l;
    l.AddRows(6);
    l.rows.RowVisible[4] = false;
    l.rows.HasDivider[3] = c.divider3;
    l.rows.HasDivider[4] = c.divider4;
    const auto s = l.Paint(300, 300);
    EXPECT_EQ(l.RowMaxY(5), 120);
    EXPECT_EQ(At(*s, 150, 95) != L::kBack, c.line95) << c.divider3 << c.divider4;
    EXPECT_EQ(At(*s, 150, 96) != L::kBack, c.line96) << c.divider3 << c.divider4;
    EXPECT_EQ(At(*s, 5, 95), At(*s, 5, 94));  // the rule leaves 6 points at either end
  }
}

TEST_F(LargeListViewPaintTest, StripesCountShownRowsAndGoOnBelowTheLast) {
  list.AlternatingRows = true;
  list.AddRows(4);
  list.rows.RowVisible[2] = false;
  const auto s = list.Paint(300, 300);
  const QRgb stripe = 0xF0F4FB;
  EXPECT_EQ(list.RowMaxY(2), -1);
  EXPECT_FALSE(list.rows.RowOnScreen[2]);
  const QRgb expected[] = {L::kBack, stripe, L::kBack, stripe, L::kBack, stripe, L::kBack};
  for (int band = 0; band < 7; ++band) EXPECT_EQ(At(*s, 290, band * 24 + 12), expected[band]) << band;
}

TEST_F(LargeListViewPaintTest, APaintLeavesTheGeometryAndRaisesDidDrawOnlyWhenWhole) {
  list.AutofitRows = true;
  list.AddRows(3);
  list.Paint(300, 300, 1, 20);
  EXPECT_EQ(list.metrics.itemHeight, 100);
  EXPECT_EQ(list.rows.RowBottom, (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(list.metrics.iScrollMax, 0);
  EXPECT_EQ(list.metrics.iScrollbarX, 301);
  EXPECT_EQ(list.didDraw, 1);
  EXPECT_FALSE(list.IsDrawing());

  ScreenSurface s(300, 300, 1);
  list.Draw(s.g, 0, 100, 300, 100);
  EXPECT_EQ(list.didDraw, 1);
  list.Draw(s.g, 0, 301, 300, 100);  // wholly below: nothing at all
  list.SurpressDrawEvents = true;
  list.Draw(s.g, -1, -1, -1, -1);
  EXPECT_EQ(list.didDraw, 1);
}

TEST_F(LargeListViewPaintTest, ALongListHasAThumbAndRowsLeftOfIt) {
  list.AddRows(100);
  list.SetScrollPosition(1.5);  // drawn as the end, kept as it is
  const auto s = list.Paint(300, 404);
  EXPECT_EQ(list.metrics.iScrollMax, 2400 - 404);
  EXPECT_EQ(list.metrics.iScrollOffset, 2400 - 404);
  EXPECT_EQ(list.metrics.iScrollbarX, 300 - 12 - 4);
  EXPECT_EQ(list.metrics.iScrollBarHeight, int(400.0 / 2400 * 400));
  EXPECT_EQ(list.metrics.iScrollPositionY, list.metrics.iScrollMaxY);
  EXPECT_DOUBLE_EQ(list.ScrollPosition(), 1.5);
  EXPECT_EQ(At(*s, 284, 200), L::kTrack);
  const PicturePtr thumb = list.pScroller;
  list.Paint(300, 404);
  EXPECT_EQ(list.pScroller, thumb);  // same size, same picture
}

TEST_F(LargeListViewPaintTest, AFailingPainterEndsThePaintAndGivesTheCompressionBack) {
  list.AddRows(3);
  list.GenericIcon = [](int, int) -> PicturePtr { throw std::runtime_error("no icon today"); };
  DrawStringTruncated::DrawStringTruncCompression(3);
  list.Paint(300, 300);
  EXPECT_EQ(DrawStringTruncated::DrawStringTruncCompression(), 3);
  EXPECT_EQ(list.didDraw, 0);
  EXPECT_FALSE(list.IsDrawing());
  DrawStringTruncated::DrawStringTruncCompressionPrevious();
}

TEST_F(LargeListViewPaintTest, HoverRepaintsOnlyRowsWhoseLookChanges) {
  list.AddRows(10);
  list.rows.ButtonPlay[3] = true;
  list.Paint(300, 300);
  auto middle = [](int row) { return row * 24 + 12; };
  list.HandleMouseMove(150, middle(3));
  EXPECT_EQ(list.input.iMouseInRow, 3);
  list.log.clear();

  list.HandleMouseMove(150, middle(4));  // off a row with buttons: both rows change
  EXPECT_EQ(list.input.iMouseInRow, 4);
  EXPECT_EQ(list.log, (QStringList{"clear 2", "draw 3", "draw 4"}));
  list.log.clear();
  list.HandleMouseMove(150, middle(5));  // between rows without buttons nothing is recorded
  EXPECT_EQ(list.input.iMouseInRow, 4);
  EXPECT_TRUE(list.log.isEmpty());
  list.HandleMouseMove(160, middle(5));
  EXPECT_TRUE(list.log.isEmpty());
}

TEST_F(LargeListViewPaintTest, ThePointerIsAHandOnlyOverAButton) {
  list.AddRows(10);
  list.rows.ButtonPlay[3] = true;
  list.Paint(300, 300);
  list.HandleMouseMove(10, 3 * 24 + 12);
  EXPECT_TRUE(list.input.bMouseInButtonPlay);
  EXPECT_EQ(list.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(list.log, (QStringList{"clear 2", "draw -1", "draw 3"}));
  list.log.clear();
  list.HandleMouseMove(150, 3 * 24 + 12);  // same row, off the button: that row again
  EXPECT_FALSE(list.input.bMouseInButtonPlay);
  EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(list.log, (QStringList{"draw 3"}));
}

TEST_F(LargeListViewPaintTest, TheLaunchButtonOfAnEmptyListStartsThePlayer) {
  qint64 sinceLaunch = 1;
  list.fake.timeSinceTriedToOpen = [&] { return sinceLaunch; };
  list.SetEmptyMessage(QString());
  ASSERT_TRUE(list.ShowLaunchButton);
  auto captionWidth = [](const QString& caption) {
    ScreenSurface s(300, 200, 1);
    s.g.SetTextSize(13);
    return int(s.g.StringWidth(caption));
  };
  // The first paint registers the button: only then can it read as starting.
  auto s = list.Paint(300, 200);
  ASSERT_EQ(list.registeredButtons.size(), 1u);
  EXPECT_EQ(list.registeredButtons[0].w, captionWidth(QStringLiteral("Start iTunes")));
  for (auto [ticks, caption] : {std::pair{qint64(0), "Start iTunes"},
                                {1, "Starting iTunes..."},
                                {119, "Starting iTunes..."},
                                {120, "Start iTunes"}}) {
    sinceLaunch = ticks;
    s = list.Paint(300, 200);
    EXPECT_EQ(list.registeredButtons[0].w, captionWidth(QString::fromLatin1(caption))) << ticks;
  }
  const L::RegisteredButton b = list.registeredButtons[0];
  EXPECT_TRUE(AnyOther(*s, QRect(b.x, b.y, b.w, b.h), L::kBack));
  EXPECT_EQ(list.MouseInButton(b.x + b.w, b.y + b.h), "open_itunes");  // edges included
  EXPECT_EQ(list.MouseInButton(b.x + b.w + 1, b.y), "");

  // A press before the pointer was seen over it is an ordinary press.
  const QPoint centre(b.x + b.w / 2, b.y + b.h / 2);
  list.HandleMouseDown(centre.x(), centre.y());
  EXPECT_FALSE(list.log.contains("ButtonAction -1 open_itunes"));
  list.HandleMouseMove(centre.x(), centre.y());
  EXPECT_EQ(list.ButtonHighlighted, "open_itunes");
  EXPECT_EQ(list.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(list.log.contains("refresh"));
  list.HandleMouseDown(centre.x(), centre.y());
  EXPECT_TRUE(list.log.contains("ButtonAction -1 open_itunes"));

  // With a message, or with rows, there is no button to press.
  list.SetEmptyMessage(QStringLiteral("Nothing here"));
  list.Paint(300, 200);
  EXPECT_EQ(list.MouseInButton(centre.x(), centre.y()), "");
  list.SetEmptyMessage(QString());
  list.AddRows(1);
  list.Paint(300, 200);
  EXPECT_EQ(list.registeredButtons[0].x, -1);
  EXPECT_EQ(list.MouseInButton(centre.x(), centre.y()), "");
}

TEST_F(LargeListViewPaintTest, AGrabbedListShowsStripesSelectionAndTitlesWhereTheGeometrySays) {
  list.AlternatingRows = true;
  list.AddRows(300);
  list.resize(300, 400);
  list.ScaleMultiplier = 2.41;  // a base of 10 for a control of 300 x 400: rows of 24
  list.SetListIndex(2, false, false);
  const QImage image = list.grab().toImage();
  ASSERT_EQ(list.metrics.itemHeight, 24);
  auto colour = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
  auto middle = [&](int row) { return list.RowMaxY(row) - 12; };
  const int right = list.metrics.iScrollbarX - 3;
  const QRgb stripe = 0xF0F4FB;
  const QRgb expected[] = {L::kBack, stripe, 0xC7C7C7, stripe, L::kBack, stripe};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(colour(right, middle(row)), expected[row]) << row;
  EXPECT_EQ(colour(list.metrics.iScrollbarX, 200), L::kTrack);
  // Every title starts right of its icon square, inside its own row.
  for (int row = 0; row < 6; ++row) {
    bool title = false, beforeIt = false;
    for (int y = middle(row) - 11; y <= middle(row) + 11; ++y) {
      for (int x = 25; x < 80; ++x) title |= colour(x, y) != expected[row];
      for (int x = 23; x < 25; ++x) beforeIt |= colour(x, y) != expected[row];
    }
    EXPECT_TRUE(title) << row;
    EXPECT_FALSE(beforeIt) << row;
  }
  EXPECT_EQ(list.didDraw, 1);
}

TEST(LargeListMaskHit, OnlyOpaquePartsOfThePictureHit) {
  // 64 x 2 with only column 62 opaque in its mask.
  PicturePtr p = Picture::Create(64, 2);
  PicturePtr mask = p->Mask();
  mask->MutableImage().fill(Qt::white);
  for (int y = 0; y < 2; ++y) mask->SetPixel(62, y, Color::FromHex(0x000000));
  EXPECT_TRUE(LargeList::MaskHitXY(p, 31, 0, 32, 2));   // drawn half as wide: 31 samples 62
  EXPECT_FALSE(LargeList::MaskHitXY(p, 30, 0, 32, 2));  // samples 60
  EXPECT_FALSE(LargeList::MaskHitXY(p, 62, 0, 64, 0));  // nothing drawn
  EXPECT_FALSE(LargeList::MaskHitXY(p, 62, 0, -5, 2));
  EXPECT_FALSE(LargeList::MaskHitXY(p, -1, 0, 64, 2));
  EXPECT_FALSE(LargeList::MaskHitXY(p, 64, 0, 64, 2));  // beyond the picture's own pixels
  EXPECT_FALSE(LargeList::MaskHitXY(p, 40, 0, 16, 2));  // a sample that falls outside it
  EXPECT_FALSE(LargeList::MaskHitXY(nullptr, 0, 0, 10, 10));
  mask->SetPixel(10, 0, Color::Rgb(251, 251, 251));  // light grey counts as see-through
  EXPECT_FALSE(LargeList::MaskHitXY(p, 10, 0, 64, 2));
  mask->SetPixel(10, 0, Color::Rgb(240, 240, 240));
  EXPECT_TRUE(LargeList::MaskHitXY(p, 10, 0, 64, 2));
  // An alpha picture: its transparent corner misses, its opaque middle hits.
  PicturePtr round = Picture::CreateAlpha(20, 20);
  round->MutableImage().setPixel(10, 10, qRgba(1, 2, 3, 255));
  EXPECT_FALSE(LargeList::MaskHitXY(round, 0, 0, 20, 20));
  EXPECT_TRUE(LargeList::MaskHitXY(round, 10, 10, 20, 20));
}

}  // namespace

namespace {

// Pictures made ahead of a paint are made at the size this tells: it must be the size the next
// paint then uses, in either view, at either pixel multiple, and when a long list's rows shrink
// from the few rows that filled the control.
TEST(LargeListNextIconSize, IsTheIconSizeTheNextPaintUses) {
  struct Case {
    int multiple;
    bool autofit;
    bool grid;
  };
  for (const Case c : {Case{1, true, false}, Case{2, true, false}, Case{1, false, false}, Case{2, false, false},
                       Case{1, false, true}, Case{2, false, true}}) {
    SCOPED_TRACE(testing::Message() << "multiple " << c.multiple << " autofit " << c.autofit << " grid " << c.grid);
    L list;
    list.resize(300, 400);
    list.AutofitRows = c.autofit;
    list.SetGridView(c.grid);
    list.AddRows(3);
    EXPECT_EQ(list.NextIconSize(), 0) << "not painted yet";
    list.Paint(300, 400, c.multiple);
    const int few = list.IconSize();
    ASSERT_GT(few, 0);
    EXPECT_EQ(list.NextIconSize(), few);
    list.AddRows(500);
    const int next = list.NextIconSize();
    list.Paint(300, 400, c.multiple);
    EXPECT_EQ(next, list.IconSize());
    if (c.autofit) {
      EXPECT_LT(next, few) << "the case must shrink the rows";
    }
  }
}

}  // namespace
