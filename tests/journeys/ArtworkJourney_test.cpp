// A new user's way to losing an album's artwork: a searched song played on its own until its
// playlist ends, then Play. The album's next songs show their cached picture again, not the
// no-artwork face.
#include <gtest/gtest.h>

#include <QColor>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"

namespace {

using BrowserScreen::GridCell;

// The middle of the display's artwork square in the first-start window (the browser on the right
// half): inside the picture whatever its frame.
QRect ArtMiddle(const QRect& window) { return QRect(window.width() / 7, 70, window.width() / 4, window.width() / 4); }

// Share of the pixels with a colour of their own: the sample library's covers are colourful, the
// no-artwork face and the idle card are grey.
double Colourful(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  qint64 coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) coloured += QColor(image.pixel(x, y)).hsvSaturation() > 60;
  return image.isNull() ? 0 : double(coloured) / (qint64(image.width()) * image.height());
}

class ArtworkJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = JourneyHarness::MissingTools(true);
    if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
    ASSERT_TRUE(journey.Start()) << journey.Error().toStdString();
    main = journey.MainWindow();
    window = journey.Geometry(main);
    ASSERT_TRUE(journey.Focus(main));
    ASSERT_TRUE(journey.WaitForScreen(
        QStringLiteral("home"), [&](const QImage& shot) { return BrowserScreen::ListShowsRows(journey, shot); }, 20000,
        &home))
        << "no home list";
  }
  void TearDown() override {
    if (main.isEmpty()) return;
    EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString() << journey.ProgramLog().toStdString();
    EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  }
  QImage Art(const QImage& shot) { return journey.Crop(shot, main, ArtMiddle(window)); }
  QImage List(const QImage& shot) { return journey.Crop(shot, main, BrowserScreen::ListArea(window)); }
  bool Plays(const QString& title) {
    return JourneyHarness::WaitUntil(
        [&] {
          const auto status = journey.PlayerStatus();
          return status.value(QStringLiteral("state")) == QLatin1String("play") &&
                 (title.isEmpty() || status.value(QStringLiteral("nam")) == title);
        },
        15000);
  }
  // The display shows a cover (after its second of waiting for the player's export).
  bool ShowsArt(const QString& step) {
    QImage shot;
    const bool shown = journey.WaitForScreen(
        step, [&](const QImage& now) { return Colourful(Art(now)) > 0.4; }, 15000, &shot);
    if (!shown) ADD_FAILURE() << step.toStdString() << ": no artwork, " << Colourful(Art(shot)) << " colourful";
    return shown;
  }

  JourneyHarness journey;
  QString main;
  QRect window;
  QImage home;
};

TEST_F(ArtworkJourney, AfterAPlaylistEndedTheAlbumsSongsShowTheirArtwork) {
  // The song found by a typed search, played by a double click: a playlist of that one song.
  ASSERT_TRUE(journey.Click(main, QPoint(window.width() - 38, 34)));
  ASSERT_TRUE(journey.Type(QStringLiteral("under the heart")));
  // The results once settled: not the home list any more, and alike in two shots in a row.
  QImage last;
  ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("found"), [&](const QImage& shot) {
    const QImage list = List(shot);
    const bool settled = !last.isNull() && BrowserScreen::MostlyAlike(list, last);
    last = list;
    return settled && !BrowserScreen::MostlyAlike(list, List(home)) && BrowserScreen::ListShowsRows(journey, shot, 2);
  }));
  // The song, below the album and the artist found.
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 0, 2)));
  ASSERT_TRUE(Plays(QStringLiteral("Under the Heart"))) << journey.PlayerField(QStringLiteral("nam")).toStdString();
  const QString album = journey.PlayerField(QStringLiteral("alm"));
  ASSERT_TRUE(ShowsArt(QStringLiteral("playing")));

  // Its playlist ends: the player stops with no track, the display shows its idle card.
  // ("next" past the last song answers that it moved nowhere: only the state tells.)
  journey.PlayerCommand(QStringLiteral("next"));
  ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return journey.PlayerField(QStringLiteral("state")) == "stop"; }));
  ASSERT_TRUE(
      journey.WaitForScreen(QStringLiteral("ended"), [&](const QImage& shot) { return Colourful(Art(shot)) < 0.1; }));

  // Play: a song of the same album comes, and with it the album's cover.
  ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("play")));
  ASSERT_TRUE(Plays(QString()));
  EXPECT_EQ(journey.PlayerField(QStringLiteral("alm")), album) << "another album plays: the journey proves nothing";
  EXPECT_TRUE(ShowsArt(QStringLiteral("played-again")));
}

}  // namespace
