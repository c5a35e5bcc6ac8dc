// The browser list's launch button end to end: an empty list offers to start the player while it is
// not running, a press starts the stand-in player, and the list follows its state.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "controls/LargeList.h"
#include "controls/MouseEvents.h"
#include "controls/ScreenSurface.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"
#include "support/PlayerProcess.h"

namespace {

class BrowserPaneLaunchTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Only the button starts the player here: the window's own start-up steps and its browser's
    // first opening (which asks for the playlists and so may start the player too, depending on
    // what earlier tests left in the browser's caches) are off.
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    window->tmrBrowserOpenDelay()->SetMode(Timer::ModeOff);
    list = window->list();
    list->resize(300, 200);
    // No player runs, as the last status poll found: a test before may have left it answering.
    GlobalModule::iTunesResponsive = false;
    iTunesAccessManager::LaunchOverride = [this](const QString& executable) {
      launched << executable;
      return started = player.Start();
    };
  }
  void TearDown() override {
    iTunesAccessManager::LaunchOverride = nullptr;
    Clock::UseManualClock(false);
    player.Stop();
    MainWindowTest::TearDown();
  }
  // Paints the list and answers its launch button as registered, or nothing when it shows none.
  std::optional<LargeList::RegisteredButton> PaintedButton() {
    ScreenSurface s(300, 200, 1);
    list->Draw(s.g, -1, -1, -1, -1);
    for (const auto& b : list->registeredButtons) {
      if (b.type == "open_itunes" && b.w >= 0) return b;
    }
    return std::nullopt;
  }
  int CaptionWidth(const QString& caption) {
    ScreenSurface s(300, 200, 1);
    s.g.SetTextSize(std::max(13, list->GetTextScaled(&s.g)));
    return int(s.g.StringWidth(caption));
  }

  LargeList* list = nullptr;
  PlayerProcess player;
  QStringList launched;
  bool started = false;
};

TEST_F(BrowserPaneLaunchTest, APressOnTheLaunchButtonStartsThePlayerAndTheListFollowsIt) {
  ASSERT_FALSE(GlobalModule::iTunesIsOpen());
  ASSERT_FALSE(ProcessServices::IsPlayerRunning());
  ASSERT_FALSE(iTunesAccessManager::LocateiTunesApp().isEmpty());
  list->DeleteAllRows();
  list->SetEmptyMessage(QString());
  const auto shown = PaintedButton();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->w, CaptionWidth(QStringLiteral("Start iTunes")));

  Clock::UseManualClock(true);
  const QPoint centre(shown->x + shown->w / 2, shown->y + shown->h / 2);
  list->HandleMouseMove(centre.x(), centre.y());
  MouseEvents::Press(*list, centre.x(), centre.y());
  MouseEvents::Send(*list, QEvent::MouseButtonRelease, centre.x(), centre.y());
  ASSERT_EQ(launched.size(), 1);
  EXPECT_TRUE(launched[0].endsWith(QStringLiteral("/varnolite-player")));
  EXPECT_TRUE(started);

  // The caption says the player is starting, and keeps saying so past its first two seconds while
  // the status poll has not seen the launched player yet: a player that is starting is never
  // offered to be started again.
  for (qint64 tick = 1; tick <= 120; ++tick) {
    Clock::AdvanceTicks(1);
    if (tick != 1 && tick != 119 && tick != 120) continue;
    const auto b = PaintedButton();
    ASSERT_TRUE(b.has_value()) << tick;
    EXPECT_EQ(b->w, CaptionWidth(QStringLiteral("Starting iTunes..."))) << tick;
  }

  // The player answers: the next empty message no longer offers to start it.
  EXPECT_TRUE(GlobalModule::iTunesIsOpen());
  list->SetEmptyMessage(QString());
  EXPECT_FALSE(list->ShowLaunchButton);
  EXPECT_FALSE(PaintedButton().has_value());
}

}  // namespace
