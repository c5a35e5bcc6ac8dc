#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "platform/LocalListener.h"

class QLockFile;

// One running copy of the application per settings file. Two copies on one file would each save
// the settings they hold over the other's, and the one to quit last would throw away whatever the
// other stored; so the first copy holds a lock named after the file, and a later one asks it to
// come to the front and ends without saving anything.
//
// The lock and the socket the first copy listens on for that request live in the player's private
// socket folder (PlayerChannel::SocketFolder); a lock left by a copy that has ended (killed, power
// cut) is taken over.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Claim {
    First,         // this copy holds the settings file
    OtherRunning,  // another copy holds it and was asked to come to the front
    Unknown,       // no private folder to hold a lock in: nothing can be told, so this copy runs
  };

  explicit SingleInstance(QObject* parent = nullptr);
  ~SingleInstance() override;

  // Claims `settingsFile` (its path; empty claims nothing and answers Unknown).
  Claim Start(const QString& settingsFile);

  // The names of the lock and the socket for a settings file, inside the socket folder.
  static QString LockName(const QString& settingsFile);
  static QString SocketName(const QString& settingsFile);

 Q_SIGNALS:
  // A later copy, started on the same settings, asked this one to come to the front.
  void AskedToFront();

 private:
  bool AskFirstToFront(const QString& socketPath) const;
  void Hear(QLocalSocket* socket);

  std::unique_ptr<QLockFile> lock_;
  LocalListener listener_;
};
