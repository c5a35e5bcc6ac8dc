/*
 * Checks the text side of the player's command line: how arguments become a mode, a library file
 * and an error, and how a status reply becomes lines to print. ParseCommandLine and ReadableStatus
 * are called directly on literal input, so the tests need no running player. The parsing tests
 * walk tables whose checks do not stop the test, so one run reports every wrong row.
 */
#include <gtest/gtest.h>

#include "player/PlayerCommandLine.h"

namespace {

TEST(PlayerCommandLine, ParsesOneCommand) {
  using namespace player;
  struct Case {
    // The arguments hold no program name: an empty list stands for a plain start and gives Run.
    QStringList args;
    CommandLine::Mode mode;
  } cases[] = {
      {{}, CommandLine::Mode::Run},
      {{QStringLiteral("--sample")}, CommandLine::Mode::Run},
      {{QStringLiteral("status")}, CommandLine::Mode::Status},
      {{QStringLiteral("speakers")}, CommandLine::Mode::Speakers},
      {{QStringLiteral("play")}, CommandLine::Mode::Play},
      {{QStringLiteral("pause")}, CommandLine::Mode::Pause},
      {{QStringLiteral("next")}, CommandLine::Mode::Next},
      {{QStringLiteral("quit")}, CommandLine::Mode::Quit},
      {{QStringLiteral("--help")}, CommandLine::Mode::Help},
      {{QStringLiteral("rewind")}, CommandLine::Mode::Invalid},
      {{QStringLiteral("play"), QStringLiteral("next")}, CommandLine::Mode::Invalid},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.mode, c.mode) << c.args.join(QLatin1Char(' ')).toStdString();
    // An error text is set exactly when the mode is Invalid, so "rewind" must carry one and
    // "status" must not.
    EXPECT_EQ(parsed.error.isEmpty(), c.mode != CommandLine::Mode::Invalid);
  }
}

TEST(PlayerCommandLine, TakesALibraryFileOnlyForRunning) {
  using namespace player;
  struct Case {
    QStringList args;
    CommandLine::Mode mode;
    // Rows that are Invalid expect "", which also matches an unset QString, since Qt compares null
    // and empty strings as equal.
    const char* file;
  } cases[] = {
      {{QStringLiteral("--library"), QStringLiteral("/m/lib.xml")}, CommandLine::Mode::Run, "/m/lib.xml"},
      {{QStringLiteral("--library=/m/a b.xml")}, CommandLine::Mode::Run, "/m/a b.xml"},
      {{QStringLiteral("--library"), QStringLiteral("status")}, CommandLine::Mode::Run, "status"},  // a file named so
      {{QStringLiteral("--library")}, CommandLine::Mode::Invalid, ""},
      {{QStringLiteral("--library=")}, CommandLine::Mode::Invalid, ""},
      {{QStringLiteral("--library"), QStringLiteral("a"), QStringLiteral("--library"), QStringLiteral("b")},
       CommandLine::Mode::Invalid,
       ""},
      {{QStringLiteral("--library"), QStringLiteral("a"), QStringLiteral("play")}, CommandLine::Mode::Invalid, ""},
      {{QStringLiteral("--sample"), QStringLiteral("--library"), QStringLiteral("a")}, CommandLine::Mode::Invalid, ""},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.mode, c.mode) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(parsed.libraryFile, QString::fromUtf8(c.file)) << c.args.join(QLatin1Char(' ')).toStdString();
  }
}

TEST(PlayerCommandLine, PrintsTheStatusAsLines) {
  using namespace player;
  // The output order is fixed by ReadableStatus and not taken from the reply: nam comes first in
  // the input but last in the output.
  EXPECT_EQ(ReadableStatus(QStringLiteral("<nam>Song</nam><state>play</state><vol>5</vol>")),
            QStringLiteral("state: play\nvol: 5\nnam: Song\n"));
  // A reply without tags is printed as it stands, with a line end added.
  EXPECT_EQ(ReadableStatus(QStringLiteral("closed")), QStringLiteral("closed\n"));
}

// The status runs the playlist names together; printed, they stand one to a line.
TEST(PlayerCommandLine, PrintsThePlaylistNamesAsAList) {
  using namespace player;
  const QString status = QStringLiteral("<state>stop</state><pnm>LibraryMusicRock & Roll</pnm>");
  struct Case {
    const char* what;
    QStringList names;
    const char* printed;
  } cases[] = {
      {"the names make up the field",
       {"Library", "Music", "Rock & Roll"},
       "state: stop\npnm: 3 playlists\n  Library\n  Music\n  Rock & Roll\n"},
      {"no names to hand", {}, "state: stop\npnm: LibraryMusicRock & Roll\n"},
      {"names of another moment", {"Library", "Music"}, "state: stop\npnm: LibraryMusicRock & Roll\n"},
  };
  // The names are used only if joined they equal the field. "Library" and "Music" give
  // "LibraryMusic", which lacks "Rock & Roll", so the field is printed unsplit.
  for (const Case& c : cases) EXPECT_EQ(ReadableStatus(status, c.names), QString::fromUtf8(c.printed)) << c.what;
  EXPECT_EQ(ReadableStatus(QStringLiteral("<pnm>Library</pnm>"), {QStringLiteral("Library")}),
            QStringLiteral("pnm: 1 playlist\n  Library\n"));
  // One empty name joins to the empty field, yet this must print an empty field and not "1
  // playlist".
  EXPECT_EQ(ReadableStatus(QStringLiteral("<pnm></pnm>"), {QString()}), QStringLiteral("pnm: \n"));
}

}  // namespace
