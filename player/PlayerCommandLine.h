#pragma once
#include <QString>
#include <QStringList>

namespace player {

// The player's command line. Without a command it runs as the player, on the built-in sample
// library or on the library file given with "--library FILE"; with a command it talks to the
// running player and exits.
struct CommandLine {
  enum class Mode { Run, Status, Speakers, Play, Pause, Next, Quit, Help, Invalid };
  Mode mode = Mode::Run;
  QString libraryFile;  // for Run: the library file to load; empty for the sample library
  QString error;        // for Invalid
};

CommandLine ParseCommandLine(const QStringList& arguments);  // arguments without the program name
QString UsageText();

// Runs a command against the running player: prints to stdout (status) or stderr (failures) and
// answers the process exit code (0 done, 1 no player or refused).
int RunClientCommand(CommandLine::Mode mode);

// The status text as "tag: value" lines, the identifiers and numbers first. The playlist names,
// which the status runs together, are listed one to a line when `playlistNames` (the player's
// names in status order) joins to that field; otherwise the field shows as it came.
QString ReadableStatus(const QString& status, const QStringList& playlistNames = {});

}  // namespace player
