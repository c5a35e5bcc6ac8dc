#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What a folder holds, kept aside and put back: the test programs keep the private HOME their tests
// share as each test found it, so that no test reads another's leftovers (a cache file one test
// wrote is a damaged cache to the next). The folder's own entries named in `leftAlone` are neither
// kept nor put back: the runtime folder holds the sockets and locks of players that live across
// tests.
class FolderSnapshot {
 public:
  FolderSnapshot(QString folder, QStringList leftAlone);

  // Keeps what the folder holds now, in place of what an earlier Take kept.
  void Take();
  // Makes the folder hold what the last Take found again: what came since goes, what went or
  // changed comes back, and what is as it was is not touched. Returns the paths it could not put
  // back; empty when all went well.
  QStringList PutBack();

 private:
  QString folder_;
  QStringList leftAlone_;
  QTemporaryDir aside_;
};
