// The player's own commands, used by its command line. They are not script operations: no script
// file names them, so the application never sends them.
#include "player/Player.h"

namespace player {

void AddControlOperations(OperationTable& table) {
  table.Add(QStringLiteral("PlayerPause"), [](Player& player, const QVariantList&) -> OperationResult {
    return player.Engine().Pause() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
  });
  // The playlist names one to a line, in the order the status runs them together, so the command
  // line can show that field as a list.
  table.Add(QStringLiteral("PlayerPlaylistNames"), [](Player& player, const QVariantList&) -> OperationResult {
    QStringList names;
    for (const Playlist& p : player.GetLibrary().Playlists()) names << p.name;
    return names.join(QLatin1Char('\n')).toUtf8();
  });
  table.Add(QStringLiteral("PlayerSpeakers"), [](Player& player, const QVariantList&) -> OperationResult {
    return player.Speakers().Describe().toUtf8();
  });
  table.Add(QStringLiteral("PlayerQuit"), [](Player& player, const QVariantList&) -> OperationResult {
    Q_EMIT player.QuitRequested();
    return QByteArrayLiteral("true");
  });
}

}  // namespace player
