#include <gtest/gtest.h>

#include "player/PlayerCommandLine.h"

using namespace player;

namespace {

TEST(PlayerCommandLine, ParsesOneCommand) {
  struct Case {
    QStringList args;
    CommandLine::Mode mode;
  } cases[] = {
      {{}, CommandLine::Mode::Run},
      {{QStringLiteral("--sample")}, CommandLine::Mode::Run},
      {{QStringLiteral("status")}, CommandLine::Mode::Status},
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
    EXPECT_EQ(parsed.error.isEmpty(), c.mode != CommandLine::Mode::Invalid);
  }
}

TEST(PlayerCommandLine, TakesALibraryFileOnlyForRunning) {
  struct Case {
    QStringList args;
    CommandLine::Mode mode;
    const char* file;
  } cases[] = {
      {{QStringLiteral("--library"), QStringLiteral("/m/lib.xml")}, CommandLine::Mode::Run, "/m/lib.xml"},
      {{QStringLiteral("--library=/m/a b.xml")}, CommandLine::Mode::Run, "/m/a b.xml"},
      {{QStringLiteral("--library"), QStringLiteral("status")}, CommandLine::Mode::Run, "status"},  // a file named so
      {{QStringLiteral("--library")}, CommandLine::Mode::Invalid, ""},
      {{QStringLiteral("--library=")}, CommandLine::Mode::Invalid, ""},
      {{QStringLiteral("--library"), QStringLiteral("a"), QStringLiteral("--library"), QStringLiteral("b")},
       CommandLine::Mode::Invalid, ""},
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
  EXPECT_EQ(ReadableStatus(QStringLiteral("<nam>Song</nam><state>play</state><vol>5</vol>")),
            QStringLiteral("state: play\nvol: 5\nnam: Song\n"));
  EXPECT_EQ(ReadableStatus(QStringLiteral("closed")), QStringLiteral("closed\n"));
}

}  // namespace
