#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/LocalFrameServer.h"
#include "player/PlayerLock.h"

namespace player {

class Player;

// Serves the player's operations on its local socket, in the user's private socket folder. Holds
// the player's lock file for as long as it runs, which is how the application tells that a player
// runs (and how a second player knows not to start). Each connection carries one request at a
// time; a peer of another user, an unreadable or oversized frame closes that connection only, and
// the server's limits bound what all clients together can make the player hold.
class PlayerServer : public QObject {
  Q_OBJECT
 public:
  explicit PlayerServer(Player& player, QObject* parent = nullptr);
  ~PlayerServer() override;

  // Takes the lock (unless one taken before is handed over) and starts listening. False, with the
  // reason in `error`, when another player runs or the socket cannot be made.
  bool Start(QString* error = nullptr);
  // The lock the player took before it read its library, held by the server from now on.
  void KeepLock(PlayerLock lock) { lock_ = std::move(lock); }
  void Stop();
  bool IsListening() const { return server_.IsListening(); }
  // The connections and their limits, for tests and diagnostics.
  LocalFrameServer& Connections() { return server_; }

 private:
  bool Answer(const QByteArray& payload, FrameConnection::Answer* answer);

  Player& player_;
  // Each request is told on standard error when VARNOLITE_PLAYER_LOG_REQUESTS is set: the journeys
  // count what the program asked for (a list of 100,000 songs is to be asked for once).
  bool logRequests_ = false;
  LocalFrameServer server_;
  PlayerLock lock_;
};

}  // namespace player
