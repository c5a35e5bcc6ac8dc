// The navigation bar's layout, level widths, hit test and action menu as plain values, on the
// worked sizes of a 30-point bar at pixel multiple 2.
#include <gtest/gtest.h>

#include <QHash>

#include "controls/PathNavigatorGeometry.h"
#include "support/QtPrinters.h"

namespace {

using PathNavigatorGeometry::LabelWidth;
using PathNavigatorGeometry::MenuItem;

TEST(PathNavigatorGeometry, LaysOutTheBarAtDevicePixels) {
  using namespace PathNavigatorGeometry;
  struct Case {
    int widthPoints, heightPoints, r, searchField;
    qint64 W, H, h, y, A, L, searchX, avail;
  } cases[] = {
      // Six bar heights are narrower than a quarter of the bar: the quarter wins.
      {800, 30, 2, 1, 1600, 60, 45, 7, 8, 59, 1240, 1177},
      // Without a search box the path may run up to the right edge less two points.
      {800, 30, 2, 0, 1600, 60, 45, 7, 8, 59, 1600, 1537},
      {800, 30, 1, 2, 800, 30, 22, 4, 4, 29, 620, 589},
      // A wide bar: six bar heights are wider than the quarter.
      {2000, 30, 1, 1, 2000, 30, 22, 4, 4, 29, 1820, 1789},
      // Narrower than the action button and the search box: no room for the path.
      {40, 30, 1, 1, 40, 30, 22, 4, 4, 29, 30, -1},
      // A narrow bar made tall by a large interface scale (Large and Enormous in a small window):
      // the box keeps three bar heights, where a quarter of the bar would hold a letter or two.
      {300, 33, 1, 1, 300, 33, 24, 4, 4, 31, 201, 168},
      {300, 62, 1, 2, 300, 62, 46, 8, 4, 53, 114, 59},
      {300, 62, 2, 2, 600, 124, 93, 15, 8, 107, 228, 117},
  };
  for (const Case& c : cases) {
    const Bar b = LayOut(c.widthPoints, c.heightPoints, c.r, c.searchField);
    SCOPED_TRACE(testing::Message() << c.widthPoints << " x " << c.heightPoints << " at " << c.r);
    EXPECT_EQ(b.W, c.W);
    EXPECT_EQ(b.H, c.H);
    EXPECT_EQ(b.h, c.h);
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.A, c.A);
    EXPECT_EQ(b.L, c.L);
    EXPECT_EQ(b.searchX, c.searchX);
    EXPECT_EQ(b.avail, c.avail);
  }
  EXPECT_EQ(SearchBoxHeight(32), 17);
  EXPECT_EQ(SearchBoxX(601, 2), 300);
}

// Labels measured by a table, as a font would measure them.
LabelWidth Measured(const QHash<QString, double>& widths) {
  return [widths](const QString& label) { return widths.value(label); };
}

TEST(PathNavigatorGeometry, LevelWidthsGiveTheSelectedLevelRoomFirst) {
  using namespace PathNavigatorGeometry;
  const QStringList labels{"a", "b", "c", "d"};
  const LabelWidth width = Measured({{"a", 60}, {"b", 300}, {"c", 500}, {"d", 400}});
  struct Case {
    qint64 selected, maxWidth;
    std::vector<qint64> widths;
  } cases[] = {
      // Too long for 1177: the others share what the selected level leaves, the last takes the rest.
      {3, 1177, {93, 309, 309, 445}},
      {3, 600, {93, 139, 139, 298}},
      // Room enough: every level at its natural width (label + 0.75 h first, label + h after).
      {3, 1400, {93, 345, 545, 445}},
      // No valid selection: every level capped as if the selected one were of average width.
      {-1, 600, {93, 164, 164, 248}},
      {9, 600, {93, 164, 164, 248}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << " in " << c.maxWidth);
    EXPECT_EQ(LevelWidths(labels, c.selected, 45, c.maxWidth, width), c.widths);
  }
}

TEST(PathNavigatorGeometry, LevelWidthsNeedRoomAHeightAndLevels) {
  using namespace PathNavigatorGeometry;
  const LabelWidth width = Measured({{"home", 1000}});
  // A single level shares nothing with others: no division by the number of other levels.
  EXPECT_EQ(LevelWidths({"home"}, 0, 45, 300, width), std::vector<qint64>{322});
  EXPECT_EQ(LevelWidths({"home"}, 5, 45, 300, width), std::vector<qint64>{300});
  for (const qint64 maxWidth : {0, -1, -500}) EXPECT_TRUE(LevelWidths({"home"}, 0, 45, maxWidth, width).empty());
  EXPECT_TRUE(LevelWidths({"home"}, 0, 0, 300, width).empty());
  EXPECT_TRUE(LevelWidths({}, 0, 45, 300, width).empty());
}

TEST(PathNavigatorGeometry, TheStripOverlapsLevelsAndSqueezesThemAlike) {
  using namespace PathNavigatorGeometry;
  // h 45 at r 2: each level overlaps the one before by 24 pixels.
  const Strip fits = LayOutStrip({93, 309, 309, 445}, 45, 2, 59, 7, 1177);
  EXPECT_EQ(fits.S, 24 + 69 + 285 + 285 + 421);
  EXPECT_EQ(fits.f, 1.0);
  ASSERT_EQ(fits.rects.size(), 4u);
  EXPECT_EQ(fits.lefts, (std::vector<qint64>{0, 69, 354, 639}));
  EXPECT_EQ(fits.rects[1].x, 59 + 69);
  EXPECT_EQ(fits.rects[3].w, 445);
  EXPECT_EQ(fits.end, 1060);

  const Strip squeezed = LayOutStrip({93, 309, 309, 445}, 45, 2, 59, 7, 542);
  EXPECT_DOUBLE_EQ(squeezed.f, 0.5);
  EXPECT_EQ(squeezed.rects[1].x, 59 + 34);
  EXPECT_EQ(squeezed.rects[1].w, 154);
  EXPECT_EQ(squeezed.rects[1].h, 45);

  // A level without a picture takes no room and is not registered.
  const Strip gap = LayOutStrip({93, 0, 309}, 45, 2, 59, 7, 1177);
  ASSERT_EQ(gap.rects.size(), 2u);
  EXPECT_EQ(gap.rects[1].code, 2);
  EXPECT_EQ(gap.rects[1].x, 59 + 69);

  // No levels: a strip of r + h \ 2 pixels of background.
  EXPECT_EQ(LayOutStrip({}, 45, 2, 59, 7, 1177).S, 24);

  // No room at all: the squeeze never turns negative, and the path is left out.
  for (const qint64 avail : {0, -1, -300}) {
    const Strip none = LayOutStrip({93, 309}, 45, 2, 59, 7, avail);
    EXPECT_EQ(none.f, 0.0);
    EXPECT_TRUE(none.rects.empty());
  }
}

TEST(PathNavigatorGeometry, TheHitTestFallsThroughTransparentPartsToEarlierLevels) {
  using namespace PathNavigatorGeometry;
  ButtonTable table;
  UpdateButton(table, kActionButton, 8, 7, 45, 45);
  UpdateButton(table, 0, 59, 7, 93, 45);
  UpdateButton(table, 1, 128, 7, 309, 45);
  // Registering a code again moves its row instead of adding one.
  UpdateButton(table, 1, 128, 7, 309, 45);
  ASSERT_EQ(table.size(), 3u);
  // Level 1 is cut away on its left 20 pixels; level 0 is cut away nowhere.
  const LevelOpaque opaque = [](int level, qint64 x, qint64) { return level == 0 || x >= 20; };
  struct Case {
    qint64 px, py;
    int code;
  } cases[] = {
      {30, 30, kActionButton},
      {53, 52, kActionButton},  // right and bottom edge lines belong to the rectangle
      {100, 30, 0},
      {200, 30, 1},
      {130, 30, 0},  // the cut-away end of level 1 over level 0
      {437, 52, 1},
      {438, 30, kNoButton},
      {200, 6, kNoButton},
      {55, 30, kNoButton},
  };
  for (const Case& c : cases) EXPECT_EQ(MouseInButton(table, c.px, c.py, opaque), c.code) << c.px << ", " << c.py;
  // Transparent in every overlapping level: nothing.
  EXPECT_EQ(MouseInButton(table, 130, 30, [](int, qint64, qint64) { return false; }), kNoButton);
  EXPECT_EQ(MouseInButton({}, 30, 30, opaque), kNoButton);
}

QString Render(const std::vector<MenuItem>& items) {
  QStringList out;
  for (const MenuItem& item : items) {
    out << (item.kind == MenuItem::Separator ? QStringLiteral("-") : item.text + (item.checked ? "*" : ""));
  }
  return out.join(QLatin1Char('|'));
}

TEST(PathNavigatorGeometry, TheActionMenuFollowsThePathTheViewAndKioskMode) {
  using namespace PathNavigatorGeometry;
  const QStringList path{"Home", "Albums", "Salt & Pepper"};
  struct Case {
    const char* name;
    QStringList titles;
    bool kiosk, showsPlaylists, banned;
    const char* view;
    const char* menu;
  } cases[] = {
      {"three levels", path, false, false, false, "list",
       "Home| Albums|  Salt && Pepper*|-|Locate Current Track|-|View as List*|View as Grid"},
      {"grid view", path, false, false, false, "hybrid",
       "Home| Albums|  Salt && Pepper*|-|Locate Current Track|-|View as List|View as Grid*"},
      {"kiosk without playlists", path, true, false, false, "list", "Home| Albums|  Salt && Pepper*|-"},
      {"kiosk, banned playlist", path, true, true, true, "list", "Home| Albums|  Salt && Pepper*|-"},
      {"kiosk, allowed playlist", path, true, true, false, "list",
       "Home| Albums|  Salt && Pepper*|-|Locate Current Track"},
      {"empty path", {}, false, false, false, "list", "Locate Current Track|-|View as List*|View as Grid"},
  };
  for (const Case& c : cases) {
    MenuState state{c.titles, 2, c.kiosk, c.showsPlaylists, c.banned, QString::fromLatin1(c.view)};
    EXPECT_EQ(Render(ActionMenuItems(state)), QString::fromUtf8(c.menu)) << c.name;
  }
  const std::vector<MenuItem> items = ActionMenuItems(MenuState{path, 2});
  EXPECT_EQ(items[1].kind, MenuItem::Level);
  EXPECT_EQ(items[1].index, 1);
}

}  // namespace
