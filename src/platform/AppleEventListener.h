#pragma once
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

// Receives the events the player pushes to the application (the track event of class "updt",
// id "TRAK", whose direct parameter is the player's status text) on a local socket named after the
// bundle identifier, in the user's private socket folder. Only peers running as our own user are
// heard; a peer that sends anything unreadable is disconnected.
class AppleEventListener : public QObject {
  Q_OBJECT
 public:
  explicit AppleEventListener(QObject* parent = nullptr);
  ~AppleEventListener() override;

  // Starts listening; false when the socket cannot be made (no private folder, or another running
  // copy of the application already listens there).
  bool Start();
  void Stop();
  bool IsListening() const { return server_.isListening(); }
  QString SocketPath() const { return server_.fullServerName(); }

 Q_SIGNALS:
  // One event as it arrived: four-character class and id, and the direct parameter's bytes (the
  // handler converts them to UTF-8).
  void HandleAppleEvent(const QString& eventClass, const QString& eventID, const QByteArray& directParameter);

 private:
  void OnNewConnection();

  QLocalServer server_;
};
