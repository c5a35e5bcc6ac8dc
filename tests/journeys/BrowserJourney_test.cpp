// A new user's ways through the browser on the player's sample library, by mouse and keys under a
// real window manager: an artist's song, the library, a search, moving back and forward, the
// player's keys once the browser is closed, and the radio directory without a network.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "support/FixtureHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

using BrowserScreen::GridCell;

// How long a list must look the same to count as settled.
constexpr qint64 kListStillMs = 700;

class BrowserJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(true));
    ASSERT_TRUE(journey.Start(StartOptions())) << journey.Error().toStdString();
    main = journey.MainWindow();
    window = journey.Geometry(main);
    ASSERT_TRUE(journey.Focus(main));
    // The home list once settled: its first opening fades in from the "Loading..." page, and the
    // rows' pictures come after the rows.
    QImage last;
    ASSERT_TRUE(journey.WaitForScreen(
        QStringLiteral("home"),
        [&](const QImage& shot) {
          const bool settled = !last.isNull() && BrowserScreen::MostlyAlike(List(shot), List(last));
          last = shot;
          return settled && BrowserScreen::ListShowsRows(journey, shot);
        },
        20000, &home))
        << "no home list";
  }
  virtual JourneyHarness::Options StartOptions() { return {}; }
  void TearDown() override {
    if (!main.isEmpty()) {
      EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString() << journey.ProgramLog().toStdString();
      EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
    }
  }

  QImage List(const QImage& shot) { return journey.Crop(shot, main, BrowserScreen::ListArea(window)); }
  QImage Bar(const QImage& shot) { return journey.Crop(shot, main, BrowserScreen::NavigationBar(window)); }
  // The grid's top two lines of titles: the level shown, whatever its pictures and selection.
  QList<QImage> Titles(const QImage& shot) {
    return {journey.Crop(shot, main, BrowserScreen::GridTitleLine(window, 0)),
            journey.Crop(shot, main, BrowserScreen::GridTitleLine(window, 1))};
  }
  // The middle of the control bar, where the playing song's times are shown.
  QImage Times(const QImage& shot) {
    return journey.Crop(shot, main, QRect(window.width() * 3 / 10, window.height() - 34, window.width() * 2 / 5, 24));
  }
  // The screen once the list has settled on rows other than `before` (its slide or fade over, and
  // not on "Loading..." while the player is asked). A selected row's scrolling title does not
  // count as the list moving, nor as a new list: the row just clicked, or the playing song's
  // mark, change the old level before the new one comes.
  // Two pictures alike are not enough on a loaded machine: a program kept waiting for the processor
  // draws nothing between them, and its slide looks as still as a list that has come to rest. The
  // list must look the same for a while.
  QImage ListChangedFrom(const QString& step, const QImage& before) {
    QImage last;
    QImage shot;
    QElapsedTimer alike;  // since when the list has looked the same
    alike.start();
    const bool settled = journey.WaitForScreen(
        step,
        [&](const QImage& now) {
          const bool same = !last.isNull() && BrowserScreen::MostlyAlike(List(now), List(last));
          if (!same) alike.restart();
          last = now;
          return same && alike.elapsed() >= kListStillMs && !BrowserScreen::MostlyAlike(List(now), List(before)) &&
                 BrowserScreen::ListShowsRows(journey, now);
        },
        20000, &shot);
    EXPECT_TRUE(settled) << step.toStdString() << ": the list did not change";
    return shot;
  }
  // Whether the window's right edge, from the navigation bar's line down past the list's first
  // rows, shows the display's black background; with the browser open (or still sliding shut) its
  // pane stands there.
  bool DisplayReachesTheRightEdge(const QImage& shot) {
    const int top = BrowserScreen::NavigationBar(window).top();
    const QImage edge =
        journey.Crop(shot, main, QRect(window.width() - 10, top, 4, 150)).convertToFormat(QImage::Format_RGB32);
    if (edge.isNull()) return false;
    int lit = 0;
    for (int y = 0; y < edge.height(); ++y) {
      const QRgb c = edge.pixel(1, y);
      lit += std::max({qRed(c), qGreen(c), qBlue(c)}) > 40;
    }
    return lit * 20 < edge.height();
  }
  QString Playing() { return journey.PlayerField(QStringLiteral("trackid")); }
  bool PlaysSomethingNew(const QString& before) {
    return JourneyHarness::WaitUntil(
        [&] {
          const auto status = journey.PlayerStatus();
          return status.value(QStringLiteral("state")) == QLatin1String("play") &&
                 !status.value(QStringLiteral("trackid")).isEmpty() &&
                 status.value(QStringLiteral("trackid")) != before;
        },
        20000);
  }

  JourneyHarness journey;
  QString main;
  QRect window;
  QImage home;
};

// Home, Artists, the first artist (its albums, itself, then its songs, in the grid), a double
// click on a song: the player plays that artist's song, and the program stays up.
TEST_F(BrowserJourney, AnArtistsSongPlays) {
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 1, 0)));
  const QImage artists = ListChangedFrom(QStringLiteral("artists"), home);
  // The artist by a click and Return.
  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 0)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  ListChangedFrom(QStringLiteral("artist"), artists);
  ASSERT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
  const QString before = Playing();
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 1, 2)));
  EXPECT_TRUE(PlaysSomethingNew(before));
  EXPECT_EQ(journey.PlayerField(QStringLiteral("art")), QStringLiteral("Amber Static"));
  journey.Screenshot(QStringLiteral("playing"));
}

// Home, the library's level, a double click on a song: it plays.
TEST_F(BrowserJourney, ALibrarySongPlays) {
  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 0)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  ListChangedFrom(QStringLiteral("library"), home);
  const QString before = Playing();
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 1, 1)));
  EXPECT_TRUE(PlaysSomethingNew(before));
  journey.Screenshot(QStringLiteral("playing"));
}

// A typed search from home, then a double click on the first song found (below the albums and
// artists found): it plays.
TEST_F(BrowserJourney, ASearchResultPlays) {
  ASSERT_TRUE(journey.Click(main, QPoint(window.width() - 38, 34)));
  ASSERT_TRUE(journey.Type(QStringLiteral("blue song")));
  ListChangedFrom(QStringLiteral("found"), home);
  const QString before = Playing();
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 0, 2)));
  EXPECT_TRUE(PlaysSomethingNew(before));
  EXPECT_EQ(journey.PlayerField(QStringLiteral("nam")), QStringLiteral("Blue Song"));
  journey.Screenshot(QStringLiteral("playing"));
}

// Road Trip opened and left for home, then a typed search: the song found plays. The search does
// not play it within the playlist opened before, which does not hold it.
TEST_F(BrowserJourney, ASongFoundAfterAPlaylistWasOpenedPlays) {
  // Road Trip is the tenth home row: Library, the five categories, the radio, the DJ list and the
  // Mixes folder come before it. The arrows walk the rows in order across the grid's lines.
  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 0)));
  for (int step = 0; step < 9; ++step) ASSERT_TRUE(journey.Key(QStringLiteral("Right")));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  const QImage road = ListChangedFrom(QStringLiteral("road-trip"), home);
  ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+shift+h")));
  const QImage back = ListChangedFrom(QStringLiteral("home-again"), road);
  ASSERT_TRUE(journey.Click(main, QPoint(window.width() - 38, 34)));
  ASSERT_TRUE(journey.Type(QStringLiteral("careless heart")));
  ListChangedFrom(QStringLiteral("found"), back);
  const QString before = Playing();
  // The first song found, below the albums and the artists it was found in.
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 0, 2)));
  EXPECT_TRUE(PlaysSomethingNew(before)) << "the player was told to play it within Road Trip";
  EXPECT_EQ(journey.PlayerField(QStringLiteral("nam")), QStringLiteral("Careless Heart"));
  journey.Screenshot(QStringLiteral("playing"));
}

// Artists, the first artist, then their albums (above the artist's own tile and songs): the
// list's play key, Option (Alt here) with Return, plays the selected album; the play button of
// another album's tile plays that one; Return opens an album on its songs (not on "0 Results
// Found"). Shift+Return in the list is Return: it opens.
TEST_F(BrowserJourney, AnAlbumBelowAnArtistPlaysAndOpensOnItsSongs) {
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 1, 0)));
  const QImage artists = ListChangedFrom(QStringLiteral("artists"), home);
  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 0)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  const QImage artist = ListChangedFrom(QStringLiteral("artist"), artists);

  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 0)));
  QString before = Playing();
  ASSERT_TRUE(journey.Key(QStringLiteral("alt+Return")));
  EXPECT_TRUE(PlaysSomethingNew(before)) << "the album did not play";
  EXPECT_EQ(journey.PlayerField(QStringLiteral("art")), QStringLiteral("Amber Static"));
  const QString firstAlbum = journey.PlayerField(QStringLiteral("alm"));
  journey.Screenshot(QStringLiteral("first-album-playing"));

  // As a hand does, the pointer comes onto the tile before it reaches the button the tile then shows.
  before = Playing();
  ASSERT_TRUE(journey.MoveTo(main, GridCell(window, 1, 0)));
  ASSERT_TRUE(journey.Click(main, BrowserScreen::GridPlayButton(window, 1, 0)));
  EXPECT_TRUE(PlaysSomethingNew(before)) << "the tile's play button did not play";
  EXPECT_EQ(journey.PlayerField(QStringLiteral("art")), QStringLiteral("Amber Static"));
  EXPECT_NE(journey.PlayerField(QStringLiteral("alm")), firstAlbum) << "the play button played the first album";
  const QImage playing = journey.Screenshot(QStringLiteral("second-album-playing"));
  EXPECT_EQ(Bar(playing), Bar(artist)) << "playing left the artist's level";

  ASSERT_TRUE(journey.Click(main, GridCell(window, 1, 0)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  const QImage album = ListChangedFrom(QStringLiteral("album"), playing);
  EXPECT_NE(Bar(album), Bar(artist)) << "Return did not open the album";
  EXPECT_GE(JourneyHarness::DrawnBands(List(album)), 4) << "the album shows no songs";
}

// A fresh start and Play (the player plays its music list, as the bar's Play button has it do):
// Locate Current Track brings the browser from home to the song, in the Library row's level.
TEST_F(BrowserJourney, LocateFindsTheSongThatPlayStarted) {
  ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("play")));
  // The program has seen it play once the song's times come up in the control bar.
  ASSERT_TRUE(
      journey.WaitForScreen(QStringLiteral("playing"), [&](const QImage& shot) { return Times(shot) != Times(home); }));
  ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+l")));
  const QImage located = ListChangedFrom(QStringLiteral("located"), home);
  EXPECT_NE(Bar(located), Bar(home)) << "the bar still shows home";
}

// Down a level, then the bar's Home crumb, forward with its next crumb, and home with the keys:
// the list and the navigation bar always show the same level. The bar names the forward level
// too, and marks the one shown.
TEST_F(BrowserJourney, BackForwardAndHomeKeepTheBarWithTheList) {
  const QImage homeBar = Bar(home);
  ASSERT_TRUE(journey.Click(main, GridCell(window, 1, 0)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  const QImage artists = ListChangedFrom(QStringLiteral("artists"), home);
  EXPECT_NE(Titles(artists), Titles(home));
  EXPECT_NE(Bar(artists), homeBar) << "the bar still shows home";

  const QRect bar = BrowserScreen::NavigationBar(window);
  ASSERT_TRUE(journey.Click(main, QPoint(bar.left() + 60, bar.center().y())));
  const QImage back = ListChangedFrom(QStringLiteral("back-home"), artists);
  EXPECT_EQ(Titles(back), Titles(home)) << "the Home crumb did not bring the home list";
  EXPECT_NE(Bar(back), Bar(artists)) << "the bar did not follow the list back";

  ASSERT_TRUE(journey.Click(main, QPoint(bar.left() + 120, bar.center().y())));
  const QImage forward = ListChangedFrom(QStringLiteral("forward"), back);
  EXPECT_EQ(Titles(forward), Titles(artists)) << "the Artists crumb did not bring the artists back";
  EXPECT_EQ(Bar(forward), Bar(artists)) << "the bar did not follow the list forward";

  ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+shift+h")));
  const QImage keys = ListChangedFrom(QStringLiteral("home-key"), forward);
  EXPECT_EQ(Titles(keys), Titles(home)) << "the Home key did not bring the home list";
  EXPECT_EQ(Bar(keys), Bar(back)) << "the bar did not follow the Home key";
}

// The browser closed with its key while its list has the keyboard: Space plays and pauses at once.
TEST_F(BrowserJourney, AfterTheBrowserClosesSpacePlaysAndPauses) {
  ASSERT_TRUE(journey.Click(main, GridCell(window, 2, 1)));  // the list takes the keyboard
  ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+b")));
  // Closed, not on its way: the pane keeps a strip at the window's right edge until its last
  // frame, so the display reaches that edge only once the pane is gone and the display has its
  // closed width.
  ASSERT_FALSE(DisplayReachesTheRightEdge(home)) << "the open pane looks like the display: the wait proves nothing";
  QImage closed;
  ASSERT_TRUE(journey.WaitForScreen(
      QStringLiteral("closed"), [&](const QImage& shot) { return DisplayReachesTheRightEdge(shot); }, 10000, &closed));
  ASSERT_TRUE(journey.Key(QStringLiteral("space")));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return journey.PlayerField(QStringLiteral("state")) == "play"; }))
      << journey.PlayerField(QStringLiteral("state")).toStdString();
  // As a user does, the second press waits for the window to show the song playing: its times come
  // up in the control bar, then count on. Their first change can come within the quarter of a
  // second in which the same key again counts as the key held down, and is dropped; the time
  // counting on comes a second into the song.
  QImage shown;
  ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("playing"), [&](const QImage& shot) {
    if (Times(shot) == Times(closed)) return false;
    if (shown.isNull()) shown = Times(shot);
    return Times(shot) != shown;
  }));
  ASSERT_TRUE(journey.Key(QStringLiteral("space")));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return journey.PlayerField(QStringLiteral("state")) == "pause"; }))
      << journey.PlayerField(QStringLiteral("state")).toStdString();
  journey.Screenshot(QStringLiteral("paused"));
}

// No network: Home, Internet Radio. The level gives up and says so, rather than "Locating Tuning
// Service..." for ever; opening it again tries again and says so again.
TEST_F(BrowserJourney, TheRadioDirectoryOfflineShowsItsFailure) {
  const QString failure = QStringLiteral("Couldn't Locate Tuning Service.");
  const QStringList messages{QStringLiteral("Locating Tuning Service..."), failure, QStringLiteral("Loading...")};
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 2)));
    ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
    QImage shot;
    EXPECT_TRUE(journey.WaitForScreen(
        QStringLiteral("radio-%1").arg(attempt),
        [&](const QImage& now) {
          const QImage list = List(now);
          // One line of text (no rows): its height is one line's, descenders included.
          return BrowserScreen::DrawnBox(list).height() < 30 && BrowserScreen::ClosestText(list, messages) == failure;
        },
        45000, &shot))
        << "still: " << BrowserScreen::ClosestText(List(shot), messages).toStdString() << " in a box "
        << BrowserScreen::DrawnBox(List(shot)).height() << " high";
    ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+shift+h")));
    // The home list again (its radio entry now selected).
    ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("home-again-%1").arg(attempt),
                                      [&](const QImage& now) { return BrowserScreen::ListShowsRows(journey, now); }));
  }
}

// The radio directory served from this machine: its levels as the directory sends them.
class RadioJourney : public BrowserJourney {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory.Start());
    for (const char* id : {"-12", "1", "102", "103"}) {
      QFile level(TestEnvironment::FixturePath(QStringLiteral("radio/level_%1.xml").arg(QLatin1String(id))));
      ASSERT_TRUE(level.open(QIODevice::ReadOnly)) << id;
      directory.SetRoute(QStringLiteral("/xml/index.xml?tuning_id=%1").arg(QLatin1String(id)),
                         {.body = level.readAll()});
    }
    BrowserJourney::SetUp();
  }
  JourneyHarness::Options StartOptions() override {
    JourneyHarness::Options options;
    options.environment.insert(QStringLiteral("VARNOLITE_RADIO_DIRECTORY"), directory.BaseUrl());
    return options;
  }
  // Whether the directory was asked for the level `id`.
  bool Asked(const QString& id) const {
    const QByteArray query = "tuning_id=" + id.toLatin1();
    for (const QByteArray& request : directory.Requests()) {
      if (request.left(request.indexOf('\n')).contains(query)) return true;
    }
    return false;
  }

  FixtureHttpServer directory;
};

// Home, Internet Radio: the directory's genres, and a double click on one opens that genre.
TEST_F(RadioJourney, ADoubleClickOpensTheGenreClicked) {
  ASSERT_TRUE(journey.Click(main, GridCell(window, 0, 2)));
  ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
  const QImage radio = ListChangedFrom(QStringLiteral("radio"), home);
  // "The Blues", in the middle of the third line (below two dividers, a little lower than a plain
  // grid's cell), opened with a double click straight after the level showed.
  ASSERT_FALSE(Asked(QStringLiteral("102")));
  ASSERT_TRUE(journey.DoubleClick(main, GridCell(window, 1, 2) + QPoint(0, 8)));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return Asked(QStringLiteral("102")); })) << "The Blues was not opened";
  // Its stations, as the directory listed them.
  EXPECT_TRUE(journey.WaitForScreen(QStringLiteral("the-blues"),
                                    [&](const QImage& shot) { return BrowserScreen::ListShowsRows(journey, shot); }));
  EXPECT_FALSE(Asked(QStringLiteral("103"))) << "Jazz was opened";
}

}  // namespace
