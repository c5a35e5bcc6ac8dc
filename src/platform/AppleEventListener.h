#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/LocalFrameServer.h"

// Receives the events the player pushes to the application (the track event of class "updt",
// id "TRAK", whose direct parameter is the player's status text) on a local socket named after the
// bundle identifier, in the user's private socket folder. Only the running player is heard (a peer
// of our own user whose process holds the player's lock file); a peer that sends anything
// unreadable is disconnected.
class AppleEventListener : public QObject {
  Q_OBJECT
 public:
  explicit AppleEventListener(QObject* parent = nullptr);
  ~AppleEventListener() override;

  // Starts listening; false when the socket cannot be made (no private folder, or another running
  // copy of the application already listens there).
  bool Start();
  void Stop();
  bool IsListening() const { return server_.IsListening(); }
  QString SocketPath() const { return server_.Path(); }
  // The connections and their limits, for tests and diagnostics.
  LocalFrameServer& Connections() { return server_; }

 Q_SIGNALS:
  // One event as it arrived: four-character class and id, and the direct parameter's bytes (the
  // handler converts them to UTF-8).
  void HandleAppleEvent(const QString& eventClass, const QString& eventID, const QByteArray& directParameter);

 private:
  bool Hand(const QByteArray& payload);

  LocalFrameServer server_;
};
