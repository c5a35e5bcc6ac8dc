// A start with the player playing a song of a large library (200,000 tracks) under a real window
// manager: the window walks to the song, asking the player for the Library's list once, and ends
// with that song selected, its row in the middle of the list. The player takes seconds to build
// that list; a second request (the level rebuilt after the first status polls, the walk's level
// emptied under it) is what left the Library at its top, the playing song neither selected nor in
// view. The walk centred the row from the layout of the list's last paint, the home list's, and
// the row then came out as the bottom row on screen. At a start whose Library comes back with the
// row the user left selected there (another song; the player has gone on a few songs since), that
// row is brought back too: the playing song's row still ends in the middle, selected. Restarted a
// few times, each time with another song playing, near the end of the list and in its middle, in
// the grid and in the list view, the first with fresh settings. The library is written once and
// the player reads it once: the starts share them (the writing and each start's wait for the
// status polls after the list are most of the journey's time). VARNOLITE_START_JOURNEY_SONGS sets
// another size of library (by hand: 1,000,000).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "bridge/ScriptArguments.h"
#include "core/Preferences.h"
#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"
#include "platform/ScriptRunner.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/TestEnvironment.h"

namespace {

int LibrarySongs() {
  bool given = false;
  const int songs = qEnvironmentVariableIntValue("VARNOLITE_START_JOURNEY_SONGS", &given);
  return given && songs > 100 ? songs : 200000;
}
// Status requests after the Library's list: the polls of a few seconds, past the one that used to
// have the level rebuilt.
constexpr int kPollsAfterTheList = 6;

// A song of the Library's list as the player holds it.
struct LibrarySong {
  int trackId = 0;
  int entryId = 0;
  int index = 0;  // its row in the Library
};

// Each start: the view, and where its song is in the Library (a row counted from its end, or its
// middle). Near the end, the song is still more than half a screen from the last row: its row can
// be centred. A start that comes back to the Library as the start before left it plays a song a few
// songs on from that start's: the Library brings back the row the user last chose there (the row
// above a song, or the song played from the list), a few rows from the playing song's.
struct StartCase {
  bool grid;
  int fromEnd;                      // 0: the middle of the list
  bool leftSelectionAbove = false;  // the user selects the row above the song before quitting
  bool comesBack = false;           // the Library comes back with the user's row; the song is a few on
};
constexpr int kSongsOnSinceTheLastStart = 3;
// One start shows each case once: fresh settings in the grid near the end, the list in the middle,
// and the Library coming back in both views.
constexpr StartCase kStartCases[] = {{true, 40}, {false, 0, true}, {false, 0, false, true}, {true, 0, false, true}};
constexpr int kStarts = int(std::size(kStartCases));

class PlayingSongAtStartJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(true));
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("library.xml"));
    ASSERT_TRUE(WriteLibrary(file));
    JourneyHarness::Options options;
    options.playerArguments = {QStringLiteral("--library"), file};
    options.playerAnswersWithinMs = 120000;
    options.environment.insert(QStringLiteral("VARNOLITE_PLAYER_LOG_REQUESTS"), QStringLiteral("1"));
    // The program's first start comes once the player plays the first start's song.
    options.launchProgram = false;
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString();
  }
  // Writes the library and notes the songs the starts play. The library is gone before anything
  // starts: a test program holding a million songs forks its children slowly.
  bool WriteLibrary(const QString& file) {
    const player::Library library = player::MakeLargeLibrary(LibrarySongs());
    for (const player::Playlist& playlist : library.Playlists()) {
      if (playlist.special != player::PlaylistKind::Library) continue;
      libraryID = playlist.id;
      // Each start finds another song than the run before selected.
      const int count = int(playlist.entries.size());
      for (int start = 0; start < kStarts; ++start) {
        const StartCase& c = kStartCases[start];
        const int index = c.comesBack     ? songs.back().index + kSongsOnSinceTheLastStart
                          : c.fromEnd > 0 ? count - c.fromEnd
                                          : count / 2 + start;
        const player::PlaylistEntry& entry = playlist.entries[size_t(index)];
        songs.push_back(LibrarySong{entry.trackId, entry.entryId, index});
      }
    }
    // Straight to the file: some 300 MB, which the program's safe replace would first hold whole
    // and then wait to have on the disk, seconds more on a busy machine, for a file the test throws
    // away.
    QFile out(file);
    return !libraryID.isEmpty() && out.open(QIODevice::WriteOnly) && player::WriteLibraryXml(library, out) &&
           out.flush();
  }
  void TearDown() override {
    if (journey.Alive()) {
      EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
    }
  }

  // The player plays the song as the program's browser would have it play.
  bool Play(const LibrarySong& song) {
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
      ScriptRunner::DropConnections();
      qputenv("XDG_RUNTIME_DIR", before);
    });
    qputenv("XDG_RUNTIME_DIR", journey.Environment().value(QStringLiteral("XDG_RUNTIME_DIR")).toUtf8());
    ScriptRunner::DropConnections();
    const ScriptReply reply = ScriptRunner::Send(
        QStringLiteral("BrowserPlayTrack"),
        ScriptArguments::BrowserPlayTrack(QString::number(song.trackId), libraryID, QString::number(song.entryId)));
    return reply.answered && JourneyHarness::WaitUntil([&] {
             return journey.PlayerField(QStringLiteral("trackid")) == QString::number(song.trackId) &&
                    journey.PlayerField(QStringLiteral("state")) == QLatin1String("play");
           });
  }

  // The requests the player was sent since `from` (a length of its log), one per line.
  QStringList RequestsSince(qint64 from) const {
    QFile log(QDir(journey.OutputFolder()).filePath(QStringLiteral("player.log")));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from)) return {};
    QStringList requests;
    for (const QByteArray& line : log.readAll().split('\n')) {
      static const QByteArray kTold = "varnolite-player: request ";
      if (line.startsWith(kTold)) requests << QString::fromUtf8(line.mid(kTold.size()));
    }
    return requests;
  }
  qint64 LogLength() const {
    return QFileInfo(QDir(journey.OutputFolder()).filePath(QStringLiteral("player.log"))).size();
  }
  // Requests for a playlist's list, a first page or the whole: at a start, the Library's.
  static bool AsksForAList(const QString& request) {
    return request.startsWith(QLatin1String("BrowserGetListPlaylist "));
  }
  static int ListRequests(const QStringList& requests) {
    return int(std::count_if(requests.begin(), requests.end(), &AsksForAList));
  }
  // Status polls after the first request for a list.
  static int PollsAfterTheList(const QStringList& requests) {
    const auto list = std::find_if(requests.begin(), requests.end(), &AsksForAList);
    return int(std::count_if(list, requests.end(),
                             [](const QString& r) { return r.startsWith(QLatin1String("DoGetStatus")); }));
  }

  // The grid or the list view from the next start on, as the View menu leaves it.
  void ChooseView(bool grid) {
    JourneySettings::Read(journey.Home(), [grid] {
      Preferences::BrowserDefaultView = grid ? QStringLiteral("hybrid") : QStringLiteral("list");
      EXPECT_TRUE(Preferences::Save());
    });
  }

  // Where the player is in the song it plays, in seconds.
  double PlayerPosition() const {
    return journey.PlayerField(QStringLiteral("posi")).section(QLatin1Char(','), 0, 0).toDouble();
  }

  QTemporaryDir folder;
  JourneyHarness journey;
  QString libraryID;
  std::vector<LibrarySong> songs;
};

TEST_F(PlayingSongAtStartJourney, EachStartAsksForTheLibraryOnceAndCentresThePlayingSong) {
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE(testing::Message() << "start " << start + 1);
    const StartCase& c = kStartCases[start];
    const LibrarySong& song = songs[size_t(start)];
    ASSERT_TRUE(Play(song)) << "the player does not play track " << song.trackId;
    // The first start as a new user's: no settings yet.
    if (start == 0) QFile::remove(journey.SettingsFile());
    if (start > 0 && c.grid != kStartCases[start - 1].grid) ChooseView(c.grid);
    const qint64 logFrom = LogLength();
    ASSERT_TRUE(journey.StartProgramAgain()) << journey.Error().toStdString();
    // The walk has had its list, and the polls that follow it have come.
    EXPECT_TRUE(JourneyHarness::WaitUntil(
        [&] { return PollsAfterTheList(RequestsSince(logFrom)) >= kPollsAfterTheList; }, 120000))
        << RequestsSince(logFrom).join('\n').toStdString();
    // And the list has settled on its rows.
    const QString main = journey.MainWindow();
    const QRect window = journey.Geometry(main);
    QImage last;
    EXPECT_TRUE(journey.WaitForScreen(
        QStringLiteral("start %1").arg(start + 1),
        [&](const QImage& shot) {
          const QImage list = journey.Crop(shot, main, BrowserScreen::ListArea(window));
          const bool settled = !last.isNull() && BrowserScreen::MostlyAlike(list, last);
          last = list;
          return settled && BrowserScreen::ListShowsRows(journey, shot);
        },
        60000));
    const QStringList requests = RequestsSince(logFrom);
    EXPECT_EQ(ListRequests(requests), 1) << requests.join('\n').toStdString();
    // The playing song's row stands in the middle of the list: its middle within half a row of the
    // list's. The row above or below the middle one would be a row away.
    const QRect row = BrowserScreen::SelectedRow(last, c.grid);
    ASSERT_FALSE(row.isEmpty()) << "no row shows selected";
    const int shown = last.height();
    std::printf("start %d, %s view%s, song %d of %d: the selected row's middle at %.1f of %.1f rows shown (%.2f)\n",
                start + 1, c.grid ? "grid" : "list", c.comesBack ? ", the Library as it was left" : "", song.index + 1,
                LibrarySongs(), row.center().y() / double(row.height()), shown / double(row.height()),
                row.center().y() / double(shown));
    EXPECT_NEAR(row.center().y(), shown / 2, row.height() / 2)
        << "the selected row at " << row.top() << ".." << row.bottom() << " of " << shown << " pixels";
    // Return plays the selected row: the playing song starts again from its beginning. Another row
    // selected would play another song; none, and the song would play on.
    const QString track = QString::number(song.trackId);
    ASSERT_EQ(journey.PlayerField(QStringLiteral("trackid")), track);
    const double before = PlayerPosition();
    ASSERT_GT(before, 3) << "the song has played too short a time to tell a new start";
    ASSERT_TRUE(journey.Focus(main));
    ASSERT_TRUE(journey.Key(QStringLiteral("Return")));
    EXPECT_TRUE(JourneyHarness::WaitUntil([&] {
      return journey.PlayerField(QStringLiteral("trackid")) == track && PlayerPosition() < before - 2;
    })) << "playing track "
        << journey.PlayerField(QStringLiteral("trackid")).toStdString() << " at " << PlayerPosition()
        << " s, not track " << song.trackId << " from its start";
    // The user leaves another row of the Library selected, which the next start brings back.
    if (c.leftSelectionAbove) {
      ASSERT_TRUE(journey.Key(QStringLiteral("Up")));
      EXPECT_TRUE(
          journey.WaitForScreen(QStringLiteral("start %1, the row above").arg(start + 1), [&](const QImage& shot) {
            const QRect selected =
                BrowserScreen::SelectedRow(journey.Crop(shot, main, BrowserScreen::ListArea(window)), c.grid);
            return !selected.isEmpty() && selected.bottom() <= row.top();
          }));
    }
    ASSERT_TRUE(journey.Quit()) << journey.Error().toStdString();
    // The list's own faults are logged as errors; the walk makes none (the repaints queued for
    // the level before it were once flushed after the home list's fewer rows came, as errors).
    const QStringList errors =
        journey.ProgramLog().split(QLatin1Char('\n')).filter(QStringLiteral("<Error> LargeList."));
    std::printf("start %d: %d error lines of the list\n", start + 1, int(errors.size()));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  }
}

}  // namespace
