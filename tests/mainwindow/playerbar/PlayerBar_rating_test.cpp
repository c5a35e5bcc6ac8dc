// Rating from the window against a fake player: the menu's check mark, what is sent, a refusal,
// and which presses on the stars do what.
#include <gtest/gtest.h>

#include <QAction>

#include "core/GlobalModule_System.h"
#include "core/ShellState.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "mainwindow/shared/FramePointer.h"

namespace {

class RatingTest : public PlayerBarTest {
 protected:
  void SetUp() override {
    shell.UseTheApplicationsMenuBar();
    PlayerBarTest::SetUp();
    track().sCurrentTrackID = QStringLiteral("123");
    track().iTrackKind = 0;
    stars()->resize(118, 24);
    stars()->DrawWidth = 118;
    stars()->DrawHeight = 24;
  }
  void TearDown() override {
    ShellState::KioskMode = false;
    FramePointer::ButtonDownOverride = nullptr;
    PlayerBarTest::TearDown();
  }
  RateControl* stars() { return window->cRating(); }
  // The index of the one checked rating menu item, or -1 when not exactly one is checked.
  int Marked() {
    int marked = -1, count = 0;
    for (int n = 0; n <= 5; ++n) {
      if (window->FileRatingStar(n)->isChecked()) marked = n, ++count;
    }
    return count == 1 ? marked : -1;
  }
  QString MarkedCaption() { return window->FileRatingStar(Marked())->text(); }

  // The window's rating items are the application's menu bar's.
  FakeAppShell shell;
};

TEST_F(RatingTest, MenuMarksTheStarsWholeStarsOnly) {
  ASSERT_NE(window->FileRatingStar(0), nullptr);
  const std::pair<int, QString> cases[] = {{100, QStringLiteral("★★★★★")},
                                           {59, QStringLiteral("★★")},
                                           {50, QStringLiteral("★★")},
                                           {0, QStringLiteral("None")}};
  for (const auto& [rating, caption] : cases) {
    stars()->Rating = rating;
    bar().UpdateRatingMenuToControl();
    EXPECT_EQ(MarkedCaption(), caption) << rating;
  }
}

TEST_F(RatingTest, AMenuPickSendsTheRatingAndTheTrackAndARefusalRevertsToThePlayersRating) {
  Reply(QStringLiteral("DoSetRating"), "");  // no answer counts as taken
  bar().SetRating(60);
  EXPECT_EQ(CallsOf(QStringLiteral("DoSetRating")), QStringList{QStringLiteral("60:123")});
  EXPECT_EQ(stars()->Rating, 60);
  EXPECT_EQ(MarkedCaption(), QStringLiteral("★★★"));

  track().que.rating = QStringLiteral("40");
  Reply(QStringLiteral("DoSetRating"), "false");
  window->tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  bar().SetRating(100);
  EXPECT_EQ(bar().state().iBezelKind, 15);
  EXPECT_EQ(stars()->Rating, 40);
  EXPECT_EQ(MarkedCaption(), QStringLiteral("★★"));
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeOff);
  EXPECT_EQ(window->nowPlaying().state().que.rating, QStringLiteral("40"));  // left as the player said
}

TEST_F(RatingTest, PressesOnTheStarsByKindOfTrack) {
  FramePointer::ButtonDownOverride = [] { return true; };
  // Kiosk mode first, even for a stream.
  ShellState::KioskMode = true;
  track().iTrackKind = 1;
  EXPECT_FALSE(bar().cRating_MouseDown(stars(), 70, 10));
  EXPECT_EQ(bar().state().iBezelKind, 16);
  ShellState::KioskMode = false;
  bar().cRating_MouseDown(stars(), 70, 10);
  EXPECT_EQ(bar().state().iBezelKind, 17);
  // A CD track: the press changes nothing and nothing follows it.
  for (const qint64 kind : {2, 3}) {
    track().iTrackKind = kind;
    stars()->Rating = 20;
    EXPECT_FALSE(bar().cRating_MouseDown(stars(), 110, 10));
    EXPECT_EQ(stars()->Rating, 20);
    EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeOff);
  }
  EXPECT_TRUE(calls.isEmpty());
  // A library track: the stars follow the press, the drag timer follows the pointer, nothing is
  // sent while the button is down.
  track().iTrackKind = 0;
  EXPECT_FALSE(bar().cRating_MouseDown(stars(), 60, 10));
  EXPECT_EQ(stars()->Rating, 60);
  EXPECT_EQ(window->frame().state().cMouseDragControl, stars());
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeMultiple);
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
