#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "platform/LocalListener.h"

class QLockFile;
class SettingsFileLock;

// One running copy of the application per settings file. Two copies on one file would each save
// the settings they hold over the other's, and the one to quit last would throw away whatever the
// other stored; so the first copy holds a lock named after the file, and a later one asks it to
// come to the front and ends without saving anything.
//
// The lock and the socket the first copy listens on for that request live in the player's private
// socket folder (PlayerChannel::SocketFolder); a lock left by a copy that has ended (killed, power
// cut) is taken over. That folder depends on how a copy was started (su, sudo -u or cron give
// another one, or none), and a home shared by two machines has one per machine; so the first copy
// also holds a lock beside the settings file (SettingsFileLock), where it writes where it listens.
// A later copy that finds only that lock taken asks the first to the front through it when it can
// reach it, and otherwise ends all the same, saying why.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Claim {
    First,             // this copy holds the settings file
    OtherRunning,      // another copy holds it and was asked to come to the front
    OtherUnreachable,  // another copy holds it, and cannot be reached from here (another session or
                       // machine, or it did not answer)
    Unknown,           // no private folder to hold a lock in: nothing can be told, so this copy runs
  };

  explicit SingleInstance(QObject* parent = nullptr);
  ~SingleInstance() override;

  // Claims `settingsFile` (its path; empty claims nothing and answers Unknown). Its folder should
  // exist: without it only the runtime folder's lock is taken.
  Claim Start(const QString& settingsFile);

  // After OtherUnreachable: why the running copy could not be reached, in words ("it runs on the
  // machine "x"").
  QString WhyUnreachable() const { return whyUnreachable_; }

  // The names of the lock and the socket for a settings file, inside the socket folder.
  static QString LockName(const QString& settingsFile);
  static QString SocketName(const QString& settingsFile);

 Q_SIGNALS:
  // A later copy, started on the same settings, asked this one to come to the front.
  void AskedToFront();

 private:
  // The runtime folder's lock, taken into lock_: First, OtherRunning, OtherUnreachable or Unknown.
  Claim ClaimRuntimeFolder(const QString& settingsFile);
  // The settings lock is another copy's: asks it to the front where it says it listens.
  Claim AskHolderToFront(const SettingsFileLock& lock, const QString& settingsFile);
  // Asks the copy listening at `socketPath` to come to the front, waiting up to `waitMs` for it to
  // listen.
  bool AskFirstToFront(const QString& socketPath, int waitMs) const;
  Claim Unreachable(const QString& why);
  void Hear(QLocalSocket* socket);

  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<SettingsFileLock> settingsLock_;
  QString whyUnreachable_;
  LocalListener listener_;
};
