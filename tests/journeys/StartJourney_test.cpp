// The first thing a new user sees: the program starts beside the player on its sample library,
// shows its window with the browser's home list, and quits cleanly when asked.
#include <gtest/gtest.h>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "support/TestEnvironment.h"

namespace {

class StartJourney : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(GetParam()));
  }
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

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, StartJourney, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "bare"; });

}  // namespace
