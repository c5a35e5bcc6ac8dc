#pragma once
#include <QString>
#include <optional>

// An advisory lock on a file beside the settings file ("<settings file>.lock"), held for the whole
// run of the copy that owns those settings. It lives with the settings rather than in a runtime
// folder, so it holds whatever runtime folder a copy started with (a start through su or cron has
// none or another one; a home shared by two machines has one per machine). The system frees it
// when its holder ends, however that happens, so a copy that was killed leaves nothing to clear.
//
// The holder writes into the file its machine's name and the socket where it can be asked to come
// to the front, so that a later copy that finds the lock taken knows where to ask, if it can.
class SettingsFileLock {
 public:
  enum class Result {
    Held,         // this copy holds the lock
    HeldByOther,  // another copy (or another open of the file) holds it
    Unavailable,  // no lock can be taken there (no folder, not a plain file, no locks on that disk)
  };

  // Where the holder of the settings said it listens.
  struct Holder {
    bool known = false;  // the holder has written where it listens (it may name no socket)
    QString host;        // the holder's machine
    QString socketPath;  // empty when it listens nowhere
  };

  SettingsFileLock() = default;
  SettingsFileLock(const SettingsFileLock&) = delete;
  SettingsFileLock& operator=(const SettingsFileLock&) = delete;
  ~SettingsFileLock();

  // The lock file of a settings file: beside it, its name followed by ".lock".
  static QString PathFor(const QString& settingsFile);
  // This machine's name as the holder writes it.
  static QString ThisHost();
  // The settings file's path with links resolved as far as folders exist (a new user's settings
  // folder does not yet), so that every copy names the same file, and its lock, the same way.
  static QString ResolvedPath(const QString& settingsFile);
  // When this process took the lock of `settingsFile` (a resolved path), in nanoseconds of the
  // system's calendar clock (the one files are stamped with); nothing while it does not hold it.
  static std::optional<qint64> HeldSinceNs(const QString& settingsFile);

  // Takes the lock of `settingsFile` without waiting. The folder must exist: a missing folder
  // answers Unavailable.
  Result TryLock(const QString& settingsFile);
  // While held: records where this copy listens (empty: nowhere).
  void RecordListener(const QString& socketPath);
  // After HeldByOther: what the holder has recorded so far.
  Holder ReadHolder() const;
  // Lets the lock go (also done by the destructor).
  void Unlock();

 private:
  int fd_ = -1;
  bool held_ = false;
  QString lockedFile_;  // the settings file whose lock is held
};
