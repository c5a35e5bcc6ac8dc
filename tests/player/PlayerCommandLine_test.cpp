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

TEST(PlayerCommandLine, PrintsTheStatusAsLines) {
  EXPECT_EQ(ReadableStatus(QStringLiteral("<nam>Song</nam><state>play</state><vol>5</vol>")),
            QStringLiteral("state: play\nvol: 5\nnam: Song\n"));
  EXPECT_EQ(ReadableStatus(QStringLiteral("closed")), QStringLiteral("closed\n"));
}

}  // namespace
