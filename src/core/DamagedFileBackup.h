#pragma once
#include <QDateTime>
#include <QString>

// A stored file that the program cannot read whole is kept, byte for byte, under a dated name
// before anything is written over it: whatever the damage, the user's data is never lost.
namespace DamagedFileBackup {

// The backup's name for `file` at `when`: "<file name>.damaged-YYYYMMDD-HHMMSS".
QString BackupName(const QString& file, const QDateTime& when);

// Copies `file` into `folder` under BackupName (with "-2", "-3" ... added when that name is taken),
// readable by its owner only. A file that cannot be copied (it cannot be read) is moved there
// instead. Returns the backup's path; empty when neither worked.
QString Keep(const QString& file, const QString& folder, const QDateTime& when = QDateTime::currentDateTime());

}  // namespace DamagedFileBackup
