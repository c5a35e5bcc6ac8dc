// The navigation bar as a control: what a paint registers, presses and releases over its levels,
// the hit test over pictures that may be gone, the action menu and the caches.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "controls/MouseEvents.h"
#include "controls/PathNavigator.h"
#include "controls/ScreenSurface.h"
#include "support/QtPrinters.h"

namespace {

using PathNavigatorGeometry::ButtonRect;

const QStringList kPath{"Home", "Albums", "Rain Songs"};

// An opened bar 800 x 30 points with a search box, painted at pixel multiple 2.
// The browser a bar asks: it records the views chosen and answers the rest as a bar on its own.
struct FakeBrowser : PathNavigatorDelegate {
  std::vector<bool> grid;
  void ResetBrowserIdleTimer() override {}
  void LocateCurrentSong() override {}
  void SetGridView(bool on) override { grid.push_back(on); }
  QString CurrentView() override { return QString(); }
  bool CurrentPlaylistBanned() override { return false; }
};

struct Bar : testing::Test {
  PathNavigator bar;
  void SetUp() override {
    bar.resize(800, 30);
    bar.OpenControl();
    bar.SearchField = 1;
    bar.SetPathList(kPath, 2);
    Paint();
  }
  void Paint(int width = 800, int r = 2) {
    ScreenSurface s(width, bar.height(), r);
    bar.PaintBar(s.g);
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const ButtonRect& row : bar.Buttons()) codes.push_back(row.code);
    return codes;
  }
  const ButtonRect& Row(int code) const {
    for (const ButtonRect& row : bar.Buttons()) {
      if (row.code == code) return row;
    }
    static const ButtonRect none;
    return none;
  }
  // The middle of a registered button, in points.
  QPoint Centre(int code) const {
    const ButtonRect& row = Row(code);
    return QPoint(int((row.x + row.w / 2) / 2), int((row.y + row.h / 2) / 2));
  }
};

TEST_F(Bar, APaintRegistersTheActionButtonThenEveryLevelAtDevicePixels) {
  using namespace PathNavigatorGeometry;
  EXPECT_EQ(bar.RetinaMultiple(), 2);
  EXPECT_EQ(Codes(), (std::vector<int>{kActionButton, 0, 1, 2}));
  EXPECT_EQ(bar.ButtonHeightPixels(), 45);
  EXPECT_EQ(bar.SearchXPixels(), 1240);
  EXPECT_EQ(bar.GetSearchBoxX(), 620);
  EXPECT_EQ(bar.SearchBoxHeight(), 16);
  EXPECT_GT(bar.SearchBoxTextSize(), 0);
  const ButtonRect& action = Row(kActionButton);
  EXPECT_EQ(action.x, 8);
  EXPECT_EQ(action.y, 7);
  EXPECT_EQ(action.w, 45);
  EXPECT_EQ(Row(0).x, 59);
  // Each level overlaps the one before by h \ 2 + r.
  EXPECT_EQ(Row(1).x, Row(0).x + Row(0).w - 24);
  EXPECT_EQ(bar.PathMaxX(), Row(2).x + Row(2).w);
  // Both pictures of every level exist at the level's width.
  for (int level = 0; level < 3; ++level) {
    for (const bool pressed : {false, true}) {
      ASSERT_TRUE(bar.LevelPicture(level, pressed));
      EXPECT_EQ(bar.LevelPicture(level, pressed)->Width(), Row(level).w);
    }
  }
}

TEST_F(Bar, WithoutASearchBoxThePathMayRunToTheRightEdgeAndNoFrameIsDrawn) {
  const QRgb framed = bar.Buffer()->Pixel(1590, 30).ToQRgb();
  bar.SearchField = 0;
  Paint();
  EXPECT_EQ(bar.SearchXPixels(), 1600);
  const QRgb plain = bar.Buffer()->Pixel(1590, 30).ToQRgb();
  EXPECT_EQ(plain, bar.Buffer()->Pixel(1560, 30).ToQRgb());
  EXPECT_NE(plain, framed);
}

TEST_F(Bar, PressAndReleaseOnOneLevelRaisesActionPathOnlyThere) {
  using namespace PathNavigatorGeometry;
  QSignalSpy path(&bar, &PathNavigator::ActionPath);
  const QPoint level1 = Centre(1);
  MouseEvents::Press(bar, level1.x(), level1.y());
  EXPECT_EQ(bar.ButtonDown(), 1);
  MouseEvents::Release(bar, level1.x(), level1.y());
  ASSERT_EQ(path.count(), 1);
  EXPECT_EQ(path.at(0).at(0).toInt(), 1);
  EXPECT_EQ(bar.ButtonDown(), kNoButton);

  // Dragged off the level, its pressed look goes; back over it, it returns; released elsewhere,
  // on another level too, nothing is raised.
  const QPoint level0 = Centre(0);
  MouseEvents::Press(bar, level1.x(), level1.y());
  MouseEvents::Drag(bar, level0.x(), level0.y());
  EXPECT_EQ(bar.ButtonDown(), kNoButton);
  MouseEvents::Drag(bar, level1.x(), level1.y());
  EXPECT_EQ(bar.ButtonDown(), 1);
  MouseEvents::Drag(bar, level0.x(), level0.y());
  MouseEvents::Release(bar, level0.x(), level0.y());
  EXPECT_EQ(path.count(), 1);
  EXPECT_EQ(bar.ButtonDown(), kNoButton);
}

TEST_F(Bar, APointInTheCutAwayEndOfALevelBelongsToTheLevelBefore) {
  using namespace PathNavigatorGeometry;
  const ButtonRect& level1 = Row(1);
  const int x = int((level1.x + 3) / 2), y = int((level1.y + level1.h / 2) / 2);
  EXPECT_EQ(bar.ButtonCode(x, y), 0);
  EXPECT_EQ(bar.ButtonCode(Centre(1).x(), Centre(1).y()), 1);
  EXPECT_EQ(bar.ButtonCode(1, 1), kNoButton);
}

TEST_F(Bar, SetPathListKeepsTitlesAndPicturesWhenOnlyLetterCaseChanges) {
  const PicturePtr picture = bar.LevelPicture(1, false);
  bar.SetPathList({"HOME", "albums", "Rain SONGS"}, 1);
  EXPECT_EQ(bar.iSelected, 1);
  EXPECT_EQ(bar.PathList(), kPath);
  EXPECT_EQ(bar.LevelPicture(1, false), picture);
  // The same characters split differently between levels are the same path too.
  bar.SetPathList({"HomeAlbums", "Rain Songs"}, 0);
  EXPECT_EQ(bar.PathList(), kPath);
  // A new path keeps the pictures of the levels that remain, until a paint finds their size wrong.
  bar.SetPathList({"Home", "Playlists"}, 1);
  EXPECT_EQ(bar.PathList(), (QStringList{"Home", "Playlists"}));
  EXPECT_EQ(bar.LevelPicture(1, false), picture);
  EXPECT_FALSE(bar.LevelPicture(2, false));
}

// Digits share one width in the bar's font, so each pair of names below draws at the same width:
// the pictures must still follow the name, as though the bar had shown the second path from the start.
TEST_F(Bar, ALevelRenamedAtTheSameWidthIsDrawnWithItsNewName) {
  const struct {
    QStringList first, second;
    int selected;
  } cases[] = {
      {{"Home", "Mix 12"}, {"Home", "Mix 21"}, 1},
      {{"Home", "Set 1", "Songs"}, {"Home", "Set 2", "Songs"}, 2},
      {{"Shelf 3", "Albums"}, {"Shelf 4", "Albums"}, 1},
  };
  for (const auto& c : cases) {
    bar.SetPathList(c.first, c.selected);
    Paint();
    std::vector<qint64> widthsBefore;
    for (int level = 0; level < c.first.size(); ++level) widthsBefore.push_back(Row(level).w);
    bar.SetPathList(c.second, c.selected);
    Paint();

    PathNavigator fresh;
    fresh.resize(bar.size());
    fresh.OpenControl();
    fresh.SearchField = 1;
    fresh.SetPathList(c.second, c.selected);
    ScreenSurface s(800, fresh.height(), 2);
    fresh.PaintBar(s.g);
    for (int level = 0; level < c.second.size(); ++level) {
      ASSERT_EQ(Row(level).w, widthsBefore[size_t(level)]) << c.second.join('/').toStdString();
      for (const bool pressed : {false, true}) {
        ASSERT_TRUE(bar.LevelPicture(level, pressed));
        ASSERT_TRUE(fresh.LevelPicture(level, pressed));
        EXPECT_EQ(bar.LevelPicture(level, pressed)->Image(), fresh.LevelPicture(level, pressed)->Image())
            << c.second.join('/').toStdString() << " level " << level << " pressed " << pressed;
      }
    }
  }
}

TEST_F(Bar, TheHitTestNeverReadsPicturesOrLevelsThatAreNotThere) {
  using namespace PathNavigatorGeometry;
  const QPoint level2 = Centre(2);
  // The table still names level 2 after the path lost it: not on the level.
  bar.SetPathList({"Home"}, 0);
  EXPECT_NE(bar.ButtonCode(level2.x(), level2.y()), 2);
  // After the theme's pictures are dropped no level is hit until the next paint; the action
  // button needs no picture.
  bar.SetPathList(kPath, 2);
  bar.ClearCaches();
  EXPECT_EQ(bar.ButtonCode(Centre(1).x(), Centre(1).y()), kNoButton);
  EXPECT_EQ(bar.ButtonCode(Centre(kActionButton).x(), Centre(kActionButton).y()), kActionButton);
  // The bottom edge line lies one pixel below the picture.
  Paint();
  const ButtonRect& last = Row(2);
  EXPECT_EQ(bar.ButtonCode(Centre(2).x(), int((last.y + last.h) / 2)), kNoButton);
}

TEST_F(Bar, ABarWithNoRoomForThePathDrawsOnlyTheActionButton) {
  using namespace PathNavigatorGeometry;
  for (const int width : {40, 30, 1}) {
    bar.resize(width, 30);
    Paint(width, 1);
    EXPECT_EQ(Codes(), std::vector<int>{kActionButton}) << width;
  }
  // A width of nothing or less builds no level pictures.
  bar.ClearCaches();
  bar.RenderPathButtons(0);
  bar.RenderPathButtons(-40);
  EXPECT_FALSE(bar.LevelPicture(0, false));
}

TEST_F(Bar, ClearCachesRebuildsTheThemePicturesAtTheNextPaintButKeepsTheSearchFrame) {
  const PicturePtr action = bar.ActionPicture(false);
  const PicturePtr level = bar.LevelPicture(0, false);
  const PicturePtr search = bar.pSearch;
  ASSERT_TRUE(action && level && search);
  bar.ClearCaches();
  EXPECT_FALSE(bar.ActionPicture(false));
  Paint();
  EXPECT_TRUE(bar.ActionPicture(false));
  EXPECT_NE(bar.ActionPicture(false), action);
  EXPECT_NE(bar.LevelPicture(0, false), level);
  EXPECT_EQ(bar.pSearch, search);
}

TEST_F(Bar, WhileRedrawsAreIgnoredAPaintDrawsNothingButStillPlacesTheSearchField) {
  using namespace PathNavigatorGeometry;
  QSignalSpy placed(&bar, &PathNavigator::UpdateSearchBoxPosition);
  bar.IgnoreRedrawRequest = true;
  bar.SetPathList({"Home"}, 0);
  Paint();
  EXPECT_EQ(placed.count(), 1);
  EXPECT_EQ(Codes(), (std::vector<int>{kActionButton, 0, 1, 2}));
}

TEST_F(Bar, TheActionMenuOpensOnThePressAndCarriesOutTheChoice) {
  using namespace PathNavigatorGeometry;
  QSignalSpy path(&bar, &PathNavigator::ActionPath);
  std::vector<MenuItem> shown;
  QPoint shownAt;
  int choose = -1;
  bar.ChooseMenuItem = [&](const std::vector<MenuItem>& items, QPoint at) {
    shown = items;
    shownAt = at;
    return choose;
  };
  FakeBrowser browser;
  bar.SetDelegate(&browser);
  const std::vector<bool>& grid = browser.grid;

  // On the action button: at its bottom-left corner, and released once the menu closes.
  choose = 7;  // "View as Grid"
  const QPoint action = Centre(kActionButton);
  MouseEvents::Press(bar, action.x(), action.y());
  EXPECT_EQ(shownAt, bar.mapToGlobal(QPoint(4, 26)));
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[2].text, QStringLiteral("  Rain Songs"));
  EXPECT_TRUE(shown[2].checked);
  EXPECT_EQ(grid, std::vector<bool>{true});
  EXPECT_EQ(bar.ButtonDown(), kNoButton);

  // A contextual click anywhere: a level chosen, the current one too, raises ActionPath.
  for (const int level : {0, 2}) {
    choose = level;
    MouseEvents::Press(bar, 700, 15, Qt::RightButton);
    MouseEvents::Release(bar, 700, 15);
    ASSERT_EQ(path.count(), level == 0 ? 1 : 2);
    EXPECT_EQ(path.last().at(0).toInt(), level);
  }
  // Closed without a choice: nothing.
  choose = -1;
  MouseEvents::Press(bar, 700, 15, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(path.count(), 2);
  bar.SetDelegate(nullptr);
}

}  // namespace
