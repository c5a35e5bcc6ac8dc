// The player's own commands, used by its command line. They are not script operations: no script
// file names them, so the application never sends them.
#include "player/Player.h"

namespace player {

void AddControlOperations(OperationTable& table) {
  table.Add(QStringLiteral("PlayerPause"), [](Player& player, const QVariantList&) -> OperationResult {
    return player.Engine().Pause() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
  });
  table.Add(QStringLiteral("PlayerQuit"), [](Player& player, const QVariantList&) -> OperationResult {
    Q_EMIT player.QuitRequested();
    return QByteArrayLiteral("true");
  });
}

}  // namespace player
