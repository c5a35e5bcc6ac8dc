// The stand-in music player: runs on its library, answers the application's operations on a local
// socket and pushes the track event to it; or, given a command, talks to the running player.
#include <QCoreApplication>
#include <cstdio>

#include "player/EventPusher.h"
#include "player/LibraryXml.h"
#include "player/Player.h"
#include "player/PlayerCommandLine.h"
#include "player/PlayerInfo.h"
#include "player/PlayerLock.h"
#include "player/PlayerServer.h"
#include "player/SampleLibrary.h"

namespace {

// The library to run on: the sample, or the given file. A file that cannot be read is told on
// stderr and the player runs on an empty library, so the application still finds a player.
player::Library LoadLibrary(const QString& path) {
  if (path.isEmpty()) return player::MakeSampleLibrary();
  player::LibraryFileResult file = player::ReadLibraryFile(path);
  const QByteArray name = path.toLocal8Bit();
  if (!file.ok) {
    std::fprintf(stderr,
                 "varnolite-player: cannot read the library %s: %s\nvarnolite-player: running on an empty library\n",
                 name.constData(), file.error.toUtf8().constData());
    return player::Library();
  }
  for (const QString& warning : file.warnings) {
    std::fprintf(stderr, "varnolite-player: %s: %s\n", name.constData(), warning.toUtf8().constData());
  }
  return std::move(file.library);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(PlayerInfo::ExecutableName());
  const player::CommandLine command = player::ParseCommandLine(app.arguments().mid(1));
  switch (command.mode) {
    case player::CommandLine::Mode::Help:
      std::fputs(player::UsageText().toUtf8().constData(), stdout);
      return 0;
    case player::CommandLine::Mode::Invalid:
      std::fprintf(stderr, "varnolite-player: %s\n%s", command.error.toUtf8().constData(),
                   player::UsageText().toUtf8().constData());
      return 2;
    case player::CommandLine::Mode::Run:
      break;
    default:
      return player::RunClientCommand(command.mode);
  }

  // The lock first: reading a large library takes seconds, and a program started meanwhile must
  // find this player coming up rather than none.
  player::PlayerLock lock;
  QString error;
  if (!lock.Take(&error)) {
    std::fprintf(stderr, "varnolite-player: %s\n", error.toUtf8().constData());
    return 1;
  }
  player::Player player(LoadLibrary(command.libraryFile));
  player::PlayerServer server(player);
  server.KeepLock(std::move(lock));
  if (!server.Start(&error)) {
    std::fprintf(stderr, "varnolite-player: %s\n", error.toUtf8().constData());
    return 1;
  }
  player::EventPusher pusher;
  QObject::connect(&player, &player::Player::StatusChanged, &pusher, &player::EventPusher::Push);
  QObject::connect(&player, &player::Player::QuitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  return QCoreApplication::exec();
}
