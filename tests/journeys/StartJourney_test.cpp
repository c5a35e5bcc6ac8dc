// The first thing a new user sees: the program starts beside the player on its sample library,
// shows its window with the browser's home list, and quits cleanly when asked.
#include <gtest/gtest.h>

#include <QDir>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "support/TestEnvironment.h"

namespace {

class StartJourney : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(GetParam())); }
  JourneyHarness journey;
};

TEST_P(StartJourney, StartsShowsTheHomeListAndQuits) {
  JourneyHarness::Options options;
  options.windowManager = GetParam();
  ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  const QString main = journey.MainWindow();
  ASSERT_FALSE(main.isEmpty());
  EXPECT_GT(journey.Geometry(main).width(), 100);
  // The browser opens at the first start with the home list: the library, the categories, the
  // player's special playlists and the user's playlists.
  EXPECT_TRUE(journey.WaitForScreen(QStringLiteral("home-list"), [&](const QImage& shot) {
    return BrowserScreen::ListShowsRows(journey, shot);
  })) << "no home list";
  EXPECT_EQ(journey.PlayerStatus().value(QStringLiteral("state")).isEmpty(), false);
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
}

// A first start from the desktop's menu: no player runs, and the program starts its own. The home
// list comes once that player answers, and meanwhile the list says the player is starting and
// never offers to start it. (The wait is generous: the player answers within a fraction of a
// second of its start, and the program looks for it that often.)
TEST(FirstStartJourney, WithNoPlayerRunningTheHomeListComesWithoutOfferingToStartThePlayer) {
  const QString missing = JourneyHarness::MissingTools(true);
  if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
  JourneyHarness journey;
  JourneyHarness::Options options;
  options.startPlayer = false;
  ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  const QString main = journey.MainWindow();
  const QRect window = journey.Geometry(main);
  const QString offer = QStringLiteral("Start iTunes");
  const QStringList messages{offer, QStringLiteral("Starting iTunes..."), QStringLiteral("Loading...")};
  int offered = 0;
  EXPECT_TRUE(journey.WaitForScreen(QStringLiteral("home-list"), [&](const QImage& shot) {
    if (BrowserScreen::ListShowsRows(journey, shot)) return true;
    // One line of text on the empty list: the launch link or a message.
    const QImage list = journey.Crop(shot, main, BrowserScreen::ListArea(window));
    const QRect drawn = BrowserScreen::DrawnBox(list);
    if (!drawn.isEmpty() && drawn.height() < 30 && BrowserScreen::ClosestText(list, messages) == offer) {
      ++offered;
      // The picture read as the offer, kept as it was: a later one may show the list already.
      shot.save(QDir(journey.OutputFolder()).filePath(QStringLiteral("offered-%1.png").arg(offered)));
    }
    return false;
  })) << "no home list";
  EXPECT_EQ(offered, 0) << "the list offered to start the player that was starting";
  EXPECT_FALSE(journey.PlayerStatus().isEmpty()) << "the program's player does not answer";
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, StartJourney, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "bare"; });

}  // namespace
