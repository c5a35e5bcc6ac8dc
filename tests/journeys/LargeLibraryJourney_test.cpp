// The Library level of a large collection (100,000 tracks) opened from the browser's home under a
// real window manager, with the status poll running: the window answers the window manager's
// pings all along. The player takes a good part of a second to build the level's reply (about
// 9 MB) and answers one request at a time, so a window that waited on it anywhere (a status poll
// fired inside the list's slide, the reply read or the rows made in one go) would leave the pings
// unanswered for as long.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/WindowPing.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/TestEnvironment.h"

namespace {

using BrowserScreen::GridCell;

constexpr int kTracks = 100000;
// How long the window may take to answer a ping: far above what a loaded two-core machine needs to
// turn a busy window's event loop between two slices of work, below the time the player takes to
// answer for the level.
constexpr qint64 kAnswerWithinMs = 1000;
// A ping left unanswered this long counts as this long.
constexpr int kPingGivesUpMs = 6000;

class LargeLibraryJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(true));
    ASSERT_TRUE(folder.isValid());
    const QString library = folder.filePath(QStringLiteral("library.xml"));
    QElapsedTimer step;
    step.start();
    ASSERT_TRUE(player::WriteLibraryFile(player::MakeLargeLibrary(kTracks), library));
    RecordProperty("library_written_ms", int(step.restart()));
    JourneyHarness::Options options;
    options.playerArguments = {QStringLiteral("--library"), library};
    // Reading 100,000 tracks takes the player several seconds alone on a two-core machine.
    options.playerAnswersWithinMs = 90000;
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
    RecordProperty("started_ms", int(step.elapsed()));
    main = journey.MainWindow();
    window = journey.Geometry(main);
    ASSERT_TRUE(journey.Focus(main));
    ping = std::make_unique<WindowPing>(journey.Display());
    ASSERT_TRUE(ping->Ready());
    // The home list once settled (its first opening fades in, the rows' pictures come later).
    QImage last;
    ASSERT_TRUE(journey.WaitForScreen(
        QStringLiteral("home"),
        [&](const QImage& shot) {
          const bool settled = !last.isNull() && BrowserScreen::MostlyAlike(List(shot), List(last));
          last = shot;
          return settled && BrowserScreen::ListShowsRows(journey, shot);
        },
        60000, &home))
        << "no home list";
  }
  void TearDown() override {
    if (!main.isEmpty()) {
      EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString() << journey.ProgramLog().toStdString();
      EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
    }
  }

  QImage List(const QImage& shot) { return journey.Crop(shot, main, BrowserScreen::ListArea(window)); }
  void Ping() {
    const qint64 ms = ping->RoundTripMs(main, kPingGivesUpMs);
    slowestMs = std::max(slowestMs, ms < 0 ? qint64(kPingGivesUpMs) : ms);
  }

  QTemporaryDir folder;
  JourneyHarness journey;
  std::unique_ptr<WindowPing> ping;
  QString main;
  QRect window;
  QImage home;
  qint64 slowestMs = 0;
};

// Library chosen at home by a click and Return: pinged between screenshots until the list has
// settled on the level's rows, the window never takes long to answer.
TEST_F(LargeLibraryJourney, OpeningTheLibraryKeepsTheWindowAnswering) {
  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 0)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  QImage last;
  const bool opened = journey.WaitForScreen(
      QStringLiteral("library"),
      [&](const QImage& shot) {
        // A few pings between two screenshots: the screenshot tool alone would miss a short freeze.
        for (int i = 0; i < 5; ++i) Ping();
        const bool settled = !last.isNull() && BrowserScreen::MostlyAlike(List(shot), List(last));
        last = shot;
        // Not the home list with the clicked row selected: the Library's own rows.
        return settled && !BrowserScreen::MostlyAlike(List(shot), List(home)) &&
               BrowserScreen::ListShowsRows(journey, shot);
      },
      60000);
  EXPECT_TRUE(opened) << "the Library level never showed";
  // And a little after: the poll that follows the opening.
  QElapsedTimer after;
  after.start();
  while (after.elapsed() < 3000) Ping();
  RecordProperty("slowest_ping_ms", int(slowestMs));
  EXPECT_LT(slowestMs, kAnswerWithinMs) << "the window left a ping unanswered this long";
}

}  // namespace
